#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and printing need, when any is missing.
# llvm-14 brings llvm-symbolizer, so sanitizer and fuzzer reports name their
# functions; passwd brings useradd for the test run as an unprivileged user.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format llvm-14 passwd
  fonts-urw-base35 fonts-liberation2 fontconfig
  # An X server with a window manager for the tests of positions and close
  # roads (scripts/with-wm.sh), the keys and closes they send, and the run
  # script's display check.
  xvfb openbox xdotool wmctrl x11-utils
  # Printing and reading printed PDFs back: CUPS with a PDF printer, poppler.
  poppler-utils cups cups-client printer-driver-cups-pdf ghostscript
  # libcups itself, for the spooler's answer to a job.
  libcups2-dev
  # The install and package check: the validators of the desktop entry and
  # the metainfo, and what cpack needs for the package's dependencies.
  desktop-file-utils appstream dpkg-dev file
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

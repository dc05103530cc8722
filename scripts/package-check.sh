#!/usr/bin/env bash
# Installs a build as a packager would, and checks what a desktop and a user
# see of it: the installed files and their validators, the program started
# with its help from an empty folder while the build tree is out of reach,
# and the Debian package, its dependencies and the program it installs.
#
#   package-check.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
away="$build.away-$$"
restore() {
  [ -d "$away" ] && mv "$away" "$build"
  rm -rf "$work"
}
trap restore EXIT
fail() { echo "package-check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/usr" >/dev/null
for f in bin/vorelandix share/vorelandix/kelba3.hlp \
         share/applications/org.vorelandix.Vorelandix.desktop \
         share/metainfo/org.vorelandix.Vorelandix.metainfo.xml \
         share/icons/hicolor/32x32/apps/org.vorelandix.Vorelandix.png; do
  [ -f "$work/usr/$f" ] || fail "cmake --install laid out no $f"
done
desktop-file-validate "$work/usr/share/applications/org.vorelandix.Vorelandix.desktop"
metainfo=$work/usr/share/metainfo/org.vorelandix.Vorelandix.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli finds the metainfo invalid"; }

(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack made no package"; }
deb=$(ls "$work"/deb/vorelandix_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6printsupport6 libc6; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
# Whether apt would install it here, dependencies and all, without doing so.
apt-get install --simulate -q "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt refuses the package"; }
dpkg-deb -x "$deb" "$work/deb/root"

mv "$build" "$away"
for program in "$work/usr/bin/vorelandix" "$work/deb/root/usr/bin/vorelandix"; do
  (cd /tmp && "$root/scripts/with-wm.sh" "$root/tests/install/smoke.sh" "$program") ||
    fail "$program did not start with its help"
done
echo "package-check: installed and packaged program start with their help"

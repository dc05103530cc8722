#!/usr/bin/env bash
# Sets everything up, builds the program (only the program: the tests and
# benchmarks are the test command's) and starts it in the current directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# Without a display Qt aborts with advice to reinstall; say what is missing instead.
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && ! xdpyinfo >/dev/null 2>&1; then
  echo "vorelandix needs a graphical display: none answers here (DISPLAY=${DISPLAY:-unset})." >&2
  exit 1
fi
VORELANDIX_TARGET=vorelandix "$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release
exec "$root/build/mainwin/vorelandix"

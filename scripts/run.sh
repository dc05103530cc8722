#!/usr/bin/env bash
# Sets everything up, builds and starts the program in the current directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# Without a display Qt aborts with advice to reinstall; say what is missing instead.
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && ! xdpyinfo >/dev/null 2>&1; then
  echo "vorelandix needs a graphical display: none answers here (DISPLAY=${DISPLAY:-unset})." >&2
  exit 1
fi
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$root/build/mainwin/vorelandix"

#!/usr/bin/env bash
# Runs a command under an X server of its own (Xvfb, one 1280 x 1024 screen)
# with a decorating window manager (openbox), for the tests that need real
# frames: positions with the decoration, the window manager's close.
#
#   with-wm.sh PROGRAM [ARGS...]
#
# The command always runs. When no X server could be started it is told why
# in VORELANDIX_NO_X (its tests skip and say so); when the server runs but the
# window manager does not come up, in VORELANDIX_NO_WM (its tests fail).
# Listing the tests (--gtest_list_tests) needs no display and gets none.
set -uo pipefail

for arg in "$@"; do
  [ "$arg" = "--gtest_list_tests" ] && exec "$@"
done

work=$(mktemp -d /tmp/vorelandix-wm-XXXXXX)
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Up to 20 s in steps of a tenth, while the process named by $2 lives.
wait_for() {
  local test=$1 pid=$2
  for _ in $(seq 200); do
    eval "$test" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

run() {
  "$@"
  exit $?
}

if ! command -v Xvfb >/dev/null; then
  export VORELANDIX_NO_X="Xvfb is not installed (scripts/setup.sh installs it)"
  unset DISPLAY
  run "$@"
fi

# The server picks a free display itself and writes its number, so tests
# running side by side each get their own.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_for '[ -s "$work/display" ]' "$xvfb_pid"; then
  export VORELANDIX_NO_X="Xvfb did not start: $(tail -n 1 "$work/xvfb.log" 2>/dev/null)"
  xvfb_pid=""
  unset DISPLAY
  run "$@"
fi
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
# Openbox with its system-wide configuration only (Alt+F4 closes), and
# nothing of this user's desktop.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"

for tool in openbox wmctrl xdotool xdpyinfo xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    export VORELANDIX_NO_WM="$tool is not installed (scripts/setup.sh installs it)"
    run "$@"
  fi
done
# The display number is written before the server takes connections on a
# busy machine, so wait until a client gets through, and give the window
# manager a second and third chance if it still finds the display closed.
wait_for 'xdpyinfo >/dev/null 2>&1' "$xvfb_pid"
started=0
for _ in 1 2 3; do
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  if wait_for 'wmctrl -m >/dev/null 2>&1' "$wm_pid"; then
    started=1
    break
  fi
  wm_pid=""
done
if [ "$started" != 1 ]; then
  export VORELANDIX_NO_WM="openbox did not start: $(tail -n 1 "$work/openbox.log" 2>/dev/null)"
fi
export VORELANDIX_WM=openbox
run "$@"

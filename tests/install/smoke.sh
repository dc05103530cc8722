#!/usr/bin/env bash
# Starts an installed program as a user would, from an empty folder of its
# own under a window manager, and checks that it shows its main window and,
# on F1, its help (which it finds only in the installed data folder).
#
#   smoke.sh PROGRAM      (run under scripts/with-wm.sh)
set -uo pipefail
program=$1
fail() { echo "smoke: $*" >&2; exit 1; }
[ -n "${VORELANDIX_NO_X:-}" ] && fail "no X server: $VORELANDIX_NO_X"
[ -n "${VORELANDIX_NO_WM:-}" ] && fail "no window manager: $VORELANDIX_NO_WM"

folder=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$folder"' EXIT
cd "$folder" || exit 1
"$program" >"$folder/out.log" 2>&1 &
pid=$!

# Waits up to $2 s (20 by default) for a visible window whose name matches
# $1; prints its id.
window() {
  for _ in $(seq $((${2:-20} * 5))); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$folder/out.log")"
    ids=$(xdotool search --onlyvisible --name "$1" 2>/dev/null) && { echo "$ids"; return 0; }
    sleep 0.2
  done
  return 1
}

window '^VORELANDIX ' >/dev/null || fail "no main window"
# A first start tells that the settings and templates are made anew, each in
# a notice: Enter answers one, and F1 then asks for the help.
for _ in 1 2 3 4 5; do
  xdotool key --clearmodifiers F1
  if window '^Vorelandix Online Hilfe$' 2 >/dev/null; then
    echo "smoke: main window and help shown"
    exit 0
  fi
  xdotool key --clearmodifiers Return
done
fail "F1 showed no help window"

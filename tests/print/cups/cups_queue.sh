#!/usr/bin/env bash
# Makes sure the CUPS scheduler runs and holds the test queues, cups-pdf
# printers: VorelandixPDF, which other test runs share, and two of the queue
# tests' own, VorelandixLetter (Letter paper by default) and VorelandixReject
# (which the tests make refuse jobs for a while). Each is left enabled and
# accepting jobs. Safe to run again and again; when the scheduler cannot be
# started (no cupsd, not root) it says so and leaves the queue tests to skip.
set -u
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

running() { lpstat -r 2>/dev/null | grep -q "is running"; }

if ! running; then
  if ! command -v cupsd >/dev/null 2>&1; then
    echo "cups_queue: cupsd is not installed"
    exit 0
  fi
  cupsd >/dev/null 2>&1 || true
  for _ in $(seq 1 50); do
    running && break
    sleep 0.2
  done
fi
if ! running; then
  echo "cups_queue: the scheduler could not be started"
  exit 0
fi

# ensure_queue QUEUE DESCRIPTION [lpadmin options...]
ensure_queue() {
  local queue=$1 description=$2
  shift 2
  if ! lpstat -p "$queue" >/dev/null 2>&1; then
    if [ ! -f "$ppd" ]; then
      echo "cups_queue: printer-driver-cups-pdf is not installed ($ppd)"
      exit 1
    fi
    lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" -D "$description" "$@" 2>/dev/null || exit 1
  fi
  cupsenable "$queue" 2>/dev/null
  cupsaccept "$queue" 2>/dev/null
  lpstat -p "$queue"
}

ensure_queue VorelandixPDF "Vorelandix Test PDF"
ensure_queue VorelandixLetter "Vorelandix Test Letter" -o PageSize=Letter
ensure_queue VorelandixReject "Vorelandix Test Reject"
# What a test may have left on its own queues.
lpadmin -p VorelandixLetter -o PageSize=Letter -R orientation-requested-default 2>/dev/null
exit 0

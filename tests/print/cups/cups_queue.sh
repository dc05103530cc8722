#!/usr/bin/env bash
# Makes sure the CUPS scheduler runs and holds the test queue VorelandixPDF,
# a cups-pdf printer. Safe to run again and again; when the scheduler cannot
# be started (no cupsd, not root) it says so and leaves the queue test to
# skip.
set -u
queue=VorelandixPDF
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

if ! lpstat -p "$queue" >/dev/null 2>&1; then
  if [ ! -f "$ppd" ]; then
    echo "cups_queue: printer-driver-cups-pdf is not installed ($ppd)"
    exit 1
  fi
  lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" -D "Vorelandix Test PDF" 2>/dev/null || exit 1
fi
cupsenable "$queue" 2>/dev/null
cupsaccept "$queue" 2>/dev/null
lpstat -p "$queue"

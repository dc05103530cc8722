#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on its seed corpus: run.sh BUILD_DIR SECONDS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" && pwd)  # the targets run from inside their corpus folder
seconds=$2
found=0
for target in "$bin"/fuzz_*; do
  [ -x "$target" ] || continue
  found=1
  name=$(basename "$target")
  corpus=$(mktemp -d)
  [ -d "$here/corpus/${name#fuzz_}" ] && cp -r "$here/corpus/${name#fuzz_}/." "$corpus/"
  echo "fuzzing $name for ${seconds}s"
  (cd "$corpus" && "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 "$corpus" >"$corpus.log" 2>&1) || {
    tail -50 "$corpus.log"; echo "fuzz target $name failed"; exit 1; }
  tail -1 "$corpus.log"
  rm -rf "$corpus" "$corpus.log"
done
[ "$found" = 1 ] || echo "no fuzz targets built"

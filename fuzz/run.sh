#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on its seed corpus: run.sh BUILD_DIR SECONDS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" && pwd)
seconds=$2

# The table and template readers refuse a file above 16 MiB (kFileSizeLimit in
# data/dbstream.h); their inputs may reach just past it, so the limit itself
# and a scrambled password long enough to run a 32-bit checksum past 2^31 are
# in reach. Profiles are small texts.
limit=$((16 * 1024 * 1024))
corpus_of() { case $1 in fuzz_tableroundtrip) echo tablefile ;; *) echo "${1#fuzz_}" ;; esac; }
max_len_of() { case $1 in fuzz_profile) echo 65536 ;; *) echo $((limit + 64)) ;; esac; }

# Seeds too large to keep in the repository, made for each run.
large_seeds() {
  local dir=$1
  case $2 in
    tablefile)
      # encrypt 1, protect 0, a password of 9,000,192 bytes 0xFF (its checksum
      # passes 2^31), reserved 0, then 100 empty rows. The file holds the
      # password scrambled with the password key 0xA5: byte i is
      # 0xFF ^ (0xA5 + i), a block of 256 repeated.
      local i block="$dir/block"
      for i in $(seq 1 256); do
        printf "\\$(printf '%03o' $((255 ^ ((0xA5 + i) & 255))))"
      done >"$block"
      while [ "$(stat -c %s "$block")" -lt 9000192 ]; do
        cat "$block" "$block" >"$block.2" && mv "$block.2" "$block"
      done
      { printf '\001\000\000\000\000\000\000\000\000\125\211\000'
        head -c 9000192 "$block"
        head -c $((4 + 10400)) /dev/zero; } >"$dir/long-password.tab"
      rm "$block"
      # the empty table padded with zeros to the limit: still read
      head -c "$limit" /dev/zero >"$dir/at-the-limit.tab" ;;
    templatefile)
      head -c "$limit" /dev/zero >"$dir/at-the-limit.tpl" ;;
  esac
}

# Fuzzer reports name functions only with a symbolizer.
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer

found=0
for target in "$bin"/fuzz_*; do
  [ -x "$target" ] || continue
  found=1
  name=$(basename "$target")
  kind=$(corpus_of "$name")
  max_len=$(max_len_of "$name")
  corpus=$(mktemp -d)
  [ -d "$here/corpus/$kind" ] && cp -r "$here/corpus/$kind/." "$corpus/"
  # The large seeds run once each, apart: mutating inputs of megabytes would
  # leave the short run no time for anything else.
  large=$(mktemp -d)
  large_seeds "$large" "$kind"
  if [ -n "$(ls -A "$large")" ]; then
    echo "running $name on $(ls "$large" | tr '\n' ' ')"
    (cd "$large" && "$target" -runs=0 -max_len="$max_len" -rss_limit_mb=2048 -timeout=60 . \
      >"$large.log" 2>&1) || {
      tail -60 "$large.log"; echo "fuzz target $name failed on a large seed in $large"; exit 1; }
  fi
  rm -rf "$large" "$large.log"
  echo "fuzzing $name for ${seconds}s (inputs up to $max_len bytes)"
  # A relative corpus path: the targets must not depend on the directory.
  (cd "$corpus" && "$target" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 \
    -timeout=10 . >"$corpus.log" 2>&1) || {
    tail -60 "$corpus.log"; echo "fuzz target $name failed; its inputs are in $corpus"; exit 1; }
  tail -1 "$corpus.log"
  rm -rf "$corpus" "$corpus.log"
done
[ "$found" = 1 ] || echo "no fuzz targets built"

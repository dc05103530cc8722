#!/usr/bin/env bash
# Configures and builds one build folder: build.sh DIR [cmake options...]
# VORELANDIX_JOBS caps the compilers run at once (default: one per processor);
# VORELANDIX_TARGET builds those targets alone, named with blanks between
# (default: everything).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
cmake -S "$root" -B "$root/$dir" -G Ninja "$@" >/dev/null
build=(cmake --build "$root/$dir" --parallel "${VORELANDIX_JOBS:-$(nproc)}")
read -ra targets <<<"${VORELANDIX_TARGET:-}"
[ "${#targets[@]}" -eq 0 ] || build+=(--target "${targets[@]}")
"${build[@]}"

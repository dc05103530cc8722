#!/usr/bin/env bash
# Configures and builds one build folder: build.sh DIR [cmake options...]
# VORELANDIX_JOBS caps the compilers run at once (default: one per processor);
# VORELANDIX_TARGET builds that target alone (default: everything).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
cmake -S "$root" -B "$root/$dir" -G Ninja "$@" >/dev/null
cmake --build "$root/$dir" --parallel "${VORELANDIX_JOBS:-$(nproc)}" ${VORELANDIX_TARGET:+--target "$VORELANDIX_TARGET"}

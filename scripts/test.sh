#!/usr/bin/env bash
# Sets everything up, builds and runs every test: the normal build, the same
# tests under the address and undefined-behaviour sanitizers, and each fuzz
# target for a short, bounded time on its seed corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

# Every C++ file as the root .clang-format has it.
(cd "$root" && git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror)

"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs"

if [ "${VORELANDIX_QUICK:-0}" != 1 ]; then
  "$root/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DVORELANDIX_SANITIZE=ON -DVORELANDIX_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$jobs"

  "$root/scripts/build.sh" build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVORELANDIX_FUZZ=ON -DVORELANDIX_TESTS=OFF -DVORELANDIX_BENCH=OFF
  "$root/fuzz/run.sh" "$root/build-fuzz/fuzz" "${VORELANDIX_FUZZ_SECONDS:-20}"
fi

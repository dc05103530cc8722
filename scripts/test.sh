#!/usr/bin/env bash
# Sets everything up, builds and runs every test: the Release build (what a
# packager builds) with warnings as errors, its install and Debian package,
# the same tests under the address and undefined-behaviour sanitizers, and
# each fuzz target for a short, bounded time on its seed corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=${VORELANDIX_JOBS:-$(nproc)}

# Every C++ file as the root .clang-format has it.
(cd "$root" && git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror)

# The window-manager tests click on real title bars, each under an X server
# of its own; they run after the others and only a few at a time, so a busy
# machine does not move a frame away from under the pointer.
run_tests() {
  ctest --test-dir "$1" --output-on-failure --parallel "$jobs" --label-exclude wm
  ctest --test-dir "$1" --output-on-failure --parallel 4 --label-regex wm
}

"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DVORELANDIX_WERROR=ON
run_tests "$root/build"
"$root/scripts/package-check.sh" "$root/build"

# Folder and file permissions do not stop root: as root, the tests of
# read-only folders run again as an unprivileged user (made here when
# missing), from a copy of the test programs that user can reach.
if [ "$(id -u)" -eq 0 ]; then
  user=vorelandix-test
  id -u "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
  copies=$(mktemp -d)
  cp "$root/build/tests/platform/platform_core_tests" "$root/build/tests/data/data_tests" "$copies/"
  chmod 755 "$copies" "$copies"/*
  unprivileged() {
    local out
    out=$(cd /tmp && runuser -u "$user" -- env LC_ALL=C.UTF-8 TZ=UTC "$@" 2>&1) || {
      echo "$out"; echo "read-only test failed as $user"; exit 1; }
    if grep -q "SKIPPED" <<<"$out"; then echo "$out"; echo "read-only test skipped as $user"; exit 1; fi
    grep -E "^\[  PASSED  \]" <<<"$out"
  }
  unprivileged "$copies/platform_core_tests" --gtest_filter='FileStreamTest.WriterInAReadOnly*'
  unprivileged "$copies/data_tests" --gtest_filter='TableFileTest.FailedSaveRaisesAndKeepsTheOldFile'
  rm -rf "$copies"
fi

if [ "${VORELANDIX_QUICK:-0}" != 1 ]; then
  "$root/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DVORELANDIX_SANITIZE=ON -DVORELANDIX_BENCH=OFF \
    -DVORELANDIX_WERROR=ON
  # Leaks fail the tests too, but for the system libraries' known ones.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_tests "$root/build-asan"

  "$root/scripts/build.sh" build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVORELANDIX_FUZZ=ON -DVORELANDIX_TESTS=OFF -DVORELANDIX_BENCH=OFF
  "$root/fuzz/run.sh" "$root/build-fuzz/fuzz" "${VORELANDIX_FUZZ_SECONDS:-20}"

  # Work side by side under ThreadSanitizer: the kept threads, the notes sort
  # and the container's measuring, in a small build of their tests. Qt is not
  # built for it; scripts/tsan.supp says what of Qt's is left out.
  VORELANDIX_TARGET="platform_core_tests notes_tests platform_window_tests" \
    "$root/scripts/build.sh" build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORELANDIX_TSAN=ON \
    -DVORELANDIX_BENCH=OFF -DVORELANDIX_WERROR=ON
  (cd "$(mktemp -d)" &&
    export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC \
      TSAN_OPTIONS="halt_on_error=1 suppressions=$root/scripts/tsan.supp" &&
    "$root/build-tsan/tests/platform/platform_core_tests" --gtest_brief=1 &&
    "$root/build-tsan/tests/notes/notes_tests" --gtest_brief=1 &&
    "$root/build-tsan/tests/platform/platform_window_tests" --gtest_brief=1 \
      --gtest_filter='Container*')
fi

#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs all tests:
# unit and widget tests (offscreen), the end-to-end test under Xvfb, and a short fuzzing run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KVALTOR_TEST_BUILD:-$root/build-test}"
"$root/scripts/deps.sh" test

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVALTOR_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$build" && ctest --output-on-failure -j "$(nproc)")

if [ -x "$root/fuzz/run.sh" ]; then
    FUZZ_BUILD_DIR="${KVALTOR_FUZZ_BUILD:-$root/build-fuzz}" "$root/fuzz/run.sh" "${KVALTOR_FUZZ_SECONDS:-30}"
fi

# The Windows build, cross-compiled and run under Wine (KVALTOR_WINDOWS=0 leaves it out).
if [ "${KVALTOR_WINDOWS:-1}" != 0 ]; then
    "$root/scripts/windows-test.sh"
fi

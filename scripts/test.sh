#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs all tests:
# unit and widget tests (offscreen), the end-to-end test under Xvfb, and a short fuzzing run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KVALTOR_TEST_BUILD:-$root/build-test}"
"$root/scripts/deps.sh" test

# A second run (or a fresh clone on the same machine) compiles only what changed.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
# The Debug build's objects carry debug information, which ccache would key on the folder: a clone
# elsewhere would then miss every object. The folder in the debug information does not matter here.
export CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVALTOR_SANITIZE=ON \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$build" && ctest --output-on-failure -j "$(nproc)" -LE desktop)
# KDE Plasma and GNOME Shell: a minute of runs where the desktops are installed (each run skips
# itself where its desktop is missing). Installing them is a gigabyte, so a fresh machine does it
# only when asked: KVALTOR_DESKTOPS=1.
[ "${KVALTOR_DESKTOPS:-0}" = 1 ] && "$root/scripts/deps.sh" desktops
(cd "$build" && ctest --output-on-failure -L desktop)

# The Debian package, built from a Release build of the program alone, checked, installed, used
# and removed again (skipping, with its reason, where that would touch what it did not install).
deb="$("$root/scripts/package.sh" deb)"
status=0
"$root/tests/package/deb_package.sh" "$deb" "$("$root/scripts/version.sh")" || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"

if [ -x "$root/fuzz/run.sh" ]; then
    FUZZ_BUILD_DIR="${KVALTOR_FUZZ_BUILD:-$root/build-fuzz}" "$root/fuzz/run.sh" "${KVALTOR_FUZZ_SECONDS:-30}"
fi

# The Windows build, cross-compiled and run under Wine. It needs the static Qt for Windows: made in
# seconds from the ready archive or found in the cache; building it from source takes an hour, so
# a run does that only when asked (KVALTOR_WINDOWS=1). KVALTOR_WINDOWS=0 leaves the part out.
case "${KVALTOR_WINDOWS:-auto}" in
0) ;;
1) "$root/scripts/windows-sdk.sh" >/dev/null && "$root/scripts/windows-test.sh" ;;
*) if "$root/scripts/windows-sdk.sh" --quick >/dev/null; then
       "$root/scripts/windows-test.sh"
   else
       echo "Windows part skipped: no Qt for Windows yet (scripts/windows-sdk.sh makes it, about an hour once)"
   fi ;;
esac

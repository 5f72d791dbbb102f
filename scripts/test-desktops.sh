#!/usr/bin/env bash
# The end-to-end runs under KDE Plasma and GNOME Shell: installs the desktops (once) and runs the
# tests labelled "desktop" in the test build. Usage: test-desktops.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${KVALTOR_TEST_BUILD:-$root/build-test}}"
"$root/scripts/deps.sh" desktops
# The tests were registered when the build was configured: configure again so they exist.
cmake "$build" >/dev/null
cmake --build "$build" --target kvaltor
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build" && ctest --output-on-failure -L desktop

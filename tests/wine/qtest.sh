#!/usr/bin/env bash
# Runs a Qt Test executable for Windows under Wine for CTest. Under Wine a test's own output to a
# pipe is lost, so it writes its log to a file that is shown afterwards.
# Usage: qtest.sh <test.exe> [arguments...]
set -uo pipefail
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
log=$(mktemp --suffix=.txt)
trap 'rm -f "$log"' EXIT
# Ended before CTest's own limit, so that the log of a test that hangs still shows where.
timeout "${KVALTOR_WINE_TEST_SECONDS:-240}" "$wine" "$@" -o "$log,txt"
status=$?
cat "$log"
[ "$status" -ne 124 ] || echo "timed out"
exit "$status"

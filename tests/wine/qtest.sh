#!/usr/bin/env bash
# Runs a Qt Test executable for Windows under Wine for CTest. Under Wine a test's own output to a
# pipe is lost, so it writes its log to a file that is shown afterwards.
# Usage: qtest.sh <test.exe> [arguments...]
set -uo pipefail
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
log=$(mktemp --suffix=.txt)
trap 'rm -f "$log" "$log.wine"' EXIT
# Ended before CTest's own limit, so that the log of a test that hangs still shows where. Wine's
# output goes to a file too: the services the first test starts inherit it and outlive the test,
# and CTest would wait for them to close its pipe.
timeout "${KVALTOR_WINE_TEST_SECONDS:-240}" "$wine" "$@" -o "$log,txt" >"$log.wine" 2>&1
status=$?
cat "$log" "$log.wine"
rm -f "$log.wine"
[ "$status" -ne 124 ] || echo "timed out"
exit "$status"

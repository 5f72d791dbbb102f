#!/usr/bin/env bash
# The Windows part of the test run: cross-builds kvaltor.exe and the tests against the static Qt
# for Windows and runs them under Wine (one fresh Wine prefix per run, booted once), the unit and
# widget tests on Qt's offscreen platform, the end-to-end test in Xvfb with openbox and a tray.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KVALTOR_WINDOWS_TEST_BUILD:-$root/build-windows-test}"
started=$(date +%s)
"$root/scripts/deps.sh" test
source "$root/scripts/windows-env.sh"
windows_configure "$build" -DCMAKE_BUILD_TYPE=Release -DKVALTOR_TESTS=ON -DKVALTOR_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
windows_check_imports "$build/kvaltor.exe"
built=$(date +%s)

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# Wine's first start in a prefix takes most of a minute: once per run, shared by every test.
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
export PATH="$PATH:$(dirname "$wine")"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$root/tests/wine/boot-prefix.sh" "$wine" "$work/wineboot.log"
# Kept running between the tests (each start of Wine's server starts its services anew): the
# server of the boot ends first, and a persistent one takes its place.
wineserver -w
wineserver -p
# Even offscreen, Wine's user32 wants an X display for the windows Qt makes for itself.
for n in $(seq 150 199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
booted=$(date +%s)

# Tests left out under Wine, each for a reason of Wine's, not of the program's:
skip=(
)
skip_regex="^($(IFS='|'; echo "${skip[*]:-none}"))\$"
(cd "$build" && DISPLAY="$display" ctest --output-on-failure -j "$(nproc)" -E "$skip_regex|^e2e_wine")
# The end-to-end tests stop Wine's server: they need Wine's desktop process on their own display.
(cd "$build" && ctest --output-on-failure -R "^e2e_wine")
# The installer, packed from the exe just built, installed, upgraded and removed under Wine.
msi="$(KVALTOR_WINDOWS_EXE="$build/kvaltor.exe" "$root/scripts/package.sh" msi)"
status=0
"$root/tests/wine/msi_wine.sh" "$msi" "$build/kvaltor.exe" "$("$root/scripts/version.sh")" || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"
ended=$(date +%s)
echo "Windows part: build $((built - started)) s, Wine prefix $((booted - built)) s," \
     "tests $((ended - booted)) s"

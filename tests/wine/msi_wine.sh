#!/usr/bin/env bash
# The Windows installer under Wine, as a school's deployment runs it: "msiexec /i … /qn" puts
# kvaltor.exe into Program Files\Kvaltor, the Start menu shortcut and the entry in the list of
# installed programs with the version, publisher and icon; the program, started by its shortcut
# from a folder the user may not write, saves into %APPDATA%\kvaltor; the same installer with a
# higher version (and AUTOSTART=1, the start at every user's login) replaces it; "msiexec /x … /qn"
# removes it all and leaves the user's timetable.
# Usage: msi_wine.sh <kvaltor-<version>-x64.msi> <kvaltor.exe> <version>
# WINEPREFIX names a booted prefix to use; without it the test boots its own.
set -euo pipefail
msi="$(realpath "$1")"
exe="$(realpath "$2")"
version="$3"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

# Program Files is not writable for a user on Windows: here its folder loses its write bits, and
# the run, root on the test machine, the right to write past them. Wine's server opens the files,
# so it starts again under the same restriction (wine_lib.sh stops a running one).
if [ "$(id -u)" -eq 0 ] && [ -z "${KVALTOR_NO_DAC_OVERRIDE:-}" ]; then
    exec env KVALTOR_NO_DAC_OVERRIDE=1 setpriv --bounding-set=-dac_override,-dac_read_search \
        "$0" "$@"
fi

work="$(mktemp -d)"
source "$here/../e2e/lib.sh"
source "$here/wine_lib.sh"
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    stop_display
    rm -rf "$work"
}
trap cleanup EXIT
command -v wixl >/dev/null || { echo "skipped: wixl is not installed (scripts/deps.sh test)"; exit 77; }

drive_c="$WINEPREFIX/drive_c"
folder="$drive_c/Program Files/Kvaltor"
# The Start menu's shortcut: in the common Programs folder on Windows; Wine's installer puts a
# per-machine product's into the installing user's.
shortcut_in() {
    find "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" \
        "$drive_c/users"/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs \
        -maxdepth 1 -name 'Kvaltor órarend.lnk' 2>/dev/null | head -n1
}
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
run_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
# msiexec <arguments...>: Windows' installer, silent, with a log of its own; fails with its log.
msiexec() {
    "$wine" msiexec "$@" /qn /l*v 'Z:'"${work//\//\\}"'\msi.log' >>"$work/msiexec.log" 2>&1 ||
        fail "msiexec $*: $(iconv -f UTF-16LE -t UTF-8 "$work/msi.log" 2>/dev/null | tail -n 20)"
}
windows_path() { echo "Z:${1//\//\\}"; }
# The values of the program's entry in the list of installed programs, "name value" a line.
# The product's icon, as the list of installed programs takes it (ARPPRODUCTICON).
product_icon() {
    "$wine" reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' |
        awk '$1 == "ProductIcon" { icon = $3 } $1 == "ProductName" && $3 == "Kvaltor" { print icon }'
}
uninstall_entry() {
    "$wine" reg query "$uninstall" /s 2>/dev/null | tr -d '\r' | awk '
        /^HKEY_/ { if (found) exit; block = "" ; next }
        NF >= 3 { block = block $1 " " substr($0, index($0, $3)) "\n"; if ($1 == "DisplayName" && $3 == "Kvaltor") found = 1 }
        END { if (found) printf "%s", block }'
}
entry_value() { uninstall_entry | awk -v name="$1" '$1 == name { print substr($0, length(name) + 2) }'; }
run_value() { "$wine" reg query "$run_key" /v Kvaltor 2>/dev/null | tr -d '\r' | grep -c Kvaltor || true; }

start_display
bumped="${version%.*}.$((${version##*.} + 1))"
"$root/scripts/msi.sh" "$exe" "$bumped" "$work/kvaltor-$bumped-x64.msi" >/dev/null

# ---- Installed silently -------------------------------------------------------------------------
msiexec /i "$(windows_path "$msi")"
[ -f "$folder/kvaltor.exe" ] || fail "no kvaltor.exe in Program Files\\Kvaltor"
shortcut="$(shortcut_in)"
[ -n "$shortcut" ] || fail "no Start menu shortcut"
[ "$(entry_value DisplayVersion)" = "$version" ] || fail "uninstall entry: $(uninstall_entry)"
[ "$(entry_value Publisher)" = Kvaltor ] || fail "uninstall entry's publisher: $(uninstall_entry)"
product_icon | grep -qi 'kvaltor\.ico$' || fail "no product icon: $(product_icon)"
[ "$(run_value)" = 0 ] || fail "a start at login without AUTOSTART=1"
printed=$("$wine" "$folder/kvaltor.exe" --version 2>/dev/null | tr -d '\r')
[ "$printed" = "Kvaltor $version" ] || fail "kvaltor.exe --version: $printed"

# ---- Started by its shortcut, saving into %APPDATA% ----------------------------------------------
chmod a-w "$folder"
(cd "$work" && exec "$wine" start /wait /unix "$shortcut" >>"$work/app.log" 2>&1 </dev/null) &
app_pid=$!
wait_for 60 main_window_shown || fail "no window appeared: $(cat "$work/app.log")"
win=$(main_window)
sleep 1
# Alt+F4 and Enter to the quit question; "start" may end before the program it started does.
press_alt_f4 "$win"
wait_for "$question_wait" window_named "Megerősítés" || fail "no quit question"
sleep "$question_settle"
xdotool key Return
wait_for "$end_wait" main_window_gone || fail "the program keeps running"
saved_file() { find "$drive_c/users" -path '*/AppData/Roaming/kvaltor/kvaltor.ini' | head -n1; }
has_saved() { [ -n "$(saved_file)" ]; }
wait_for 30 has_saved || true
saved=$(saved_file)
[ -n "$saved" ] || fail "nothing saved into %APPDATA%\\kvaltor: $(grep -v '^ALSA' "$work/app.log")"
[ ! -e "$folder/kvaltor.ini" ] || fail "the program saved into Program Files"
chmod u+w "$folder"
cp "$saved" "$work/saved.ini"

# ---- Replaced by a higher version, with the start at login --------------------------------------
msiexec /i "$(windows_path "$work/kvaltor-$bumped-x64.msi")" AUTOSTART=1
[ "$(entry_value DisplayVersion)" = "$bumped" ] || fail "after the upgrade: $(uninstall_entry)"
[ "$("$wine" reg query "$uninstall" /s 2>/dev/null | grep -c 'DisplayName.*Kvaltor')" = 1 ] ||
    fail "two entries after the upgrade"
[ -f "$folder/kvaltor.exe" ] && [ -n "$(shortcut_in)" ] || fail "the upgrade lost the program or its shortcut"
[ "$(run_value)" = 1 ] || fail "AUTOSTART=1 set no start at login"

# ---- Removed silently ---------------------------------------------------------------------------
msiexec /x "$(windows_path "$work/kvaltor-$bumped-x64.msi")"
[ ! -e "$folder" ] || fail "Program Files\\Kvaltor is left: $(ls -A "$folder")"
[ -z "$(shortcut_in)" ] || fail "the shortcut is left"
[ -z "$(uninstall_entry)" ] || fail "the uninstall entry is left"
[ "$(run_value)" = 0 ] || fail "the start at login is left"
cmp -s "$saved" "$work/saved.ini" || fail "the user's timetable changed or went"
echo "the installer: installed, started, upgraded, removed under Wine"

#!/usr/bin/env bash
# The Windows read-me as the zip carries it: what Notepad needs to show it right, and what a
# pupil needs before and after the first start.
set -euo pipefail
export LC_ALL=C.UTF-8
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$root/scripts/windows-readme.sh" "$root/resources/windows/OLVASSEL.txt" "$work/OLVASSEL.txt"
readme="$work/OLVASSEL.txt"

[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "no byte order mark"
tail -c +4 "$readme" | iconv -f UTF-8 -t UTF-8 >/dev/null || fail "not UTF-8"
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] || fail "a line without CR LF"
text=$(tail -c +4 "$readme" | tr -d '\r')

for needed in "csomagold ki a zip" "ideiglenes mappából" "Csengetési rend…" "Exportálás…" \
    "F6" "Alt+Szóköz" "F10" "Írásvédelem kikapcsolása" "kvaltor.ini"; do
    [[ $text == *"$needed"* ]] || fail "the read-me does not say \"$needed\""
done
# Hungarian quotes: „ opens and ” closes on the same line; no typewriter quote.
[[ $text != *'"'* ]] || fail "a typewriter quote: $(grep -n '"' <<<"$text")"
while IFS= read -r line; do
    opened=${line//[^„]/} closed=${line//[^”]/}
    [ "${#opened}" = "${#closed}" ] || fail "quotes do not pair: $line"
done <<<"$text"
echo PASS

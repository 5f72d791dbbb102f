# Sourced by the export's end-to-end tests (Linux and Wine): the timetable they export and the
# checks of each file by tools of its own, so both platforms are held to the same words.

# The timetable exported: accents in its texts, the common bell times of the morning and lesson 0.
export_subjects=(Matematika "Magyar nyelv és irodalom" Történelem Ének-zene Földrajz Osztályfőnöki Gyógytesi)
# write_export_timetable <file>: that timetable as the program's file, in Windows-1250 with CR LF.
write_export_timetable() {
    printf '%s\r\n' '[Hetfo]' 'H0=Gyógytesi' 'H1=Matematika' 'H2=Magyar nyelv és irodalom' \
        'H3=' 'H4=' 'H5=' 'H6=' 'H7=' 'H8=' \
        '[Kedd]' 'K1=' 'K2=Történelem' 'K3=' 'K4=' 'K5=' 'K6=' 'K7=' 'K8=' \
        '[Szerda]' 'SZ1=' 'SZ2=' 'SZ3=Ének-zene' 'SZ4=' 'SZ5=' 'SZ6=' 'SZ7=' 'SZ8=' \
        '[Csutortok]' 'CS1=' 'CS2=' 'CS3=' 'CS4=Földrajz' 'CS5=' 'CS6=' 'CS7=' 'CS8=' \
        '[Pentek]' 'P1=' 'P2=' 'P3=' 'P4=' 'P5=' 'P6=' 'P7=' 'P8=Osztályfőnöki' \
        '[SkinName]' 'Skin=Fa' \
        '[Csengetes]' '0=7:05-7:50' '1=8:00-8:45' '2=8:55-9:40' '3=9:50-10:35' '4=10:45-11:30' \
        '5=11:50-12:35' '6=12:45-13:30' '7=13:40-14:25' '8=14:35-15:20' |
        iconv -f UTF-8 -t CP1250 >"$1"
}

# The export's save dialog, found by its caption.
export_dialog() { window_named '^Exportálás$'; }
export_dialog_shown() { [ -n "$(export_dialog)" ]; }
export_dialog_gone() { [ -z "$(export_dialog)" ]; }

# open_export_by <open the window menu> <seconds for the dialog> <Down presses to try...>: the
# window menu opened by the command given (it fails where the menu did not open), then the item
# so many places down, until one of them opens the export dialog. "Exportálás…" is the last of
# the program's own items: items that other features put before it are passed this way.
open_export_by() {
    local open_menu=$1 dialog_wait=$2 downs
    shift 2
    for downs in "$@"; do
        "$open_menu" || continue
        # shellcheck disable=SC2046
        xdotool key $(printf 'Down %.0s' $(seq "$downs")) Return
        wait_for "$dialog_wait" export_dialog_shown && return 0
        # Another item's dialog: closed again without a change.
        xdotool key Escape
        sleep 0.5
    done
    fail "no item of the window menu opens the export dialog"
}

# check_exported_pdf <pdf>: every subject and heading as text, every font embedded, one A4 page
# in landscape.
check_exported_pdf() {
    local pdf="$1" text subject
    text=$(pdftotext -raw "$pdf" - | tr '\n' ' ')
    for subject in "${export_subjects[@]}" Hétfő Csütörtök Péntek "0." "7:05–7:50"; do
        [[ $text == *"$subject"* ]] || fail "pdftotext lacks \"$subject\": $text"
    done
    # The columns from the end: generation, object, uni, sub, emb.
    [ -z "$(pdffonts "$pdf" | awk 'NR > 2 && $(NF - 4) != "yes"')" ] ||
        fail "a font not embedded: $(pdffonts "$pdf")"
    [ "$(pdffonts "$pdf" | awk 'NR > 2' | wc -l)" -ge 1 ] || fail "no font in the PDF"
    pdfinfo "$pdf" | grep -Eq '^Pages: +1$' || fail "not one page: $(pdfinfo "$pdf")"
    pdfinfo "$pdf" | grep -Eq '^Page size: +84[12](\.[0-9]*)? x 595' ||
        fail "not A4 landscape: $(pdfinfo "$pdf")"
}

# The school year's end the calendar's lessons repeat until: the next 15 June.
school_year_end() {
    local today year
    today=$(date +%F)
    year=$(date +%Y)
    if [[ $today > "$year-06-15" ]]; then echo "$((year + 1))-06-15"; else echo "$year-06-15"; fi
}

# check_exported_calendar <ics> <scratch folder> [subject gone] [sequence]: the independent
# parser's checks of the lessons from today to the school year's end, made just now; with a subject
# gone since an earlier export, that lesson comes as cancelled and the rest as before.
check_exported_calendar() {
    local ics="$1" scratch="$2" gone="${3:-}" sequence="${4:-0}" cancelled=0 events=() line
    local all=(
        '{"summary": "Gyógytesi", "weekday": 0, "start": "7:05", "end": "7:50", "week": null}'
        '{"summary": "Matematika", "weekday": 0, "start": "8:00", "end": "8:45", "week": null}'
        '{"summary": "Magyar nyelv és irodalom", "weekday": 0, "start": "8:55", "end": "9:40", "week": null}'
        '{"summary": "Történelem", "weekday": 1, "start": "8:55", "end": "9:40", "week": null}'
        '{"summary": "Ének-zene", "weekday": 2, "start": "9:50", "end": "10:35", "week": null}'
        '{"summary": "Földrajz", "weekday": 3, "start": "10:45", "end": "11:30", "week": null}'
        '{"summary": "Osztályfőnöki", "weekday": 4, "start": "14:35", "end": "15:20", "week": null}')
    for line in "${all[@]}"; do
        if [ -n "$gone" ] && [[ $line == *"\"summary\": \"$gone\""* ]]; then
            cancelled=1
        else
            events+=("$line")
        fi
    done
    cat >"$scratch/expected.json" <<JSON
{"zone": "Europe/Budapest", "first": "$(date +%F)", "until": "$(school_year_end)", "anchor": null, "reminder": 0,
 "expect_dst": false, "stamp_now": true, "sequence": $sequence, "cancelled": $cancelled,
 "events": [$(IFS=,; echo "${events[*]}")]}
JSON
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/check_ics.py" "$ics" "$scratch/expected.json" ||
        fail "the calendar does not check out"
}

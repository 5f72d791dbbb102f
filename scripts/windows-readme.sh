#!/usr/bin/env bash
# windows-readme.sh <source> <target>: the read-me as Notepad of every Windows version shows it:
# UTF-8 with a byte order mark (without one, older Notepads read the accents in the ANSI code
# page) and CR LF line ends.
set -euo pipefail
{
    printf '\xEF\xBB\xBF'
    sed 's/$/\r/' "$1"
} >"$2"

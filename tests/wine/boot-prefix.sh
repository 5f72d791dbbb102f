#!/usr/bin/env bash
# Boots the Wine prefix $WINEPREFIX (its first start takes most of a minute) and gives it the faces
# a Windows installation has in its Fonts folder. Debian's Wine does not install its own faces
# (fonts-wine: Tahoma and the rest) into a new prefix, so without them every face the program or
# Windows asks for, the system's message font "Tahoma" among them, falls back to the first face
# the machine has, a serif one.
# Usage: boot-prefix.sh <wine> <log file>
set -euo pipefail
wine="$1"
log="$2"
LANG=hu_HU.UTF-8 "$wine" wineboot -i >"$log" 2>&1
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
for face in /usr/share/wine/fonts/*.ttf; do
    [ -e "$face" ] && [ ! -e "$fonts/$(basename "$face")" ] && cp "$face" "$fonts/"
done
exit 0

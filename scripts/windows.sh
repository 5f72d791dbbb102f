#!/usr/bin/env bash
# Cross-builds kvaltor.exe for 64-bit Windows (static: it imports Windows' own DLLs only) and packs
# dist/kvaltor-<version>-windows-x86_64.zip with the exe and a short Hungarian read-me.
# Usage: windows.sh   (KVALTOR_WINDOWS_BUILD=<folder> sets the build folder)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KVALTOR_WINDOWS_BUILD:-$root/build-windows}"
"$root/scripts/deps.sh" windows
source "$root/scripts/windows-env.sh"
windows_configure "$build" -DCMAKE_BUILD_TYPE=Release -DKVALTOR_TESTS=OFF -DKVALTOR_BENCH=OFF
cmake --build "$build" --target kvaltor
mkdir -p "$build/dist"
x86_64-w64-mingw32-strip -o "$build/dist/kvaltor.exe" "$build/kvaltor.exe"
windows_check_imports "$build/dist/kvaltor.exe"
"$root/scripts/windows-readme.sh" "$root/resources/windows/OLVASSEL.txt" "$build/dist/OLVASSEL.txt"
zip="$root/dist/kvaltor-$("$root/scripts/version.sh")-windows-x86_64.zip"
mkdir -p "$root/dist"
rm -f "$zip"
(cd "$build/dist" && zip -q -X "$zip" kvaltor.exe OLVASSEL.txt)
echo "$zip"

#!/usr/bin/env bash
# Packs a kvaltor.exe into a Windows installer with wixl (msitools), by packaging/windows/kvaltor.wxs.
# Usage: msi.sh <kvaltor.exe> <version> <output .msi>
# The version is the installer's own (what decides an upgrade); package.sh gives the program's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="$1" version="$2" output="$3"
command -v wixl >/dev/null || { echo "wixl is missing (Debian's wixl package)" >&2; exit 1; }
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
# wixl finds its sources by names relative to the folder it runs in.
x86_64-w64-mingw32-strip -o "$stage/kvaltor.exe" "$exe"
cp "$root/resources/windows/kvaltor.ico" "$root/packaging/windows/kvaltor.wxs" "$stage/"
rm -f "$output"
(cd "$stage" && wixl --arch x64 -D Version="$version" -D Exe=kvaltor.exe -D Icon=kvaltor.ico \
     -o kvaltor.msi kvaltor.wxs)
# wixl reports some failures only by a message and no file.
[ -s "$stage/kvaltor.msi" ] || { echo "wixl wrote no installer" >&2; exit 1; }
mv "$stage/kvaltor.msi" "$output"
echo "$output"

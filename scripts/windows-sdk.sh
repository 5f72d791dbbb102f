#!/usr/bin/env bash
# Makes the static Qt 6.4.2 for Windows (x86_64-w64-mingw32) that the Windows build links, in a
# cache folder outside the repository, and prints its path. Unpacks the ready archive from
# ../shared/windows-sdk when it is there (seconds); otherwise builds it from Debian's own qt6-base
# source package with Debian's MinGW-w64 (50-80 minutes on two cores, once).
# Usage: windows-sdk.sh [--quick]  (KVALTOR_WINDOWS_SDK=<folder> overrides the cache folder)
#   --quick  fails at once (status 3) instead of building from source
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${KVALTOR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kvaltor}"
prefix="${KVALTOR_WINDOWS_SDK:-$cache/qt6-mingw}"
archive="$root/../shared/windows-sdk/qt-6.4.2-mingw-static.tar.xz"
archive_sha256=3307dd8cf3120034f8065afe4bf0e3954feecb65773825b864aaccd1a2be229c

if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "$prefix"
    exit 0
fi
mkdir -p "$(dirname "$prefix")"

if [ -f "$archive" ] && echo "$archive_sha256  $archive" | sha256sum --check --status; then
    # Unpacked beside the final place and moved in one step: an interrupted unpack leaves no
    # half folder that a later run would take for a whole one.
    work=$(mktemp -d "$(dirname "$prefix")/unpack-XXXXXX")
    tar -C "$work" -xJf "$archive"
    mv "$work/qt6-mingw" "$prefix"
    rmdir "$work"
    echo "$prefix"
    exit 0
fi

if [ "${1:-}" = --quick ]; then
    echo "No ready Qt for Windows in $prefix and no archive at $archive" >&2
    exit 3
fi
echo "No ready Qt for Windows: building it from Debian's qt6-base source (50-80 minutes)" >&2
export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d "${TMPDIR:-/tmp}/kvaltor-qt-mingw-XXXXXX")
# apt's `source` with a private deb-src list; the machine's own apt configuration is left alone.
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
[ -n "$uri" ] || uri=$(awk '$1 == "deb" {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
[ -n "$uri" ] || uri=http://deb.debian.org/debian
cat >"$work/apt/src.sources" <<SRC
Types: deb-src
URIs: $uri
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
apt_private=(-o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$work/apt"
             -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache")
apt-get "${apt_private[@]}" update >/dev/null
(cd "$work" && apt-get "${apt_private[@]}" source --download-only qt6-base=6.4.2+dfsg-10 >/dev/null)
tar -C "$work" -xf "$work"/qt6-base_6.4.2+dfsg.orig.tar.xz
src="$work/qtbase-everywhere-src-6.4.2"
# With OpenGL off, one place in the Windows platform plugin does not compile.
patch -d "$src" -p1 <"$root/scripts/qt-6.4.2-no-opengl.patch" >/dev/null
# Off: what the program does not use; tablet events (Debian's source lacks wintab.h); ICU and
# OpenSSL. zlib, libpng, libjpeg, FreeType, HarfBuzz and PCRE2 are Qt's bundled copies.
cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_opengl=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_icu=OFF -DFEATURE_openssl=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_network=ON -DFEATURE_testlib=ON >"$work/configure.log"
cmake --build "$work/build" --parallel
cmake --install "$work/build" >/dev/null
rm -rf "$work"
echo "$prefix"

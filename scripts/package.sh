#!/usr/bin/env bash
# Builds the installable packages into dist/: the Debian package of the Linux program
# (kvaltor_<version>-1_<arch>.deb) and the Windows installer (kvaltor-<version>-x64.msi).
# Usage: package.sh [deb] [msi]   (both without arguments)
#   KVALTOR_PACKAGE_BUILD=<folder>   the Linux Release build (default build-package)
#   KVALTOR_WINDOWS_EXE=<kvaltor.exe> a Windows exe already built (the test run's); without it
#                                    scripts/windows.sh builds one
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
version="$("$root/scripts/version.sh")"
dist="$root/dist"
mkdir -p "$dist"
[ $# -gt 0 ] || set -- deb msi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

build_deb() {
    "$root/scripts/deps.sh" package >&2
    local build="${KVALTOR_PACKAGE_BUILD:-$root/build-package}" arch package stage
    arch="$(dpkg --print-architecture)"
    package="$dist/kvaltor_${version}-1_${arch}.deb"
    # The changelog names the version it describes: a version raised in CMake alone stops here.
    head -n1 "$root/packaging/debian/changelog" | grep -q "^kvaltor (${version}-1) " ||
        { echo "packaging/debian/changelog has no entry for ${version}-1" >&2; return 1; }
    # The program alone, in Release with Debian's hardening flags; ccache keeps a second run short.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVALTOR_TESTS=OFF \
          -DKVALTOR_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr "${launcher[@]}" \
          -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
          -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
    cmake --build "$build" -j "$(nproc)" >&2

    stage="$scratch/kvaltor"
    (umask 022 && DESTDIR="$stage" cmake --install "$build" --strip >/dev/null)
    # Debian's manual pages are compressed, its documentation folder holds the copyright and the
    # package's changelog.
    find "$stage/usr/share/man" -name '*.1' -exec gzip -9n {} +
    install -d -m 0755 "$stage/usr/share/doc/kvaltor"
    install -m 0644 "$root/packaging/debian/copyright" "$stage/usr/share/doc/kvaltor/copyright"
    gzip -9n <"$root/packaging/debian/changelog" >"$stage/usr/share/doc/kvaltor/changelog.Debian.gz"
    chmod 0644 "$stage/usr/share/doc/kvaltor/changelog.Debian.gz"

    # The libraries the binary links (Qt 6, zlib, the C++ runtime), as Debian's shlibs files name
    # them; the sound server's client library is loaded at the first sound, so it is named here.
    mkdir -p "$scratch/src/debian"
    printf 'Source: kvaltor\n\nPackage: kvaltor\nArchitecture: any\n' >"$scratch/src/debian/control"
    local shlibs depends
    shlibs="$(cd "$scratch/src" && dpkg-shlibdeps -O "$stage/usr/bin/kvaltor" 2>/dev/null |
        sed -n 's/^shlibs:Depends=//p')"
    depends="$shlibs, libpulse0"

    install -d -m 0755 "$stage/DEBIAN"
    (cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
    chmod 0644 "$stage/DEBIAN/md5sums"
    sed -e "s/@VERSION@/${version}-1/" -e "s/@ARCH@/$arch/" \
        -e "s/@SIZE@/$(du -sk --exclude=DEBIAN "$stage" | cut -f1)/" -e "s/@DEPENDS@/$depends/" \
        "$root/packaging/debian/control.in" >"$stage/DEBIAN/control"
    chmod 0644 "$stage/DEBIAN/control"
    rm -f "$package"
    dpkg-deb --root-owner-group -Zxz --build "$stage" "$package" >/dev/null
    echo "$package"
}

build_msi() {
    "$root/scripts/deps.sh" package >&2
    "$root/scripts/deps.sh" windows >&2
    local exe="${KVALTOR_WINDOWS_EXE:-}"
    if [ -z "$exe" ]; then
        "$root/scripts/windows.sh" >&2
        exe="${KVALTOR_WINDOWS_BUILD:-$root/build-windows}/dist/kvaltor.exe"
    fi
    "$root/scripts/msi.sh" "$exe" "$version" "$dist/kvaltor-${version}-x64.msi"
}

for what in "$@"; do
    case "$what" in
    deb) build_deb ;;
    msi) build_msi ;;
    *) echo "usage: $0 [deb] [msi]" >&2; exit 2 ;;
    esac
done

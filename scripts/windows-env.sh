# Sourced by the Windows build and test scripts: the static Qt for Windows, the skin packer built
# for this machine, the configure step of a cross-build and the check of what an exe imports.

# The Qt for Windows (made once, cached outside the repository).
KVALTOR_QT_WINDOWS="$("$root/scripts/windows-sdk.sh")"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

# The skins are packed at build time by skinpack, which must run here: built natively first.
windows_host_skinpack() {
    local host="${KVALTOR_HOST_BUILD:-$root/build-host-tools}"
    cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVALTOR_TESTS=OFF \
          -DKVALTOR_BENCH=OFF "${launcher[@]}" >/dev/null
    cmake --build "$host" --target skinpack >&2
    echo "$host/tools/skinpack/skinpack"
}

# windows_configure <build folder> <cmake options...>
windows_configure() {
    local build="$1"
    shift
    local skinpack
    skinpack="$(windows_host_skinpack)"
    cmake -S "$root" -B "$build" -G Ninja \
          -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
          -DCMAKE_PREFIX_PATH="$KVALTOR_QT_WINDOWS" -DQT_HOST_PATH=/usr \
          -DKVALTOR_HOST_SKINPACK="$skinpack" "${launcher[@]}" "$@" >/dev/null
}

# Fails when the exe imports anything but Windows' own DLLs (the MinGW runtime, zlib or Qt as
# DLLs would make it one file among several).
windows_check_imports() {
    local dlls unexpected
    dlls="$(x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ {print tolower($3)}' | sort -u)"
    unexpected="$(grep -Ev '^(kernel32|user32|gdi32|shell32|ole32|oleaut32|advapi32|comdlg32|winmm|ws2_32|imm32|uxtheme|dwmapi|version|shlwapi|winspool\.drv|netapi32|userenv|uuid|mpr|iphlpapi|dnsapi|secur32|crypt32|bcrypt|d3d9|d3d11|dxgi|dwrite|d2d1|setupapi|authz|wtsapi32|comctl32|msvcrt|shcore|winhttp|ntdll|wininet|normaliz|api-ms-win-.*)(\.dll)?$' <<<"$dlls" || true)"
    if [ -n "$unexpected" ]; then
        echo "$1 imports DLLs that are not Windows' own:" $unexpected >&2
        return 1
    fi
}

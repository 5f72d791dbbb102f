# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (POSIX threads variant). Point
# CMAKE_PREFIX_PATH at the static Qt for Windows (scripts/windows-sdk.sh prints where it is) and
# QT_HOST_PATH at the host Qt (/usr), whose moc and rcc do the build-time work.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Debian ships zlib for MinGW as a DLL too; the static one keeps the program one file.
set(ZLIB_USE_STATIC_LIBS ON)
# One file that runs anywhere: the compiler's own runtime (libstdc++, libgcc, winpthread) is
# linked in, so the executables import Windows' system DLLs only.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Tests and build-time checks of Windows programs run under Wine.
find_program(KVALTOR_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KVALTOR_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KVALTOR_WINE})
endif()

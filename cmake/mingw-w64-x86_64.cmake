# Cross-builds the Windows program (64-bit) with MinGW-w64 from Linux:
#   cmake --workflow --preset windows      -> build/windows/src/app/akari.exe
#   and the companion tools, build/windows/src/TOOL/akari-TOOL.exe
#
# Debian packages: g++-mingw-w64-x86-64 (either threading variant works; the
# program starts no threads). To run the result here, wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(AKARI_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${AKARI_MINGW_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${AKARI_MINGW_TRIPLE}-g++)
set(CMAKE_RC_COMPILER ${AKARI_MINGW_TRIPLE}-windres)

# Headers and libraries from the MinGW sysroot only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${AKARI_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained programs: the GCC and C++ runtimes (and winpthread, with
# the posix variant) are linked in, so each needs only DLLs that every Windows
# has (KERNEL32, msvcrt). The stack reserve is set to 1 MiB, the Windows
# default that other Windows compilers use, rather than MinGW's 2 MiB, so
# that every test here runs with the smaller stack.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static -static-libgcc -static-libstdc++ -Wl,--stack,1048576")

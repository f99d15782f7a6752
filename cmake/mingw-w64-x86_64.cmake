# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads compilers).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PELLORIA_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PELLORIA_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PELLORIA_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${PELLORIA_MINGW_TARGET}-windres)

# Libraries, headers and packages come from the MinGW tree and the prefixes handed in through
# CMAKE_PREFIX_PATH (the Windows freeglut), never from the Linux system; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${PELLORIA_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

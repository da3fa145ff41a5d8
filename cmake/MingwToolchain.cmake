# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (POSIX threads
# flavour, for std::thread and friends), and running the results under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VUX_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VUX_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VUX_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VUX_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VUX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program links the C and C++ run-time libraries and winpthreads in,
# so that it needs nothing but the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CTest runs the test programs through the 64-bit Wine loader; the caller
# provides the Wine prefix and environment (scripts/test-windows.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)

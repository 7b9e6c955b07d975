# Cross-compiles for 64-bit Windows with Debian's MinGW-w64, POSIX threads
# variant (std::thread, std::mutex and Qt's threads need it).
#
# Libraries built for Windows are looked up only under MIRAVA_WINDOWS_PREFIX
# (scripts/windows builds them there); moc, rcc and uic come from the build
# machine's Qt of the same version.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)

if(NOT DEFINED ENV{MIRAVA_WINDOWS_PREFIX})
  message(FATAL_ERROR "Set MIRAVA_WINDOWS_PREFIX to the folder of the Windows libraries "
                      "(scripts/windows does)")
endif()
set(_windows_prefix $ENV{MIRAVA_WINDOWS_PREFIX})

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw} ${_windows_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH /usr CACHE PATH "Prefix of the build machine's Qt")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH
    "CMake folder of the build machine's Qt")

# pkg-config answers for the Windows libraries, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} ${_windows_prefix}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Tests and other built programs run under wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

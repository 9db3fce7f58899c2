# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 toolchain, the posix-threads flavour (the
# win32 flavour lacks std::thread and std::mutex).
set (CMAKE_SYSTEM_NAME Windows)
set (CMAKE_SYSTEM_PROCESSOR x86_64)

set (OSTREL_MINGW_TRIPLET x86_64-w64-mingw32)

set (CMAKE_C_COMPILER ${OSTREL_MINGW_TRIPLET}-gcc-posix)
set (CMAKE_CXX_COMPILER ${OSTREL_MINGW_TRIPLET}-g++-posix)
set (CMAKE_RC_COMPILER ${OSTREL_MINGW_TRIPLET}-windres)
set (CMAKE_AR ${OSTREL_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set (CMAKE_RANLIB ${OSTREL_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come from the toolchain's own tree; build tools (juceaide) from the build machine.
set (CMAKE_FIND_ROOT_PATH /usr/${OSTREL_MINGW_TRIPLET})
set (CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set (CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

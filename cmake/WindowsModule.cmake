# What the Windows module needs beyond the shared build: the image codecs that Debian's JUCE leaves to
# the system, a runtime linked in statically, and a version resource. Included for Windows targets only.

set (OSTREL_WINDOWS_CODECS_PREFIX "" CACHE PATH "Prefix holding static MinGW-w64 builds of libjpeg and libpng")

foreach (library IN ITEMS libjpeg.a libpng.a)
    if (NOT EXISTS "${OSTREL_WINDOWS_CODECS_PREFIX}/lib/${library}")
        message (FATAL_ERROR "No ${library} under OSTREL_WINDOWS_CODECS_PREFIX (\"${OSTREL_WINDOWS_CODECS_PREFIX}\"); "
                             "scripts/build-windows.sh builds the codecs and passes their prefix")
    endif ()
endforeach ()

find_library (OSTREL_MINGW_ZLIB NAMES libz.a REQUIRED)

# JUCE's graphics module decodes PNG and JPEG images with these; the headers beside this file come
# first, so that JUCE's JPEG loader sees our jpeglib.h.
add_library (OstrelImageCodecs INTERFACE)
target_include_directories (OstrelImageCodecs SYSTEM INTERFACE
    "${CMAKE_CURRENT_LIST_DIR}/windows"
    "${OSTREL_WINDOWS_CODECS_PREFIX}/include")
target_link_libraries (OstrelImageCodecs INTERFACE
    "${OSTREL_WINDOWS_CODECS_PREFIX}/lib/libpng.a"
    "${OSTREL_WINDOWS_CODECS_PREFIX}/lib/libjpeg.a"
    "${OSTREL_MINGW_ZLIB}")

# A module that imports only system DLLs: the C++ runtime, libgcc and the threads library go inside it.
add_library (OstrelStaticRuntime INTERFACE)
target_link_options (OstrelStaticRuntime INTERFACE -static)

# Windows reads the module's version, company and product from this resource.
enable_language (RC)
set (OSTREL_VERSION_RESOURCE "${CMAKE_BINARY_DIR}/ModuleVersion.rc")
configure_file ("${CMAKE_CURRENT_LIST_DIR}/windows/ModuleVersion.rc.in" "${OSTREL_VERSION_RESOURCE}" @ONLY)

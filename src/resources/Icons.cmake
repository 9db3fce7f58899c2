# The editor's icons. The PNG files beside this script are drawn by the icon painter
# (painter/, "ostrel-icon-painter <folder>" redraws them) and compiled into the shared code as
# byte arrays by a CMake script step, which a cross build runs as well as a native one.

set (OSTREL_ICON_NAMES
    checkbox circle control downArrow downDoubleArrow filter folder information leftArrow
    pencil power reset rightArrow shape synchronize upArrow waveform)

set (OSTREL_ICON_DIR "${CMAKE_CURRENT_LIST_DIR}")
set (OSTREL_ICON_FILES ${OSTREL_ICON_NAMES})
list (TRANSFORM OSTREL_ICON_FILES PREPEND "${OSTREL_ICON_DIR}/")
list (TRANSFORM OSTREL_ICON_FILES APPEND ".png")
string (JOIN "|" OSTREL_ICON_FILE_ARGUMENT ${OSTREL_ICON_FILES})

set (OSTREL_ICON_SOURCE "${CMAKE_CURRENT_BINARY_DIR}/generated/IconData.cpp")
add_custom_command (
    OUTPUT "${OSTREL_ICON_SOURCE}"
    COMMAND "${CMAKE_COMMAND}" "-DOUTPUT=${OSTREL_ICON_SOURCE}" "-DICONS=${OSTREL_ICON_FILE_ARGUMENT}"
            -P "${OSTREL_ICON_DIR}/EmbedIcons.cmake"
    DEPENDS ${OSTREL_ICON_FILES} "${OSTREL_ICON_DIR}/EmbedIcons.cmake"
    COMMENT "Embedding the editor's icons"
    VERBATIM)
target_sources (Ostrel PRIVATE "${OSTREL_ICON_SOURCE}")

# The painter's drawings, shared by the painter program and the unit test that redraws every
# icon and compares it with the committed file.
set (OSTREL_ICON_PAINTER_SOURCES "${OSTREL_ICON_DIR}/painter/IconPainter.cpp")

# "ostrel-icon-painter <folder>" redraws the icon files; "--check <folder>" compares them. Built on
# request (target OstrelIconPainter), on the framework's graphics alone, so it runs even where
# the icon files are missing and the shared code cannot be built.
add_executable (OstrelIconPainter EXCLUDE_FROM_ALL
    "${OSTREL_ICON_DIR}/painter/PainterMain.cpp" ${OSTREL_ICON_PAINTER_SOURCES})
target_compile_definitions (OstrelIconPainter PRIVATE
    JUCE_STANDALONE_APPLICATION=1 JUCE_USE_CURL=0 JUCE_WEB_BROWSER=0)
target_link_libraries (OstrelIconPainter PRIVATE
    juce::juce_graphics juce::juce_recommended_config_flags juce::juce_recommended_warning_flags)
# Where the framework decodes and encodes images with the system's libraries.
if (TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_link_libraries (OstrelIconPainter PRIVATE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif ()
set_target_properties (OstrelIconPainter PROPERTIES OUTPUT_NAME ostrel-icon-painter)

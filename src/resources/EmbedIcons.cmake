# Writes the icons into one C++ source as constant byte arrays with their byte counts. Runs in
# CMake's script mode, so a cross build needs no tool of its own on the building machine.
#
#   cmake -DOUTPUT=<file.cpp> "-DICONS=<a.png|b.png|...>" -P EmbedIcons.cmake
#
# An icon file "name.png" becomes ostrel::IconResources::name_png and name_pngSize.

if (NOT OUTPUT OR NOT ICONS)
    message (FATAL_ERROR "EmbedIcons.cmake needs OUTPUT and ICONS")
endif ()
string (REPLACE "|" ";" ICONS "${ICONS}")

set (source "// Generated from the icon files at build time; do not edit.\n\n")
string (APPEND source "namespace ostrel::IconResources\n{\n")

foreach (icon IN LISTS ICONS)
    get_filename_component (stem "${icon}" NAME_WE)
    set (name "${stem}_png")
    file (READ "${icon}" hex HEX)
    string (LENGTH "${hex}" hexLength)
    math (EXPR byteCount "${hexLength} / 2")
    # Sixteen bytes to a line.
    string (REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string (REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
    string (APPEND source
        "\nstatic const unsigned char ${name}Data[] = {\n    ${bytes}\n};\n"
        "extern const char* const ${name} = reinterpret_cast<const char*> (${name}Data);\n"
        "extern const int ${name}Size = ${byteCount};\n")
endforeach ()

string (APPEND source "\n} // namespace ostrel::IconResources\n")

file (WRITE "${OUTPUT}" "${source}")

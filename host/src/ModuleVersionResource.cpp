/*
 * Loads a module's whole version-info block with the Win32 version API and picks values out of it
 * by query path. It reads the fixed numeric versions, the first translation entry, and the named
 * strings from that translation's string table. describe turns whatever was found into text lines.
 * Off Windows, read returns nothing.
 */
#include "ModuleVersionResource.h"

#if JUCE_WINDOWS
#include <windows.h>
#endif

namespace ostrel::host
{

namespace
{
constexpr const char* stringNames[]{"CompanyName", "FileDescription", "FileVersion", "ProductName",
                                    "ProductVersion"};

juce::String dottedVersion (const std::array<int, 4>& version)
{
    return juce::String (version[0]) + "." + juce::String (version[1]) + "." + juce::String (version[2]) + "."
           + juce::String (version[3]);
}

#if JUCE_WINDOWS
std::array<int, 4> splitVersion (DWORD mostSignificant, DWORD leastSignificant)
{
    return {(int) HIWORD (mostSignificant), (int) LOWORD (mostSignificant), (int) HIWORD (leastSignificant),
            (int) LOWORD (leastSignificant)};
}

// A value of the resource by its query path, or null when the resource has none.
const void* query (const juce::HeapBlock<char>& data, const juce::String& path, UINT& size)
{
    void* value = nullptr;
    return VerQueryValueW (data.get(), path.toWideCharPointer(), &value, &size) != FALSE && size > 0
               ? value
               : nullptr;
}
#endif
} // namespace

std::optional<ModuleVersionResource> ModuleVersionResource::read ([[maybe_unused]] const juce::File& module)
{
#if JUCE_WINDOWS
    const auto path = module.getFullPathName();
    DWORD ignored = 0;
    const auto size = GetFileVersionInfoSizeW (path.toWideCharPointer(), &ignored);

    // A size of zero means the module has no version resource or it could not be read.
    if (size == 0)
        return std::nullopt;

    juce::HeapBlock<char> data (size);

    if (GetFileVersionInfoW (path.toWideCharPointer(), 0, size, data.get()) == FALSE)
        return std::nullopt;

    ModuleVersionResource result;
    UINT valueSize = 0;

    // The root path gives the fixed numeric block. When that block is absent, both versions stay
    // 0.0.0.0.
    if (const auto* fixed = static_cast<const VS_FIXEDFILEINFO*> (query (data, "\\", valueSize)))
    {
        result.fileVersion = splitVersion (fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        result.productVersion = splitVersion (fixed->dwProductVersionMS, fixed->dwProductVersionLS);
    }

    if (const auto* translation =
            static_cast<const WORD*> (query (data, "\\VarFileInfo\\Translation", valueSize)))
    {
        result.language = translation[0];
        result.codePage = translation[1];
    }

    // The string table is named by language and then code page, each as four hex digits, so
    // language 1033 (hex 409) becomes 0409.
    const auto table = juce::String::toHexString (result.language).paddedLeft ('0', 4)
                       + juce::String::toHexString (result.codePage).paddedLeft ('0', 4);

    for (const auto* name : stringNames)
        if (const auto* text = static_cast<const wchar_t*> (
                query (data, "\\StringFileInfo\\" + table + "\\" + name, valueSize)))
            result.strings.set (name, juce::String (text));

    return result;
#else
    return std::nullopt;
#endif
}

juce::StringArray ModuleVersionResource::describe() const
{
    juce::StringArray lines;
    lines.add ("version resource: file version " + dottedVersion (fileVersion) + ", product version "
               + dottedVersion (productVersion) + ", language " + juce::String (language) + ", code page "
               + juce::String (codePage));

    // A string the resource lacks prints as an empty quoted value. describe therefore always gives
    // the version line plus one line per name in stringNames.
    for (const auto* name : stringNames)
        lines.add ("version resource: " + juce::String (name) + " \"" + strings.getValue (name, {}) + "\"");

    return lines;
}

} // namespace ostrel::host

#pragma once

// Reads a Windows module's version resource the way Explorer and hosts do: the fixed numeric versions,
// the first language and code page of its translation table, and that string table's texts. Modules of
// other platforms carry none, so there the result is always empty.

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

namespace ostrel::host
{

struct ModuleVersionResource
{
    std::array<int, 4> fileVersion{};
    std::array<int, 4> productVersion{};
    int language = 0;
    int codePage = 0;
    juce::StringPairArray strings; // CompanyName, FileDescription, FileVersion, ProductName, ProductVersion

    static std::optional<ModuleVersionResource> read (const juce::File& module);

    /** One line per field, "version resource: ..." */
    juce::StringArray describe() const;
};

} // namespace ostrel::host

#pragma once

// Opens a .vst3 module directly with the platform's dynamic loader and asks its factory for what JUCE's
// hosting layer does not show: the factory record, each class record and the class IDs byte for byte, and the
// module's plain exports. This is the first thing any VST3 host does with a module.

#include <juce_core/juce_core.h>

#include <array>
#include <optional>
#include <vector>

namespace Steinberg
{
class IPluginFactory;
}

namespace ostrel::host
{

struct Vst3ClassRecord
{
    std::array<juce::uint8, 16> idBytes{};    // as the module hands them over on this platform
    std::array<juce::uint32, 4> idWords{};    // the four 32-bit words the ID is built from
    std::array<juce::uint8, 16> comIdBytes{}; // the same ID in the COM-compatible order of a Windows host
    juce::String idString;                    // the SDK's 32-digit text form, the same on every platform
    int cardinality = 0;
    juce::String category;
    juce::String name;
    bool hasExtendedInfo = false; // the rest is filled from the factory's second interface only
    juce::uint32 classFlags = 0;
    juce::String subCategories;
    juce::String vendor;
    juce::String version;
    juce::String sdkVersion;
};

struct Vst3FactoryRecord
{
    juce::String vendor;
    juce::String url;
    juce::String email;
    int flags = 0;
    std::vector<Vst3ClassRecord> classes;
};

class Vst3ModuleProbe
{
public:
    explicit Vst3ModuleProbe (const juce::File& bundle);
    ~Vst3ModuleProbe();

    Vst3ModuleProbe (const Vst3ModuleProbe&) = delete;
    Vst3ModuleProbe& operator= (const Vst3ModuleProbe&) = delete;

    bool isLoaded() const noexcept { return library.getNativeHandle() != nullptr; }
    const juce::String& getError() const noexcept { return error; }
    const juce::File& getModuleFile() const noexcept { return moduleFile; }

    /** The address of an exported symbol, or null. */
    void* findExport (const char* symbol) const;

    /** Calls an exported `bool f()` such as InitDll; nothing when the module lacks it. */
    std::optional<bool> callBoolExport (const char* symbol) const;

    /** GetPluginFactory's result, carrying one reference that the caller must release. */
    Steinberg::IPluginFactory* acquireFactory() const;

    /** Everything the factory tells about itself and its classes. */
    std::optional<Vst3FactoryRecord> readFactory() const;

    /** The module file inside a bundle: Contents/<arch>-linux/<name>.so, or on Windows
        Contents/<arch>-win/<name>.vst3. */
    static juce::File findModuleFile (const juce::File& bundle);

    static juce::String toHex (const juce::uint8* bytes, size_t size);

private:
    juce::File moduleFile;
    juce::DynamicLibrary library;
    bool entered = false;
    juce::String error;
};

} // namespace ostrel::host

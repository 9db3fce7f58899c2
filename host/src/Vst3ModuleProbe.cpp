/*
 * Opens a VST3 module with the platform's dynamic loader and reads its factory directly. The
 * constructor finds the module file inside the bundle, loads it and calls the platform's entry
 * function. The destructor calls the matching exit function, but only when entry succeeded.
 * readFactory obtains the factory through GetPluginFactory, reads its own record, then reads one
 * record per class. Every failure along the way is kept as text in the error member rather than
 * thrown.
 */
#include "Vst3ModuleProbe.h"

#include <pluginterfaces/base/funknown.h>
#include <pluginterfaces/base/ipluginbase.h>

#if !JUCE_WINDOWS
#include <dlfcn.h>
#endif

namespace ostrel::host
{

namespace
{
using GetFactoryFunction = Steinberg::IPluginFactory* (*) ();
using ModuleEntryFunction = bool (*) (void*);
using BoolFunction = bool (*)();

// A host enters and leaves a module through these: ModuleEntry takes the loader's handle on Linux, while
// Windows modules have InitDll and ExitDll, which take nothing.
#if JUCE_WINDOWS
constexpr const char* moduleFolderSuffix = "-win";
constexpr const char* moduleExtension = ".vst3";
constexpr const char* moduleExitFunction = "ExitDll";
#else
constexpr const char* moduleFolderSuffix = "-linux";
constexpr const char* moduleExtension = ".so";
// The exit function is called only if entered is set, so a module that lacks it is never exited.
constexpr const char* moduleExitFunction = "ModuleExit";
#endif

// Releases an interface when leaving scope.
template <typename Interface>
struct Reference
{
    // This holds one reference from the factory or from queryInterface and releases it on scope
    // exit; a null pointer is left alone.
    Interface* pointer = nullptr;
    ~Reference()
    {
        if (pointer != nullptr)
            pointer->release();
    }
};

juce::String fromFixedText (const char* text, size_t capacity)
{
    // The SDK's text fields are fixed char arrays that a full value may fill without a terminator,
    // so reading stops at capacity. For example, a 64-byte field holding "abc" gives 3 bytes.
    return juce::String::fromUTF8 (text, (int) strnlen (text, capacity));
}

// Each word's bytes in the order the SDK's COM-compatible layout stores them: the first word and the two
// halves of the second least significant byte first, the last two words most significant byte first.
std::array<juce::uint8, 16> toComOrder (const std::array<juce::uint32, 4>& words)
{
    const auto byteOf = [] (juce::uint32 word, int index)
    { return (juce::uint8) ((word >> (8 * index)) & 0xffu); };
    const auto w1 = words[0], w2 = words[1], w3 = words[2], w4 = words[3];
    // Example: the words 0x11223344, 0x55667788, 0x99AABBCC start the result 44 33 22 11 66 55 88
    // 77 99 AA BB CC.
    return {byteOf (w1, 0), byteOf (w1, 1), byteOf (w1, 2), byteOf (w1, 3), byteOf (w2, 2), byteOf (w2, 3),
            byteOf (w2, 0), byteOf (w2, 1), byteOf (w3, 3), byteOf (w3, 2), byteOf (w3, 1), byteOf (w3, 0),
            byteOf (w4, 3), byteOf (w4, 2), byteOf (w4, 1), byteOf (w4, 0)};
}

void fillIdentity (Vst3ClassRecord& record, const Steinberg::TUID cid)
{
    // This is a raw copy of the 16 bytes, taken before any reinterpretation.
    std::memcpy (record.idBytes.data(), cid, record.idBytes.size());

    const auto uid = Steinberg::FUID::fromTUID (cid);
    record.idWords = {uid.getLong1(), uid.getLong2(), uid.getLong3(), uid.getLong4()};
    record.comIdBytes = toComOrder (record.idWords);

    // The buffer holds 32 hex digits plus the terminator that toString writes.
    Steinberg::char8 text[33]{};
    uid.toString (text);
    record.idString = juce::String (text);
}
} // namespace

Vst3ModuleProbe::Vst3ModuleProbe (const juce::File& bundle)
    : moduleFile (findModuleFile (bundle))
{
    // An empty File from findModuleFile ends up here as well.
    if (!moduleFile.existsAsFile())
    {
        error = "no module file inside " + bundle.getFullPathName();
        return;
    }

    if (!library.open (moduleFile.getFullPathName()))
    {
#if JUCE_WINDOWS
        error = "cannot load " + moduleFile.getFullPathName();
#else
        error = juce::String (dlerror());
#endif
        return;
    }

#if JUCE_WINDOWS
    // A module without InitDll counts as not entered, so ExitDll will not be called for it.
    entered = callBoolExport ("InitDll").value_or (false);
#else
    // If ModuleEntry is missing, entered stays false and ModuleExit is skipped.
    if (auto entry = reinterpret_cast<ModuleEntryFunction> (findExport ("ModuleEntry")))
        entered = entry (library.getNativeHandle());
#endif
}

Vst3ModuleProbe::~Vst3ModuleProbe()
{
    // Members are destroyed only after this body runs, so the exit function is called while the
    // library is still open.
    if (isLoaded() && entered)
        callBoolExport (moduleExitFunction);
}

juce::File Vst3ModuleProbe::findModuleFile (const juce::File& bundle)
{
    // A path that is already a file is taken as the module itself.
    if (bundle.existsAsFile())
        return bundle;

    // Contents/<architecture>-linux/<name>.so or Contents/<architecture>-win/<name>.vst3; the architecture
    // folder is whatever the build produced.
    const auto expectedName = bundle.getFileNameWithoutExtension() + moduleExtension;
    const auto modules =
        bundle.getChildFile ("Contents")
            .findChildFiles (juce::File::findFiles, true, juce::String ("*") + moduleExtension);

    for (const auto& module : modules)
        if (module.getFileName() == expectedName
            && module.getParentDirectory().getFileName().endsWith (moduleFolderSuffix))
            return module;

    // If no module matches both name and folder, the first module found is used as a fallback. If
    // there are none, the empty File makes the constructor report an error.
    return modules.isEmpty() ? juce::File() : modules.getFirst();
}

void* Vst3ModuleProbe::findExport (const char* symbol) const
{
    // DynamicLibrary's lookup is not const, though it changes nothing.
    return isLoaded() ? const_cast<juce::DynamicLibrary&> (library).getFunction (symbol) : nullptr;
}

std::optional<bool> Vst3ModuleProbe::callBoolExport (const char* symbol) const
{
    if (auto function = reinterpret_cast<BoolFunction> (findExport (symbol)))
        return function();

    return std::nullopt;
}

Steinberg::IPluginFactory* Vst3ModuleProbe::acquireFactory() const
{
    // Each call hands over a new reference. readFactory wraps it in Reference, so it is released
    // on every return path.
    if (auto getFactory = reinterpret_cast<GetFactoryFunction> (findExport ("GetPluginFactory")))
        return getFactory();

    return nullptr;
}

std::optional<Vst3FactoryRecord> Vst3ModuleProbe::readFactory() const
{
    Reference<Steinberg::IPluginFactory> factory{acquireFactory()};

    if (factory.pointer == nullptr)
        return std::nullopt;

    Vst3FactoryRecord result;
    Steinberg::PFactoryInfo info{};

    // If getFactoryInfo fails, the vendor fields stay empty and flags stay zero, but the classes
    // are still read.
    if (factory.pointer->getFactoryInfo (&info) == Steinberg::kResultOk)
    {
        result.vendor = fromFixedText (info.vendor, sizeof (info.vendor));
        result.url = fromFixedText (info.url, sizeof (info.url));
        result.email = fromFixedText (info.email, sizeof (info.email));
        result.flags = (int) info.flags;
    }

    Reference<Steinberg::IPluginFactory2> factory2;
    // If the factory does not support IPluginFactory2, the pointer stays null and each class falls
    // back to the basic record.
    factory.pointer->queryInterface (Steinberg::IPluginFactory2::iid,
                                     reinterpret_cast<void**> (&factory2.pointer));

    // Every index pushes a record, even one for which both queries fail; that record keeps its
    // defaults, including an all-zero ID.
    for (Steinberg::int32 index = 0; index < factory.pointer->countClasses(); ++index)
    {
        Vst3ClassRecord record;
        Steinberg::PClassInfo2 extended{};
        Steinberg::PClassInfo basic{};

        if (factory2.pointer != nullptr
            && factory2.pointer->getClassInfo2 (index, &extended) == Steinberg::kResultOk)
        {
            fillIdentity (record, extended.cid);
            record.cardinality = (int) extended.cardinality;
            record.category = fromFixedText (extended.category, sizeof (extended.category));
            record.name = fromFixedText (extended.name, sizeof (extended.name));
            record.hasExtendedInfo = true;
            record.classFlags = extended.classFlags;
            record.subCategories = fromFixedText (extended.subCategories, sizeof (extended.subCategories));
            record.vendor = fromFixedText (extended.vendor, sizeof (extended.vendor));
            record.version = fromFixedText (extended.version, sizeof (extended.version));
            record.sdkVersion = fromFixedText (extended.sdkVersion, sizeof (extended.sdkVersion));
        }
        else if (factory.pointer->getClassInfo (index, &basic) == Steinberg::kResultOk)
        {
            fillIdentity (record, basic.cid);
            record.cardinality = (int) basic.cardinality;
            record.category = fromFixedText (basic.category, sizeof (basic.category));
            record.name = fromFixedText (basic.name, sizeof (basic.name));
        }

        result.classes.push_back (record);
    }

    return result;
}

juce::String Vst3ModuleProbe::toHex (const juce::uint8* bytes, size_t size)
{
    // With a group size of 1, the bytes come out as uppercase pairs separated by spaces, for
    // example "44 33 22 11".
    return juce::String::toHexString (bytes, (int) size, 1).toUpperCase();
}

} // namespace ostrel::host

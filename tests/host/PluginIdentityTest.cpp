// What a host learns before and while it creates the plug-in: the scan's description, the module's
// exports, the factory and its two classes with their IDs.

#include "HostTestSupport.h"
#include "PluginLoader.h"
#include "Vst3ModuleProbe.h"

#include <gtest/gtest.h>
#include <pluginterfaces/base/ipluginbase.h>

namespace ostrel::test
{
namespace
{

// The factory's flags must equal this exactly, so any other flag set beside it fails the test.
constexpr int unicodeFactoryFlag = 16;
// The largest 32-bit signed value, which is the cardinality each class must report.
constexpr int manyInstances = 0x7FFFFFFF;
constexpr juce::uint32 simpleModeSupported = 2;
constexpr const char* pluginCodeHex = "4F73746C"; // "Ostl"

TEST (PluginIdentity, ScanDescribesAnInstrumentByVorhan26)
{
    juce::String error;
    // The loader's scan result; on failure the error text goes into the test message.
    const auto description = host::PluginLoader::describe (bundleUnderTest(), error);
    ASSERT_TRUE (description.has_value()) << error;

    EXPECT_EQ (description->name, "Ostrel");
    EXPECT_EQ (description->descriptiveName, "Ostrel");
    EXPECT_EQ (description->manufacturerName, "Vorhan 26");
    EXPECT_EQ (description->version, "0.9.3");
    EXPECT_EQ (description->pluginFormatName, "VST3");
    EXPECT_EQ (description->category, "Instrument|Synth");
    EXPECT_TRUE (description->isInstrument);
    EXPECT_EQ (description->numInputChannels, 0);
    EXPECT_EQ (description->numOutputChannels, 2);
}

TEST (PluginIdentity, ExportsAnswerAsAHostExpects)
{
    const host::Vst3ModuleProbe probe (bundleUnderTest());
    ASSERT_TRUE (probe.isLoaded()) << probe.getError();

    // Each symbol is looked up by name in the loaded module; a null result means it is not
    // exported.
    for (const auto* symbol : {"GetPluginFactory", "ModuleEntry", "ModuleExit", "InitDll", "ExitDll"})
        EXPECT_NE (probe.findExport (symbol), nullptr) << symbol;

    // InitDll is called before ExitDll, and each must report success.
    EXPECT_EQ (probe.callBoolExport ("InitDll"), std::optional<bool> (true));
    EXPECT_EQ (probe.callBoolExport ("ExitDll"), std::optional<bool> (true));
}

TEST (PluginIdentity, FactoryNamesTheVendorAndOffersUnicode)
{
    const host::Vst3ModuleProbe probe (bundleUnderTest());
    const auto factory = probe.readFactory();
    ASSERT_TRUE (factory.has_value()) << probe.getError();

    EXPECT_EQ (factory->vendor, "Vorhan 26");
    EXPECT_TRUE (factory->url.isNotEmpty());
    // The e-mail must be empty, while the URL only has to be non-empty.
    EXPECT_EQ (factory->email, "");
    EXPECT_EQ (factory->flags, unicodeFactoryFlag);
}

TEST (PluginIdentity, RepeatedFactoryCallsShareOneCountedFactory)
{
    const host::Vst3ModuleProbe probe (bundleUnderTest());
    // Two acquisitions in a row must hand back the same object, not a new factory per call.
    auto* first = probe.acquireFactory();
    auto* second = probe.acquireFactory();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first, second);
    EXPECT_EQ (second->countClasses(), 2);
    // One release per acquisition, so this test leaves no reference behind.
    second->release();
    first->release();

    // After every reference is gone a new call still yields a working factory with the same classes.
    auto* again = probe.acquireFactory();
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->countClasses(), 2);
    again->release();
}

struct ExpectedClass
{
    const char* category;
    const char* idString;
    std::array<juce::uint8, 12> leadingComBytes;
};

TEST (PluginIdentity, FactoryOffersComponentThenController)
{
    // For each class, this gives the category text, the leading part of its ID string and the
    // first 12 bytes its COM ID must hold. The last 4 bytes are checked separately against the
    // plug-in code.
    const std::array<ExpectedClass, 2> expected{{
        {"Audio Module Class",
         "ABCDEF019182FAEB4D616E75",
         {0x01, 0xEF, 0xCD, 0xAB, 0x82, 0x91, 0xEB, 0xFA, 0x4D, 0x61, 0x6E, 0x75}},
        {"Component Controller Class",
         "ABCDEF011234ABCD4D616E75",
         {0x01, 0xEF, 0xCD, 0xAB, 0x34, 0x12, 0xCD, 0xAB, 0x4D, 0x61, 0x6E, 0x75}},
    }};

    const host::Vst3ModuleProbe probe (bundleUnderTest());
    const auto factory = probe.readFactory();
    ASSERT_TRUE (factory.has_value()) << probe.getError();
    // Order matters: the audio module is expected first and the controller second.
    ASSERT_EQ (factory->classes.size(), expected.size());

    for (size_t index = 0; index < expected.size(); ++index)
    {
        // Tags each failure with the class it came from.
        SCOPED_TRACE (expected[index].category);
        const auto& record = factory->classes[index];

        EXPECT_EQ (record.category, expected[index].category);
        EXPECT_EQ (record.name, "Ostrel");
        EXPECT_EQ (record.cardinality, manyInstances);
        EXPECT_EQ (record.idString, juce::String (expected[index].idString) + pluginCodeHex);
        EXPECT_TRUE (std::equal (expected[index].leadingComBytes.begin(),
                                 expected[index].leadingComBytes.end(), record.comIdBytes.begin()))
            << host::Vst3ModuleProbe::toHex (record.comIdBytes.data(), record.comIdBytes.size());
        // The last four bytes, as hex with the spaces removed, must equal the plug-in code.
        EXPECT_EQ (host::Vst3ModuleProbe::toHex (record.comIdBytes.data() + 12, 4).removeCharacters (" "),
                   pluginCodeHex);

        // The fields below are filled only when the extended class info was read, so the loop
        // stops here without it.
        ASSERT_TRUE (record.hasExtendedInfo);
        EXPECT_EQ (record.classFlags, simpleModeSupported);
        EXPECT_EQ (record.subCategories, "Instrument|Synth");
        EXPECT_EQ (record.vendor, "Vorhan 26");
        EXPECT_EQ (record.version, "0.9.3");
        // The SDK text is pinned exactly, so a build against a different SDK fails here.
        EXPECT_EQ (record.sdkVersion, "VST 3.7.2");
    }
}

} // namespace
} // namespace ostrel::test

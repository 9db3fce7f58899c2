// A project saved with the Windows module opens with the Linux one and the other way round: the state a
// host saves travels between the two builds and comes back bit for bit.

#include "WineHost.h"
#include "WrapperState.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

constexpr const char* randomSeed = "20261213";

// The Linux build of the same console host, run the same way as the Windows one.
bool runLinuxHost (const juce::StringArray& arguments, juce::String& output)
{
    juce::ChildProcess process;
    juce::StringArray command{OSTREL_LINUX_HOST_PATH};
    command.addArray (arguments);

    if (!process.start (command))
        return false;

    output = process.readAllProcessOutput();
    return process.waitForProcessToFinish (60000) && process.getExitCode() == 0;
}

void saveOnLinux (const juce::StringArray& options, const juce::File& out)
{
    juce::StringArray arguments{"state", juce::String (OSTREL_TEST_BUNDLE_PATH), "--out",
                                out.getFullPathName()};
    arguments.addArray (options);
    juce::String output;
    EXPECT_TRUE (runLinuxHost (arguments, output)) << output;
}

void saveOnWindows (const juce::StringArray& options, const juce::File& out)
{
    juce::StringArray arguments{"state", WineHost::moduleArgument(), "--out", WineHost::windowsPath (out)};
    arguments.addArray (options);
    const auto run = WineHost::run (arguments);
    EXPECT_TRUE (run.succeeded()) << run.describe();
}

juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

// The plug-in's own document inside a host state: what reaches setStateInformation.
std::unique_ptr<juce::XmlElement> documentOf (const juce::File& file)
{
    const auto state = WrapperState::fromHostState (contentOf (file));
    EXPECT_TRUE (state.has_value()) << file.getFullPathName();
    return state.has_value() ? state->document() : nullptr;
}

// "name: expected -> actual" for every attribute that differs.
juce::StringArray differences (const juce::XmlElement& expected, const juce::XmlElement& actual)
{
    juce::StringArray found;

    for (int index = 0; index < juce::jmax (expected.getNumAttributes(), actual.getNumAttributes()); ++index)
    {
        const auto name = expected.getAttributeName (index);
        const auto a = expected.getStringAttribute (name);
        const auto b = actual.getStringAttribute (name);

        if (name != actual.getAttributeName (index) || a != b)
            found.add (name + ": " + a + " -> " + actual.getAttributeName (index) + "=" + b);
    }

    return found;
}

// The documents agree attribute for attribute, and the host's whole states byte for byte.
void expectSameState (const juce::File& expected, const juce::File& actual)
{
    const auto expectedDocument = documentOf (expected);
    const auto actualDocument = documentOf (actual);
    ASSERT_NE (expectedDocument, nullptr);
    ASSERT_NE (actualDocument, nullptr);
    ASSERT_TRUE (expectedDocument->hasTagName ("ostrelParameters"));

    EXPECT_EQ (differences (*expectedDocument, *actualDocument).joinIntoString ("; "), "");
    EXPECT_TRUE (contentOf (actual) == contentOf (expected)) << "the host states differ beyond the document";
}

// A restore takes each saved value through the parameter's normalised position, so the first restore may
// move a value by an ulp or so; a restored state restores to itself. Both builds must agree on every bit:
// the same state from the same saved state, and a state saved by the one restored unchanged by the other.
TEST (WindowsState, SavedUnderWineRestoresBitExactlyOnLinuxAndBack)
{
    const juce::TemporaryFile edited (".state"), restoredOnLinux (".state"), restoredUnderWine (".state"),
        backUnderWine (".state"), backOnLinux (".state");

    saveOnWindows ({"--randomise", randomSeed}, edited.getFile());
    saveOnLinux ({"--state", edited.getFile().getFullPathName()}, restoredOnLinux.getFile());
    saveOnWindows ({"--state", WineHost::windowsPath (edited.getFile())}, restoredUnderWine.getFile());
    expectSameState (restoredUnderWine.getFile(), restoredOnLinux.getFile());

    saveOnWindows ({"--state", WineHost::windowsPath (restoredOnLinux.getFile())}, backUnderWine.getFile());
    expectSameState (restoredOnLinux.getFile(), backUnderWine.getFile());

    saveOnLinux ({"--state", restoredUnderWine.getFile().getFullPathName()}, backOnLinux.getFile());
    expectSameState (restoredUnderWine.getFile(), backOnLinux.getFile());
}

TEST (WindowsState, SavedOnLinuxRestoresBitExactlyUnderWineAndBack)
{
    const juce::TemporaryFile edited (".state"), restoredUnderWine (".state"), restoredOnLinux (".state"),
        backOnLinux (".state");

    saveOnLinux ({"--randomise", randomSeed}, edited.getFile());
    saveOnWindows ({"--state", WineHost::windowsPath (edited.getFile())}, restoredUnderWine.getFile());
    saveOnLinux ({"--state", edited.getFile().getFullPathName()}, restoredOnLinux.getFile());
    expectSameState (restoredOnLinux.getFile(), restoredUnderWine.getFile());

    saveOnLinux ({"--state", restoredUnderWine.getFile().getFullPathName()}, backOnLinux.getFile());
    expectSameState (restoredUnderWine.getFile(), backOnLinux.getFile());
}

TEST (WindowsState, BothBuildsMoveParametersAlikeFromOneSeed)
{
    const juce::TemporaryFile linuxSaved (".state"), windowsSaved (".state");

    saveOnLinux ({"--randomise", randomSeed}, linuxSaved.getFile());
    saveOnWindows ({"--randomise", randomSeed}, windowsSaved.getFile());
    expectSameState (linuxSaved.getFile(), windowsSaved.getFile());
}

} // namespace
} // namespace ostrel::test

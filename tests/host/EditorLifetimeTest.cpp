// The editor's life in a host: opened and closed as often as the musician likes, and closed whatever it
// has open at that moment (a slot's call-out, the assignment menu, the about box). The module carries its
// own copy of the framework, whose assertions are logged to the process's standard error: any line there
// is a fault found by the framework itself. A window the editor opened must go with it, since nothing of
// the editor is left to close it later (and the module may be unloaded under it). Under the sanitiser
// build, closing with a window open also proves that nothing touches the freed panels.

#include "Desktop.h"
#include "EditorOnScreen.h"
#include "HostTestSupport.h"
#include "SlotSources.h"
#include "StderrCapture.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

constexpr int openings = 3;
constexpr int windowOpenMilliseconds = 1000;
// Long enough for what the framework finishes asynchronously: modal callbacks, deletions, repaints.
constexpr int afterCloseMilliseconds = 300;
constexpr int assertionLinesShown = 10;

juce::String firstLines (const juce::StringArray& lines)
{
    juce::StringArray shown (lines);
    shown.removeRange (assertionLinesShown, shown.size());
    return juce::String (lines.size()) + " lines, the first:\n" + shown.joinIntoString ("\n");
}

TEST (EditorLifetime, OpeningAndClosingThreeTimesLogsNoFrameworkAssertion)
{
    OSTREL_SKIP_WITHOUT_EDITOR_SCREEN();
    auto instance = loadOstrel();
    ASSERT_NE (instance, nullptr);

    const StderrCapture capture;

    for (int opening = 0; opening < openings; ++opening)
    {
        const EditorOnScreen editor (*instance);
        ASSERT_TRUE (editor.isOpen());
    }

    host::MessageLoop::runFor (afterCloseMilliseconds);
    const auto assertions = capture.assertionLines();
    EXPECT_TRUE (assertions.isEmpty()) << firstLines (assertions);
}

struct WindowOpener
{
    const char* opens;
    juce::Point<float> gridPoint; // where the click lands, in design-grid units
    desktop::Button button;
    bool needsALoadedSlot;
};

// Grid points: the filter panel sits at x 672, the information panel at x 1376 of the upper row.
const WindowOpener openers[]{
    // The dot of the filter drive's first slot (its 12-unit square at 164, 160 of the panel) opens the
    // slot's call-out once the slot has a source.
    {"call-out", {672.0f + 164.0f + 6.0f, 160.0f + 6.0f}, desktop::Button::left, true},
    // A right click on the drive knob (64 units square at 144, 96) opens its assignment menu.
    {"menu", {672.0f + 176.0f, 128.0f}, desktop::Button::right, false},
    // The information button (20 units square at 156, 156) opens the about box.
    {"about-box", {1376.0f + 166.0f, 166.0f}, desktop::Button::left, false},
};

void PrintTo (const WindowOpener& opener, std::ostream* out)
{
    *out << "the " << opener.opens;
}

class EditorClosedWithAWindowOpen : public testing::TestWithParam<WindowOpener>
{
};

TEST_P (EditorClosedWithAWindowOpen, LeavesNoWindowAndLogsNoFrameworkAssertion)
{
    OSTREL_SKIP_WITHOUT_EDITOR_SCREEN();
    const auto& opener = GetParam();
    auto instance = loadOstrel();
    ASSERT_NE (instance, nullptr);

    if (opener.needsALoadedSlot)
        host::ParameterIds::find (*instance, "163")
            ->setValueNotifyingHost (slotSource::normalised (slotSource::controller1));

    const auto beforeTheEditor = desktop::showingWindows();
    const StderrCapture capture;

    {
        const EditorOnScreen editor (*instance);
        ASSERT_TRUE (editor.isOpen());
        const auto withTheEditor = desktop::showingWindows();

        desktop::click (editor.screenPointOfGrid (opener.gridPoint), opener.button);
        const bool opened = host::MessageLoop::runUntil (
            [&] { return !desktop::windowsAddedTo (withTheEditor, desktop::showingWindows()).empty(); },
            windowOpenMilliseconds);
        EXPECT_TRUE (opened) << "the click opened no " << opener.opens;
    }

    host::MessageLoop::runFor (afterCloseMilliseconds);
    EXPECT_TRUE (desktop::windowsAddedTo (beforeTheEditor, desktop::showingWindows()).empty())
        << "a window stayed on screen after the editor closed with its " << opener.opens << " open";

    instance.reset();
    host::MessageLoop::runFor (afterCloseMilliseconds);
    const auto assertions = capture.assertionLines();
    EXPECT_TRUE (assertions.isEmpty()) << firstLines (assertions);
}

INSTANTIATE_TEST_SUITE_P (Windows, EditorClosedWithAWindowOpen, testing::ValuesIn (openers),
                          [] (const testing::TestParamInfo<WindowOpener>& info)
                          {
                              auto name = std::string (info.param.opens);
                              name.erase (std::remove (name.begin(), name.end(), '-'), name.end());
                              return name;
                          });

} // namespace
} // namespace ostrel::test

// The Windows module's editor opens in a window of its own under Wine, at the editor's fixed size.

#include "WineHost.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

TEST (WindowsEditor, OpensAtTheFixedWindowSize)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no X display for Wine's windows";

    const auto run = WineHost::run ({"editor", WineHost::moduleArgument()});
    ASSERT_TRUE (run.succeeded()) << run.describe();
    EXPECT_TRUE (
        juce::StringArray::fromLines (run.output).contains ("editor: 1379 x 323, on the desktop yes"))
        << run.output;
}

} // namespace
} // namespace ostrel::test

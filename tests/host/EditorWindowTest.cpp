#include "HostTestSupport.h"
#include "MessageLoop.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

// Creates the editor as a DAW does, through the VST3 view, which needs a display (Xvfb in CI).
TEST (EditorWindow, ViewHasTheFixedWindowSize)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no X display";

    auto instance = loadOstrel();
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    host::MessageLoop::runFor (100);

    EXPECT_EQ (editor->getWidth(), 1379);
    EXPECT_EQ (editor->getHeight(), 323);

    editor.reset();
    host::MessageLoop::runFor (50);
}

} // namespace
} // namespace ostrel::test

// Hosting needs JUCE's message manager on the thread that runs the tests, as a DAW's UI thread would.
// Each test process gets a display of its own, before anything connects to one, so tests that show
// the editor and drive the pointer can run side by side without seeing each other's windows.

#include "Desktop.h"

#if JUCE_LINUX
#include "WindowManagerAtoms.h"
#endif

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    if (!testing::GTEST_FLAG (list_tests))
    {
        ostrel::test::desktop::startPrivateDisplay();
#if JUCE_LINUX
        ostrel::test::internWindowManagerAtoms();
#endif
    }

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}

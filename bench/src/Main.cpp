// ostrel-bench: CPU cost of Ostrel against a packaged LV2 synthesiser, rendered side by side, and the
// cost of Ostrel's editor.

#include "BenchOptions.h"
#include "BenchSuite.h"
#include "EditorBench.h"
#include "WindowManagerAtoms.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main (int argc, char* argv[])
{
    using namespace ostrel::bench;

    juce::StringArray arguments;

    for (int index = 1; index < argc; ++index)
        arguments.add (juce::String::fromUTF8 (argv[index]));

    juce::String error;
    auto options = BenchOptions::parse (arguments, error);

    if (!options.has_value())
    {
        std::cerr << "ostrel-bench: " << error << "\n" << BenchOptions::usage();
        return 2;
    }

    // A display without a window manager lacks the atoms the framework looks up for its windows.
    ostrel::test::internWindowManagerAtoms();

    // Hosting needs a message manager, and the editor's measurements a desktop.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    if (options->measureRenders)
    {
        BenchSuite suite (*options, std::cout);

        if (const int result = suite.run(); result != 0)
            return result;
    }

    if (options->measureEditor)
    {
        EditorBench editor (*options, std::cout);
        editor.run();
    }

    return 0;
}

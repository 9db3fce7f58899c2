// ostrel-bench: CPU cost of Ostrel against a packaged LV2 synthesiser, rendered side by side.

#include "BenchOptions.h"
#include "BenchSuite.h"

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

    // Hosting needs a message manager; nothing here opens a window.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    BenchSuite suite (std::move (*options), std::cout);
    return suite.run();
}

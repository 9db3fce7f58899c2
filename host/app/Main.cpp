// ostrel-host: a console VST3 host for checking and rendering the plug-in without a DAW.

#include "CommandLine.h"
#include "InfoCommand.h"
#include "RenderCommand.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main (int argc, char* argv[])
{
    using namespace ostrel::host;

    juce::StringArray arguments;

    for (int index = 1; index < argc; ++index)
        arguments.add (juce::String::fromUTF8 (argv[index]));

    juce::String error;
    const auto commandLine = CommandLine::parse (arguments, error);

    if (!commandLine.has_value())
    {
        std::cerr << "ostrel-host: " << error << "\n" << CommandLine::usage();
        return 2;
    }

    // Hosting needs a message manager; nothing here opens a window, so no display is required.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    return commandLine->command == "info" ? InfoCommand::run (*commandLine)
                                          : RenderCommand::run (*commandLine);
}

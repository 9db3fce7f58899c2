// ostrel-host: a console VST3 host for checking and rendering the plug-in without a DAW.

#include "CommandLine.h"
#include "EditorCommand.h"
#include "InfoCommand.h"
#include "RenderCommand.h"
#include "StateCommand.h"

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

    // Hosting needs a message manager; only the editor command opens a window and needs a display.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    if (commandLine->command == "info")
        return InfoCommand::run (*commandLine);

    if (commandLine->command == "state")
        return StateCommand::run (*commandLine);

    if (commandLine->command == "editor")
        return EditorCommand::run (*commandLine);

    return RenderCommand::run (*commandLine);
}

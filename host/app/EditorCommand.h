#pragma once

// "ostrel-host editor <bundle>": opens the plug-in's editor in a window of its own, as a DAW does, and
// prints the size the plug-in gave it. Needs a display.

#include "CommandLine.h"

namespace ostrel::host
{

class EditorCommand
{
public:
    static int run (const CommandLine& commandLine);
};

} // namespace ostrel::host

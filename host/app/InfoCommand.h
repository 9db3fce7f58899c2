#pragma once

// "ostrel-host info <bundle>": prints what a host sees of the plug-in.

#include "CommandLine.h"

namespace ostrel::host
{

class InfoCommand
{
public:
    static int run (const CommandLine& commandLine);
};

} // namespace ostrel::host

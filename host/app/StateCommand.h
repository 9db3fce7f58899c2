#pragma once

// "ostrel-host state <bundle> --out saved.state ...": saves the plug-in's state as a host would, after
// restoring a saved one and moving parameters at random when asked, so states can be compared across
// builds.

#include "CommandLine.h"

namespace ostrel::host
{

class StateCommand
{
public:
    static int run (const CommandLine& commandLine);
};

} // namespace ostrel::host

#pragma once

// "ostrel-host render <bundle> --out file.wav ...": plays a MIDI file or the built-in phrase through the
// plug-in and writes a 24-bit stereo WAV.

#include "CommandLine.h"

namespace ostrel::host
{

class RenderCommand
{
public:
    static int run (const CommandLine& commandLine);
};

} // namespace ostrel::host

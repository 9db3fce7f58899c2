#pragma once

#include "StateAttributes.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel
{

// The common face of the fifteen parameter groups. The processor calls these three
// operations on each group directly; voices and panels read a group's typed pointers.
class Parameters
{
public:
    virtual ~Parameters() {}

    // Hands every parameter of the group to the processor, in ID order.
    virtual void addToProcessor (juce::AudioProcessor& processor) = 0;

    // Writes one attribute of the saved element per parameter, named by the parameter's ID.
    virtual void saveToXml (StateAttributes& xml) const = 0;

    // Reads the attributes back; a missing or unreadable one takes the group's fallback.
    virtual void loadFromXml (const StateAttributes& xml) = 0;
};

} // namespace ostrel

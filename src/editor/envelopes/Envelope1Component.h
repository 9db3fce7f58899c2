#pragma once

#include "editor/envelopes/EnvelopePage.h"

namespace ostrel
{

class Envelope1Parameters;

/** The page of the output envelope, which shapes every voice's amplitude. */
class Envelope1Component : public EnvelopePage
{
public:
    Envelope1Component (OstrelAudioProcessor& processor, Envelope1Parameters& parameters);
    ~Envelope1Component() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Envelope1Component)
};

} // namespace ostrel

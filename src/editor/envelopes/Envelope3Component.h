#pragma once

#include "editor/envelopes/EnvelopePage.h"

namespace ostrel
{

class Envelope3Parameters;

/** The page of envelope 3, a modulation source. */
class Envelope3Component : public EnvelopePage
{
public:
    Envelope3Component (OstrelAudioProcessor& processor, Envelope3Parameters& parameters);
    ~Envelope3Component() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Envelope3Component)
};

} // namespace ostrel

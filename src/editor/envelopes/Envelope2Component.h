#pragma once

#include "editor/envelopes/EnvelopePage.h"

namespace ostrel
{

class Envelope2Parameters;

/** The page of envelope 2, a modulation source. */
class Envelope2Component : public EnvelopePage
{
public:
    Envelope2Component (OstrelAudioProcessor& processor, Envelope2Parameters& parameters);
    ~Envelope2Component() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Envelope2Component)
};

} // namespace ostrel

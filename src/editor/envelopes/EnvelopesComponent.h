#pragma once

// The envelope section of the lower row: the pages of envelopes 1 to 3, one shown at a time,
// with arrows between neighbours. The page shown is stored in the processor as section 2.

#include "editor/kit/PageContainer.h"

namespace ostrel
{

class Envelope1Parameters;
class Envelope2Parameters;
class Envelope3Parameters;

class EnvelopesComponent : public PageContainer
{
public:
    EnvelopesComponent (OstrelAudioProcessor& processor, Envelope1Parameters& envelope1Parameters,
                        Envelope2Parameters& envelope2Parameters, Envelope3Parameters& envelope3Parameters);
    ~EnvelopesComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopesComponent)
};

} // namespace ostrel

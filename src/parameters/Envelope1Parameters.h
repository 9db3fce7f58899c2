#pragma once

#include "EnvelopeParameters.h"

namespace ostrel
{

// Envelope 1: IDs "204" to "243". It shapes every voice's amplitude.
class Envelope1Parameters : public EnvelopeParameters
{
public:
    explicit Envelope1Parameters (const ChoiceLists& choiceLists)
        : EnvelopeParameters (choiceLists, 0)
    {
    }
};

} // namespace ostrel

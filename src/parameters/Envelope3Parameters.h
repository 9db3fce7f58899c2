/*
 * Binds Envelope 3 to the envelope layout that all three envelopes share.
 */
#pragma once

#include "EnvelopeParameters.h"

namespace ostrel
{

// Envelope 3: IDs "284" to "323".
class Envelope3Parameters : public EnvelopeParameters
{
public:
    // Index 2 selects the third envelope's catalogue layout.
    explicit Envelope3Parameters (const ChoiceLists& choiceLists)
        : EnvelopeParameters (choiceLists, 2)
    {
    }
};

} // namespace ostrel

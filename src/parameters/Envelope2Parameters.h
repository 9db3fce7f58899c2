/*
 * Binds Envelope 2 to the envelope layout that all three envelopes share.
 */
#pragma once

#include "EnvelopeParameters.h"

namespace ostrel
{

// Envelope 2: IDs "244" to "283".
class Envelope2Parameters : public EnvelopeParameters
{
public:
    // Index 1 selects the second envelope's catalogue layout.
    explicit Envelope2Parameters (const ChoiceLists& choiceLists)
        : EnvelopeParameters (choiceLists, 1)
    {
    }
};

} // namespace ostrel

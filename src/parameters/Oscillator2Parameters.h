/*
 * Binds oscillator 2 to the layout that oscillators 1 and 2 share.
 */
#pragma once

#include "MainOscillatorParameters.h"

namespace ostrel
{

// Oscillator 2: IDs "46" to "91".
class Oscillator2Parameters : public MainOscillatorParameters
{
public:
    // Index 1 selects the second main oscillator's catalogue layout.
    explicit Oscillator2Parameters (const ChoiceLists& choiceLists)
        : MainOscillatorParameters (choiceLists, 1)
    {
    }
};

} // namespace ostrel

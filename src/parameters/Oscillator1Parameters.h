/*
 * Binds oscillator 1 to the layout that oscillators 1 and 2 share.
 */
#pragma once

#include "MainOscillatorParameters.h"

namespace ostrel
{

// Oscillator 1: IDs "0" to "45".
class Oscillator1Parameters : public MainOscillatorParameters
{
public:
    // Index 0 selects the first main oscillator's catalogue layout.
    explicit Oscillator1Parameters (const ChoiceLists& choiceLists)
        : MainOscillatorParameters (choiceLists, 0)
    {
    }
};

} // namespace ostrel

#pragma once

#include "ParameterRow.h"

namespace ostrel::catalogue
{

// The whole catalogue of 402 parameters, family by family, in ID order. Each function
// returns one group's layout; the numbered families take the zero-based instance index.
GroupLayout mainOscillator (int index); // oscillators 1 and 2
GroupLayout oscillator3();
GroupLayout oscillator4();
GroupLayout filter();
GroupLayout output();
GroupLayout controller();
GroupLayout glide();
GroupLayout voicing();
GroupLayout envelope (int index);
GroupLayout lfo (int index);

} // namespace ostrel::catalogue

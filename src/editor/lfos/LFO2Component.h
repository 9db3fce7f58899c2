#pragma once

#include "editor/lfos/LFOPage.h"

namespace ostrel
{

class LFO2Parameters;

/** The page of LFO 2. */
class LFO2Component : public LFOPage
{
public:
    LFO2Component (OstrelAudioProcessor& processor, LFO2Parameters& parameters);
};

} // namespace ostrel

#pragma once

#include "editor/lfos/LFOPage.h"

namespace ostrel
{

class LFO3Parameters;

/** The page of LFO 3. */
class LFO3Component : public LFOPage
{
public:
    LFO3Component (OstrelAudioProcessor& processor, LFO3Parameters& parameters);
};

} // namespace ostrel

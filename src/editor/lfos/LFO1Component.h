#pragma once

#include "editor/lfos/LFOPage.h"

namespace ostrel
{

class LFO1Parameters;

/** The page of LFO 1. */
class LFO1Component : public LFOPage
{
public:
    LFO1Component (OstrelAudioProcessor& processor, LFO1Parameters& parameters);
};

} // namespace ostrel

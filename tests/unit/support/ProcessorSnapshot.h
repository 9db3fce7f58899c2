#pragma once

#include "processor/OstrelAudioProcessor.h"

#include <array>
#include <vector>

namespace ostrel::test
{

// Everything a state restore may change: every parameter's normalised value, the four
// page indices and the eleven reload flags.
struct ProcessorSnapshot
{
    explicit ProcessorSnapshot (OstrelAudioProcessor& p)
        : pages{p.oscillatorPage, p.controllerPage, p.envelopePage, p.lfoPage}
    {
        for (auto* parameter : p.getParameters())
            values.push_back (parameter->getValue());

        for (auto* flag : reloadFlags (p))
            flags.push_back (*flag);
    }

    static std::array<int*, 11> reloadFlags (OstrelAudioProcessor& p)
    {
        return {&p.oscillator1NeedsReload, &p.oscillator2NeedsReload, &p.oscillator3NeedsReload,
                &p.oscillator4NeedsReload, &p.filterNeedsReload,      &p.envelope1NeedsReload,
                &p.envelope2NeedsReload,   &p.envelope3NeedsReload,   &p.lfo1NeedsReload,
                &p.lfo2NeedsReload,        &p.lfo3NeedsReload};
    }

    bool operator== (const ProcessorSnapshot& other) const
    {
        return values == other.values && pages == other.pages && flags == other.flags;
    }

    std::vector<float> values;
    std::array<int, 4> pages;
    std::vector<int> flags;
};

// A parameter's value in its own terms: 0 or 1, a choice index, an int or a float.
inline float plainValue (const juce::AudioProcessorParameter* p)
{
    if (auto* b = dynamic_cast<const juce::AudioParameterBool*> (p))
        return b->get() ? 1.0f : 0.0f;
    if (auto* c = dynamic_cast<const juce::AudioParameterChoice*> (p))
        return (float) c->getIndex();
    if (auto* i = dynamic_cast<const juce::AudioParameterInt*> (p))
        return (float) i->get();
    return dynamic_cast<const juce::AudioParameterFloat*> (p)->get();
}

// Moves every parameter somewhere away from its default, reproducibly.
inline void scrambleParameters (OstrelAudioProcessor& p, juce::int64 seed)
{
    juce::Random random (seed);

    for (auto* parameter : p.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());
}

inline juce::MemoryBlock blockFor (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

inline void restore (OstrelAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

} // namespace ostrel::test

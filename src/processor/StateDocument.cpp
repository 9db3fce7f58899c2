#include "StateDocument.h"

#include "OstrelAudioProcessor.h"
#include "parameters/AttributeReader.h"

namespace ostrel
{
namespace
{
const juce::Identifier oscillatorPageAttribute ("oscillator");
const juce::Identifier controllerPageAttribute ("controller");
const juce::Identifier envelopePageAttribute ("envelope");
const juce::Identifier lfoPageAttribute ("lfo");

constexpr size_t numGroups = 15;

// The groups in the order they are saved and loaded; const for a save, mutable for a load.
template <typename Processor>
auto groupsInOrder (Processor& p)
{
    using Group = std::conditional_t<std::is_const_v<Processor>, const Parameters*, Parameters*>;

    return std::array<Group, numGroups>{
        &p.oscillator1Parameters, &p.oscillator2Parameters, &p.oscillator3Parameters,
        &p.oscillator4Parameters, &p.filterParameters,      &p.outputParameters,
        &p.controllerParameters,  &p.glideParameters,       &p.voicingParameters,
        &p.envelope1Parameters,   &p.envelope2Parameters,   &p.envelope3Parameters,
        &p.lfo1Parameters,        &p.lfo2Parameters,        &p.lfo3Parameters};
}
} // namespace

const juce::Identifier StateDocument::rootTag ("ostrelParameters");

void StateDocument::save (const OstrelAudioProcessor& processor, juce::MemoryBlock& destData)
{
    juce::XmlElement xml (rootTag);

    for (auto* group : groupsInOrder (processor))
        group->saveToXml (xml);

    xml.setAttribute (oscillatorPageAttribute, processor.oscillatorPage);
    xml.setAttribute (controllerPageAttribute, processor.controllerPage);
    xml.setAttribute (envelopePageAttribute, processor.envelopePage);
    xml.setAttribute (lfoPageAttribute, processor.lfoPage);

    juce::AudioProcessor::copyXmlToBinary (xml, destData);
}

void StateDocument::restore (OstrelAudioProcessor& processor, const void* data, int sizeInBytes)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || !xml->hasTagName (rootTag.toString()))
        return;

    for (auto* flag :
         {&processor.oscillator1NeedsReload, &processor.oscillator2NeedsReload,
          &processor.oscillator3NeedsReload, &processor.oscillator4NeedsReload, &processor.filterNeedsReload,
          &processor.envelope1NeedsReload, &processor.envelope2NeedsReload, &processor.envelope3NeedsReload,
          &processor.lfo1NeedsReload, &processor.lfo2NeedsReload, &processor.lfo3NeedsReload})
        *flag = 1;

    for (auto* group : groupsInOrder (processor))
        group->loadFromXml (*xml);

    // Stored as they are: the page containers decide what a page number means.
    processor.oscillatorPage = attributes::readInt (*xml, oscillatorPageAttribute, 0);
    processor.controllerPage = attributes::readInt (*xml, controllerPageAttribute, 0);
    processor.envelopePage = attributes::readInt (*xml, envelopePageAttribute, 0);
    processor.lfoPage = attributes::readInt (*xml, lfoPageAttribute, 0);
}

} // namespace ostrel

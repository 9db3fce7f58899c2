#include "StateDocument.h"

#include "OstrelAudioProcessor.h"
#include "StateBlock.h"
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
constexpr int headerSize = 8;           // magic number and text length, ahead of the XML text
constexpr int deepestNestingRead = 256; // our document has no children at all

// The framework's XML parser descends one level of recursion per nested element, so a few
// hundred kilobytes of "<a><a><a>..." would exhaust the stack and take the host down with it.
// Counts element nesting in the text the parser would see, generously: any '<' that opens
// something other than a closing tag, a declaration or a comment counts one level.
bool nestsTooDeeply (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= headerSize)
        return false;

    const auto* bytes = static_cast<const char*> (data);
    const auto textLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    const auto end = bytes + headerSize + juce::jlimit (0, sizeInBytes - headerSize, textLength);
    int depth = 0;

    for (auto* c = bytes + headerSize; c < end; ++c)
    {
        if (*c == '/' && c + 1 < end && c[1] == '>')
            depth = std::max (0, depth - 1);
        else if (*c == '<' && c + 1 < end)
        {
            if (c[1] == '/')
                depth = std::max (0, depth - 1);
            else if (c[1] != '?' && c[1] != '!' && ++depth > deepestNestingRead)
                return true;
        }
    }

    return false;
}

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
    StateAttributes xml;

    for (auto* group : groupsInOrder (processor))
        group->saveToXml (xml);

    xml.set (oscillatorPageAttribute, processor.oscillatorPage);
    xml.set (controllerPageAttribute, processor.controllerPage);
    xml.set (envelopePageAttribute, processor.envelopePage);
    xml.set (lfoPageAttribute, processor.lfoPage);

    StateBlock::write (rootTag, xml, destData);
}

void StateDocument::restore (OstrelAudioProcessor& processor, const void* data, int sizeInBytes)
{
    if (nestsTooDeeply (data, sizeInBytes))
        return;

    juce::String tag;
    StateAttributes document;

    // The tag matches letter case aside.
    if (!StateBlock::read (data, sizeInBytes, tag, document) || !tag.equalsIgnoreCase (rootTag.toString()))
        return;

    for (auto* flag :
         {&processor.oscillator1NeedsReload, &processor.oscillator2NeedsReload,
          &processor.oscillator3NeedsReload, &processor.oscillator4NeedsReload, &processor.filterNeedsReload,
          &processor.envelope1NeedsReload, &processor.envelope2NeedsReload, &processor.envelope3NeedsReload,
          &processor.lfo1NeedsReload, &processor.lfo2NeedsReload, &processor.lfo3NeedsReload})
        *flag = 1;

    for (auto* group : groupsInOrder (processor))
        group->loadFromXml (document);

    // Stored as they are: the page containers decide what a page number means.
    processor.oscillatorPage = attributes::readInt (document, oscillatorPageAttribute, 0);
    processor.controllerPage = attributes::readInt (document, controllerPageAttribute, 0);
    processor.envelopePage = attributes::readInt (document, envelopePageAttribute, 0);
    processor.lfoPage = attributes::readInt (document, lfoPageAttribute, 0);
}

} // namespace ostrel

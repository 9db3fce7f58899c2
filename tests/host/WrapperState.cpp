/*
 * Splits the state a host saved for the plug-in into the plug-in's own block and the trailer the
 * wrapper appended, and can put a host state back together from those parts. fromHostState reads
 * the JUCE binary XML, base64-decodes the component element's text, and looks for the marker at
 * the very end of that stream. Without the marker, the whole stream becomes the plug-in block and
 * the trailer stays empty. toHostState takes the original host state as its template and replaces
 * only the component element's text, so every other element is carried over unchanged.
 */
#include "WrapperState.h"

namespace ostrel::test
{

namespace
{
constexpr const char* hostStateTag = "VST3PluginState";
constexpr const char* componentTag = "IComponent";
constexpr const char* privateMarker = "JUCEPrivateData";
constexpr size_t sizeFieldBytes = sizeof (juce::uint64);

// Gives nullopt when the bytes are not binary XML, when the root tag differs, when there is no
// component child, or when its text is not valid base64.
std::optional<juce::MemoryBlock> componentStream (const juce::MemoryBlock& hostState)
{
    const auto head = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());

    if (head == nullptr || !head->hasTagName (hostStateTag))
        return std::nullopt;

    auto* component = head->getChildByName (componentTag);
    juce::MemoryBlock stream;

    if (component == nullptr || !stream.fromBase64Encoding (component->getAllSubText()))
        return std::nullopt;

    return stream;
}
} // namespace

std::optional<WrapperState> WrapperState::fromHostState (const juce::MemoryBlock& hostState)
{
    const auto stream = componentStream (hostState);

    if (!stream.has_value())
        return std::nullopt;

    const auto* bytes = static_cast<const char*> (stream->getData());
    const auto size = stream->getSize();
    const auto markerSize = std::strlen (privateMarker);
    WrapperState result;

    // The marker takes 15 bytes and each of the two size fields takes 8, so a stream shorter than
    // 31 bytes can't carry a private record. Such a stream, or one whose last 15 bytes differ from
    // the marker, is passed through whole as the plug-in block.
    const auto hasMarker = size >= markerSize + 2 * sizeFieldBytes
                           && std::memcmp (bytes + size - markerSize, privateMarker, markerSize) == 0;

    if (!hasMarker)
    {
        result.pluginBlock = *stream;
        return result;
    }

    // ... [8 zero bytes] [private record] [record size, 8 bytes] "JUCEPrivateData"
    const auto privateSize =
        (size_t) juce::ByteOrder::littleEndianInt64 (bytes + size - markerSize - sizeFieldBytes);
    // Example: if the size field says 40, the trailer is 8 + 40 + 8 + 15 = 71 bytes, so a 200-byte
    // stream leaves a plug-in block of 129 bytes.
    const auto trailerSize = sizeFieldBytes + privateSize + sizeFieldBytes + markerSize;

    // A recorded size that doesn't fit inside the stream makes the whole state unreadable, rather
    // than cutting a negative plug-in size.
    if (trailerSize > size)
        return std::nullopt;

    const auto pluginSize = size - trailerSize;
    result.pluginBlock.replaceAll (bytes, pluginSize);
    // The trailer keeps the leading zero field, the record, its size and the marker byte for byte,
    // so toHostState can append it back as it was.
    result.trailer.replaceAll (bytes + pluginSize, trailerSize);
    // The record starts after the leading 8-byte field.
    result.privateData = juce::ValueTree::readFromData (bytes + pluginSize + sizeFieldBytes, privateSize);
    return result;
}

juce::MemoryBlock WrapperState::toHostState (const juce::MemoryBlock& originalHostState) const
{
    auto head = juce::AudioProcessor::getXmlFromBinary (originalHostState.getData(),
                                                        (int) originalHostState.getSize());
    jassert (head != nullptr);

    // The new stream is the current pluginBlock followed by the unchanged trailer, so the plug-in
    // block can be edited while the wrapper's record is left exactly as it was.
    juce::MemoryBlock stream (pluginBlock);
    stream.append (trailer.getData(), trailer.getSize());

    auto* component = head->getChildByName (componentTag);
    // The old base64 text is removed first, so the element ends up with just the new encoding.
    component->deleteAllChildElements();
    component->addTextElement (stream.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*head, result);
    return result;
}

std::unique_ptr<juce::XmlElement> WrapperState::document() const
{
    // Returns null when the plug-in block is not in JUCE's binary XML form.
    return juce::AudioProcessor::getXmlFromBinary (pluginBlock.getData(), (int) pluginBlock.getSize());
}

} // namespace ostrel::test

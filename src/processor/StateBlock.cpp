#include "StateBlock.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel
{

namespace
{
constexpr int magicNumber = 0x21324356;
constexpr int headerSize = 8;
const char* const declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The characters the framework's parser takes into a tag or attribute name.
bool isNameCharacter (juce::juce_wchar c) noexcept
{
    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
}

bool isAsciiName (juce::String::CharPointerType start, juce::String::CharPointerType end) noexcept
{
    for (auto c = start; c != end; ++c)
        if (*c > 127)
            return false;
    return start != end;
}

juce::String::CharPointerType endOfName (juce::String::CharPointerType p) noexcept
{
    while (isNameCharacter (*p))
        ++p;
    return p;
}

// The one-line document of an element with plain attributes, as this program writes it: an optional
// declaration, then "<tag", attributes name="text" with no '&' or '<' in the text, and "/>". Anything
// else is left to the framework's parser. Nothing after the element is read, as by that parser.
bool readPlainElement (const juce::String& text, juce::String& tag, StateAttributes& attributes)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    if (juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII ("<?xml"), 5) == 0)
    {
        const auto declarationEnd = juce::CharacterFunctions::find (p, juce::CharPointer_ASCII ("?>"));
        if (declarationEnd.isEmpty())
            return false;
        p = (declarationEnd + 2).findEndOfWhitespace();
    }

    if (*p != '<')
        return false;
    const auto tagStart = ++p;
    p = endOfName (p);
    if (!isAsciiName (tagStart, p))
        return false;
    tag = juce::String (tagStart, p);

    for (;;)
    {
        p = p.findEndOfWhitespace();
        if (*p == '/' && p[1] == '>')
            return true;

        const auto nameStart = p;
        p = endOfName (p);
        if (!isAsciiName (nameStart, p) || *p != '=' || p[1] != '"')
            return false;
        const auto nameEnd = p;
        p += 2;
        const auto valueStart = p;
        while (*p != '"' && *p != '&' && *p != '<' && *p != 0)
            ++p;
        if (*p != '"')
            return false;
        attributes.add (juce::Identifier (juce::String (nameStart, nameEnd)), juce::String (valueStart, p));
        ++p;
    }
}
} // namespace

void StateBlock::write (const juce::Identifier& tag, const StateAttributes& attributes,
                        juce::MemoryBlock& destData)
{
    {
        // The texts are numbers, which need no escaping.
        juce::MemoryOutputStream out (destData, false);
        out.writeInt (magicNumber);
        out.writeInt (0);
        out << declaration << " <" << tag;
        for (int i = 0; i < attributes.size(); ++i)
            out << " " << attributes.getName (i) << "=\"" << attributes.getText (i) << "\"";
        out << "/>";
        out.writeByte (0);
    }

    // The text's length, between the header and the closing zero byte.
    static_cast<juce::uint32*> (destData.getData())[1] =
        juce::ByteOrder::swapIfBigEndian ((juce::uint32) destData.getSize() - headerSize - 1);
}

bool StateBlock::read (const void* data, int sizeInBytes, juce::String& tag, StateAttributes& attributes)
{
    if (sizeInBytes <= headerSize || (int) juce::ByteOrder::littleEndianInt (data) != magicNumber)
        return false;

    const auto textLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (textLength <= 0)
        return false;

    // The text as the framework takes it: at most the bytes that follow the header.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (data) + headerSize,
                                              juce::jmin (sizeInBytes - headerSize, textLength));
    if (readPlainElement (text, tag, attributes))
        return true;

    attributes = {};
    const auto xml = juce::parseXML (text);
    if (xml == nullptr)
        return false;

    tag = xml->getTagName();
    for (int i = 0; i < xml->getNumAttributes(); ++i)
        attributes.add (juce::Identifier (xml->getAttributeName (i)), xml->getAttributeValue (i));
    return true;
}

} // namespace ostrel

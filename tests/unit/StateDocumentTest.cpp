/*
 * Tests the processor's saved-state block: an 8-byte header of magic number and text length, then
 * one line of UTF-8 XML ending in a null byte. The tests cover attribute order, the text form of
 * each parameter kind, exact round trips and fallbacks for missing or non-finite attributes. They
 * also cover truncation and clamping of present attributes, rejection of foreign or malformed
 * blocks, and byte equality with stored reference files. Each test gets a fresh fixture holding a
 * processor and a quiet logger. moveOffFallbacks runs first wherever a test must tell a restore
 * that was ignored or fell back apart from one that loaded.
 */
#include "processor/OstrelAudioProcessor.h"
#include "support/ProcessorSnapshot.h"
#include "support/QuietLogger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ostrel
{
namespace
{
using test::blockFor;
using test::ProcessorSnapshot;
using test::restore;

// The header is four bytes of magic number followed by a four-byte text length.
constexpr int headerSize = 8;

class StateDocumentTest : public ::testing::Test
{
protected:
    test::QuietLogger quiet;
    OstrelAudioProcessor processor;

    juce::MemoryBlock save() const
    {
        juce::MemoryBlock block;
        // The cast is needed because getStateInformation is not const, while save is called from
        // const helpers.
        const_cast<OstrelAudioProcessor&> (processor).getStateInformation (block);
        return block;
    }

    std::unique_ptr<juce::XmlElement> savedXml() const
    {
        const auto block = save();
        return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    }

    // Loads a document holding only the given attribute.
    void restoreAttribute (const char* name, const char* text)
    {
        // Every other attribute is absent, so this restore also resets the rest to their
        // fallbacks; the tests read only the named one.
        juce::XmlElement xml ("ostrelParameters");
        xml.setAttribute (juce::Identifier (name), juce::String (text));
        restore (processor, blockFor (xml));
    }

    // Uses the ID as the index into getParameters.
    float value (int id) const { return test::plainValue (processor.getParameters()[id]); }

    // Scrambles every parameter and moves each page off 0, so values that survive a restore can't
    // be mistaken for fallbacks.
    void moveOffFallbacks()
    {
        test::scrambleParameters (processor, 7);
        processor.oscillatorPage = 3;
        processor.controllerPage = 2;
        processor.envelopePage = 1;
        processor.lfoPage = 2;
    }
};

TEST_F (StateDocumentTest, BlockIsTheFrameworkBinaryXmlWithOneLineOfText)
{
    const auto block = save();
    auto* bytes = static_cast<const juce::uint8*> (block.getData());

    ASSERT_GT (block.getSize(), (size_t) headerSize + 1);
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    // The length counts only the text, so a block of size n holds 8 header bytes, n - 9 text bytes
    // and a closing null.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const juce::String text (juce::CharPointer_UTF8 ((const char*) bytes + headerSize));
    EXPECT_TRUE (
        text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <ostrelParameters 0=\"1\" 2=\"0.0\""))
        << text.substring (0, 80);
    EXPECT_TRUE (text.endsWith (" oscillator=\"0\" controller=\"0\" envelope=\"0\" lfo=\"0\"/>"));
    // The whole document sits on one line, with the declaration and the root separated by a single
    // space.
    EXPECT_FALSE (text.containsChar ('\n'));
}

TEST_F (StateDocumentTest, AttributesFollowGroupOrderWithOscillator1WaveformAfterPhase)
{
    // ID 1 is written after 2 and 3, IDs 4 to 401 follow in order, and the four page attributes
    // come last.
    juce::StringArray expected{"0", "2", "3", "1"};
    for (int id = 4; id < 402; ++id)
        expected.add (juce::String (id));
    expected.addArray ({"oscillator", "controller", "envelope", "lfo"});

    const auto xml = savedXml();
    ASSERT_NE (xml, nullptr);
    juce::StringArray names;
    for (int k = 0; k < xml->getNumAttributes(); ++k)
        names.add (xml->getAttributeName (k));

    EXPECT_EQ (names, expected);
    EXPECT_EQ (xml->getNumChildElements(), 0);
}

TEST_F (StateDocumentTest, EachKindIsWrittenInItsOwnForm)
{
    const auto xml = savedXml();

    EXPECT_EQ (xml->getStringAttribute ("0"), "1");         // bool
    EXPECT_EQ (xml->getStringAttribute ("1"), "2");         // choice index
    EXPECT_EQ (xml->getStringAttribute ("14"), "12");       // slot source
    EXPECT_EQ (xml->getStringAttribute ("200"), "8.0");     // int, as a double
    EXPECT_EQ (xml->getStringAttribute ("185"), "-2.0");    // float
    EXPECT_EQ (xml->getStringAttribute ("129"), "20000.0"); // skewed float
    // The value is read through a double and compared as a float, so the check doesn't depend on
    // how many digits the text carries.
    EXPECT_EQ ((float) xml->getDoubleAttribute ("214"), 33.33f);
}

TEST_F (StateDocumentTest, TwoSavesWithoutChangeAreIdentical)
{
    test::scrambleParameters (processor, 3);
    // Even scrambled values must save the same way every time, byte for byte.
    EXPECT_EQ (save(), save());
}

TEST_F (StateDocumentTest, SaveThenRestoreGivesBackEveryValueAndPageAndRaisesTheFlags)
{
    moveOffFallbacks();
    const auto block = save();

    OstrelAudioProcessor fresh;
    restore (fresh, block);

    for (int id = 0; id < 402; ++id)
    {
        auto* original = processor.getParameters()[id];
        auto* restored = fresh.getParameters()[id];

        // Exact, skewed floats included: a host compares the restored values with the saved ones.
        EXPECT_EQ (test::plainValue (restored), test::plainValue (original)) << "ID " << id;
        if (dynamic_cast<juce::AudioParameterFloat*> (original) != nullptr)
        {
            // Floats must also match by normalised position, not just by plain value.
            EXPECT_EQ (restored->getValue(), original->getValue()) << "ID " << id;
        }
    }

    const ProcessorSnapshot after (fresh);
    EXPECT_EQ (after.pages, (std::array<int, 4>{3, 2, 1, 2}));
    // The restore raises all 11 reload flags the snapshot tracks.
    EXPECT_EQ (after.flags, std::vector<int> (11, 1));
}

TEST_F (StateDocumentTest, EveryValueAHostCanSetComesBackExactlyAfterARestore)
{
    // Values a host reaches by automation lie on the framework's 0.01 grid, or between the skew's
    // float steps; a restore that rounds through the position can land one grid step off.
    int mismatches = 0;
    // The loop runs 300 seeds over 402 parameters; only the first 5 mismatches are reported one by
    // one, while every one is counted.
    for (juce::int64 seed = 1; seed <= 300; ++seed)
    {
        test::scrambleParameters (processor, seed);
        OstrelAudioProcessor fresh;
        restore (fresh, save());

        for (int id = 0; id < 402; ++id)
        {
            const auto saved = value (id);
            const auto restored = test::plainValue (fresh.getParameters()[id]);
            if (restored != saved && ++mismatches <= 5)
                ADD_FAILURE() << "seed " << seed << ", ID " << id << ": " << saved << " -> " << restored;
        }
    }
    EXPECT_EQ (mismatches, 0);
}

TEST_F (StateDocumentTest, SavingAfterSelectingAPageWritesThatPage)
{
    // Page group 2 is the envelope page here, as the written attributes show.
    processor.setSelectedPage (2, 1);
    const auto xml = savedXml();

    EXPECT_EQ (xml->getStringAttribute ("envelope"), "1");
    EXPECT_EQ (xml->getStringAttribute ("oscillator"), "0");
    EXPECT_EQ (xml->getStringAttribute ("controller"), "0");
    EXPECT_EQ (xml->getStringAttribute ("lfo"), "0");
}

TEST_F (StateDocumentTest, AnEmptyDocumentSetsFallbacksPagesZeroAndEveryFlag)
{
    moveOffFallbacks();
    restore (processor, blockFor (juce::XmlElement ("ostrelParameters")));

    const ProcessorSnapshot after (processor);
    EXPECT_EQ (after.pages, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ (after.flags, std::vector<int> (11, 1));
    EXPECT_EQ (value (203), 0.0f); // detune range falls back to 0, not its default 1
    EXPECT_EQ (value (244), 1.0f); // envelope 2 comes back switched on
}

juce::MemoryBlock blockForText (const juce::String& text)
{
    juce::MemoryBlock block;
    // Builds the header by hand: the magic bytes, then the length in the host's byte order, then
    // the text with its null terminator, which is why length + 1 bytes are appended.
    block.append ("\x56\x43\x32\x21", 4);
    const auto length = (juce::uint32) text.getNumBytesAsUTF8();
    block.append (&length, 4);
    block.append (text.toRawUTF8(), length + 1);
    return block;
}

juce::MemoryBlock withLengthField (juce::MemoryBlock block, juce::uint32 length)
{
    auto* bytes = static_cast<juce::uint8*> (block.getData());
    // Writes the length little-endian into bytes 4 to 7 of a copy, whatever the host's byte order.
    for (int k = 0; k < 4; ++k)
        bytes[4 + k] = (juce::uint8) (length >> (8 * k));
    return block;
}

TEST_F (StateDocumentTest, BlocksThatAreNotOursChangeNothing)
{
    const auto good = save();
    juce::MemoryBlock wrongMagic (good);
    // Changing one magic byte is enough to make the block foreign.
    static_cast<char*> (wrongMagic.getData())[0] = 0x57;

    juce::XmlElement other ("otherPluginState");
    other.setAttribute ("0", 0);
    juce::XmlElement prefixed ("ostrelParametersX");

    const auto textBlock = blockForText ("this is not <xml at all");

    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
    };

    // The 8-byte case is a header with no text, 0x80000000 read as a signed length is negative,
    // and the longer root tag guards against matching the tag by prefix.
    const std::vector<Case> cases{
        {"empty block", {}},
        {"8 bytes", juce::MemoryBlock (good.getData(), headerSize)},
        {"wrong magic number", wrongMagic},
        {"zero length field", withLengthField (good, 0)},
        {"negative length field", withLengthField (good, 0x80000000u)},
        {"text that is not XML", textBlock},
        {"another root tag", blockFor (other)},
        {"a longer root tag", blockFor (prefixed)},
    };

    moveOffFallbacks();
    const ProcessorSnapshot before (processor);

    for (auto& c : cases)
    {
        // An empty block is passed as a null pointer with size 0.
        processor.setStateInformation (c.block.getSize() > 0 ? c.block.getData() : nullptr,
                                       (int) c.block.getSize());
        // Every case is applied to the same processor, so a case that changed anything would fail
        // here and in every later case.
        EXPECT_TRUE (ProcessorSnapshot (processor) == before) << c.what;
    }
}

juce::String documentWithNestedChildren (int depth)
{
    // The root carries attribute 200 set to 3.0, so a test can see whether attributes were read
    // despite the children.
    std::string text ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <ostrelParameters 200=\"3.0\">");
    for (int level = 0; level < depth; ++level)
        text += "<child>";
    for (int level = 0; level < depth; ++level)
        text += "</child>";
    return text + "</ostrelParameters>";
}

// The parser recurses once per nested element: a quarter of a million levels would
// exhaust the stack, so such a block is refused before it is parsed.
TEST_F (StateDocumentTest, ADocumentNestedTooDeeplyChangesNothing)
{
    moveOffFallbacks();
    const ProcessorSnapshot before (processor);

    // 250000 levels make a text of about 3.75 million bytes: 7 bytes per opening tag and 8 per
    // closing one.
    restore (processor, blockForText (documentWithNestedChildren (250000)));

    EXPECT_TRUE (ProcessorSnapshot (processor) == before);
}

TEST_F (StateDocumentTest, ChildElementsAreIgnored)
{
    restore (processor, blockForText (documentWithNestedChildren (100)));

    EXPECT_EQ (value (200), 3.0f);
    // At a depth of 100 the document is read normally: attribute 200 loads and the filter's reload
    // flag is raised.
    EXPECT_EQ (processor.filterNeedsReload, 1);
}

TEST_F (StateDocumentTest, ALengthFieldBeyondTheBlockReadsWhatIsThere)
{
    moveOffFallbacks();
    auto block = save();
    const float saved = value (184);

    processor.controllerParameters.pitchBendUp->setValueNotifyingHost (0.0f);
    // The length field claims four times the block's size, yet the parameter moved to 0 just
    // before must return to its saved value.
    restore (processor, withLengthField (block, (juce::uint32) block.getSize() * 4));

    EXPECT_EQ (value (184), saved);
}

TEST_F (StateDocumentTest, RootTagMatchesWhateverItsLetterCase)
{
    // A root tag in mixed letter case is still accepted, and lfo3NeedsReload is raised along with
    // the others.
    juce::XmlElement xml ("OSTRELparameters");
    xml.setAttribute ("200", 5);
    restore (processor, blockFor (xml));

    EXPECT_EQ (value (200), 5.0f);
    EXPECT_EQ (processor.lfo3NeedsReload, 1);
}

TEST_F (StateDocumentTest, AGroupMissingFromTheDocumentTakesItsFallbacksAndTheOthersLoad)
{
    moveOffFallbacks();
    auto xml = savedXml();
    // Drops the 40 attributes 244 to 283, which the checks below read as envelope 2's group.
    for (int id = 244; id <= 283; ++id)
        xml->removeAttribute (juce::String (id));

    OstrelAudioProcessor fresh;
    // A different seed is used so that a fallback can't coincide with a leftover value.
    test::scrambleParameters (fresh, 99);
    restore (fresh, blockFor (*xml));

    EXPECT_EQ (fresh.envelope2Parameters.power->get(), true);
    EXPECT_EQ (fresh.envelope2Parameters.sustain->get(), 1.0f);
    EXPECT_EQ (fresh.envelope2Parameters.sensitivity->get(), 0.5f);
    EXPECT_EQ (fresh.envelope2Parameters.slots[3].source->getIndex(), 0);
    EXPECT_EQ (fresh.envelope1Parameters.attack->get(), processor.envelope1Parameters.attack->get());
    EXPECT_EQ (fresh.envelope3Parameters.level->get(), processor.envelope3Parameters.level->get());
    EXPECT_EQ (fresh.lfoPage, 2);
}

struct AttributeCase
{
    const char* id;
    const char* text;
    float expected;
};

// How present attributes are read: numbers are parsed the framework's way and then kept in range.
TEST_F (StateDocumentTest, PresentAttributesAreTruncatedAndKeptInRange)
{
    // Integers and choices are truncated (8.9 gives 8, 2.9 gives 2) and clamped to their range
    // (100 gives 64 for ID 8). A non-number parses as 0 and is then clamped, so "abc" gives 1 for
    // ID 200. Booleans are true for any nonzero number, and a leading space is skipped.
    const AttributeCase cases[] = {
        {"200", "8.9", 8},    {"200", "7.9", 7},   {"200", "abc", 1}, {"8", "3.7", 3},
        {"8", "100", 64},     {"8", "-2", 1},      {"130", "0", 1},   {"155", "99", 13},
        {"155", "-3", 0},     {"325", "9", 6},     {"14", "12", 12},  {"0", "2", 1},
        {"0", "-1", 1},       {"0", "0", 0},       {"0", "abc", 0},   {"327", "0", 0.01f},
        {"327", "-5", 0.01f}, {"327", "500", 100}, {"1", "2.9", 2},   {"184", " 12.5", 12.5f},
    };

    for (auto& c : cases)
    {
        restoreAttribute (c.id, c.text);
        EXPECT_EQ (value (juce::String (c.id).getIntValue()), c.expected)
            << c.id << " = \"" << c.text << "\"";
    }
}

// Texts that read as NaN or infinity count as missing, so the fallback applies; numbers
// beyond a float's or an int's reach end at the end of the parameter's range.
TEST_F (StateDocumentTest, NonFiniteNumbersTakeTheFallbackAndHugeOnesTheRangeEnd)
{
    // 1e400 overflows a double and so counts as infinite, taking the fallback. 1e300 fits a double
    // but not a float, so it is clamped to the range end: 64 for ID 184 and 128 for ID 200.
    const AttributeCase cases[] = {
        {"184", "nan", 2},
        {"184", "NaN", 2},
        {"184", "-nan", 2},
        {"184", "inf", 2},
        {"184", "-inf", 2},
        {"184", "1e400", 2},
        {"184", "-1e400", 2},
        {"159", "inf", 20000},
        {"203", "nan", 0},
        {"200", "nan", 8},
        {"200", "inf", 8},
        {"200", "-1e400", 8},
        {"8", "Infinity", 1},
        {"184", "1e300", 64},
        {"184", "-1e300", -64},
        {"200", "1e300", 128},
        {"200", "-1e300", 1},
        {"205", "1e39", 50000},
        {"155", "99999999999999999999", 13},
        {"155", "-2147483648", 0},
        {"0", "4294967296", 1},
    };

    for (auto& c : cases)
    {
        // Scrambling again before each case makes a fallback show as a change rather than matching
        // the previous case's result.
        test::scrambleParameters (processor, 11);
        restoreAttribute (c.id, c.text);
        EXPECT_EQ (value (juce::String (c.id).getIntValue()), c.expected)
            << c.id << " = \"" << c.text << "\"";
    }

    // No case may leave any parameter with a non-finite normalised value.
    for (auto* p : processor.getParameters())
        EXPECT_TRUE (std::isfinite (p->getValue()));
}

TEST_F (StateDocumentTest, PageIndicesAreStoredAsTheyAre)
{
    juce::XmlElement xml ("ostrelParameters");
    xml.setAttribute ("oscillator", 7);
    xml.setAttribute ("controller", "-2147483648");
    xml.setAttribute ("envelope", "99999999999");
    xml.setAttribute ("lfo", "x");
    restore (processor, blockFor (xml));

    EXPECT_EQ (processor.oscillatorPage, 7);
    // "-2147483648" reads as minus the largest int rather than the smallest, and saving writes
    // that value back.
    EXPECT_EQ (processor.controllerPage, -std::numeric_limits<int>::max());
    EXPECT_EQ (savedXml()->getIntAttribute ("controller"),
               -std::numeric_limits<int>::max()); // as the editor reads it
    EXPECT_EQ (processor.envelopePage, std::numeric_limits<int>::max());
    // A page that doesn't parse as a number becomes 0.
    EXPECT_EQ (processor.lfoPage, 0);
}

} // namespace
} // namespace ostrel

namespace ostrel
{
namespace
{

juce::MemoryBlock savedStateFile (const char* name)
{
    juce::MemoryBlock block;
    // Reference files live in references/saved-states beside this source; a missing one loads as
    // an empty block, which the size assertions catch.
    juce::File (__FILE__)
        .getSiblingFile ("references")
        .getChildFile ("saved-states")
        .getChildFile (name)
        .loadFileAsData (block);
    return block;
}

// Documents saved by the previous release, whose save went through the framework's XML element: the
// default patch, and every parameter moved with the pages set.
TEST_F (StateDocumentTest, SavesTheBytesTheFrameworksElementWrote)
{
    const auto defaults = savedStateFile ("default.bin");
    ASSERT_GT (defaults.getSize(), 0u);
    EXPECT_EQ (save(), defaults);

    moveOffFallbacks();
    const auto moved = savedStateFile ("scrambled.bin");
    ASSERT_GT (moved.getSize(), 0u);
    EXPECT_EQ (save(), moved);

    // Read back into a fresh processor, it saves the same bytes again.
    OstrelAudioProcessor other;
    restore (other, moved);
    juce::MemoryBlock again;
    other.getStateInformation (again);
    EXPECT_EQ (again, moved);
}

// The same document in other layouts than the one line this program writes: the framework's parser
// reads those, with the same result.
TEST_F (StateDocumentTest, OtherLayoutsOfTheDocumentReadAsTheFrameworkReadsThem)
{
    moveOffFallbacks();
    const auto saved = save();
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);
    const juce::String oneLine = xml->toString (juce::XmlElement::TextFormat().singleLine());

    // Single quotes, spaces around '=', a child element and a character reference must all parse
    // as the one-line form does.
    const juce::String layouts[] = {
        xml->toString(), // indented over many lines
        oneLine.replace ("<ostrelParameters", "<!-- a comment --> <ostrelParameters"),
        oneLine.replace ("\"", "'"),
        oneLine.replace (" 200=", " 200 = "),
        oneLine.replace ("\"/>", "\"><child a=\"1\"/></ostrelParameters>"),
        oneLine.replace ("0=\"0\"", "0=\"&#48;\""),
    };

    for (const auto& text : layouts)
    {
        OstrelAudioProcessor other;
        juce::MemoryBlock block;
        {
            juce::MemoryOutputStream out (block, false);
            // writeInt writes little-endian, so this gives the same four leading bytes as the
            // processor's own header, followed by the text length.
            out.writeInt (0x21324356);
            out.writeInt ((int) text.getNumBytesAsUTF8());
            out << text;
            // This is the closing null that the length field leaves out.
            out.writeByte (0);
        }
        restore (other, block);
        juce::MemoryBlock again;
        other.getStateInformation (again);
        // Every layout must restore to a processor that saves exactly the original one-line bytes.
        EXPECT_EQ (again, saved) << text.substring (0, 200);
    }
}

} // namespace
} // namespace ostrel

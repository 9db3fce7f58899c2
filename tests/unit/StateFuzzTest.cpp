/*
 * Feeds the processor's state loader thousands of damaged or invented state blocks, and after each
 * load checks that every parameter still holds a finite value inside its range. The blocks come
 * from six generators that nextBlock takes in turn: byte flips of a real saved state, a real state
 * rewritten with hostile attribute texts, truncation of a real state, raw random bytes with or
 * without a fixed four-byte start, and XML-like text placed behind that start and a length word.
 * Every generator draws from the one seeded juce::Random the fixture owns, so each run sees the
 * same sequence of blocks.
 */
#include "processor/OstrelAudioProcessor.h"
#include "support/ProcessorSnapshot.h"
#include "support/QuietLogger.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel
{
namespace
{
using test::blockFor;

// With six generators taken in turn, each one runs 666 or 667 times.
constexpr int iterations = 4000;
// randomBytes stamps its fixed four-byte start only on blocks of at least this many bytes.
constexpr int headerSize = 8;

// Texts that have hurt number readers before: non-finite, huge, overflowing, empty, odd.
const char* const hostileNumbers[] = {"nan",
                                      "-nan",
                                      "NaN",
                                      "inf",
                                      "-inf",
                                      "Infinity",
                                      "1e400",
                                      "-1e400",
                                      "1e300",
                                      "-1e300",
                                      "1e39",
                                      "-2147483648",
                                      "2147483648",
                                      "99999999999999999999",
                                      "-99999999999999999999",
                                      "abc",
                                      "",
                                      " ",
                                      "-",
                                      "0x7fffffff",
                                      "1e-400",
                                      "4294967296",
                                      "3.4028236e38",
                                      "-0",
                                      "12.5e3"};

// Pieces that xmlishText strings together at random: markup tokens, one name in two letter cases,
// attribute-like values, entity, comment and CDATA openings, raw high bytes and a lone zero byte.
const char* const xmlFragments[] = {"<",
                                    ">",
                                    "/>",
                                    "</",
                                    "ostrelParameters",
                                    "OSTRELPARAMETERS",
                                    " ",
                                    "=",
                                    "\"",
                                    "'",
                                    "0",
                                    "200",
                                    "184",
                                    "lfo",
                                    "nan",
                                    "1e400",
                                    "&amp;",
                                    "&#",
                                    "&#x110000;",
                                    "<!--",
                                    "-->",
                                    "<![CDATA[",
                                    "]]>",
                                    "<?xml version=\"1.0\"?>",
                                    "<!DOCTYPE a [",
                                    "\xc3",
                                    "\xff\xfe",
                                    "\0"};

class StateFuzzTest : public ::testing::Test
{
protected:
    test::QuietLogger quiet;
    OstrelAudioProcessor processor;
    // A fixed seed makes every run draw the same blocks, so a failing iteration number can be
    // replayed.
    juce::Random random{20240607};

    // Serialises the processor's current parameters. Earlier loads have changed those parameters,
    // so each generator that starts from a real state damages whatever those loads left behind.
    juce::MemoryBlock validBlock()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    juce::MemoryBlock flipBytes (juce::MemoryBlock block)
    {
        // Overwrites one to eight bytes at random positions with random values. A position may be
        // hit twice, and the size check stops the loop on an empty block.
        for (int n = 1 + random.nextInt (8); --n >= 0 && block.getSize() > 0;)
            block[random.nextInt ((int) block.getSize())] = (char) random.nextInt (256);
        return block;
    }

    juce::MemoryBlock hostileAttributes()
    {
        auto block = validBlock();
        // Decodes the saved binary back into an XML tree so its attributes can be replaced before
        // blockFor encodes it again.
        auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());

        for (int n = 1 + random.nextInt (60); --n >= 0;)
        {
            // About one name in ten is "oscillator"; the others are numbers drawn from -4 to 405.
            const auto name = random.nextInt (10) == 0 ? juce::String ("oscillator")
                                                       : juce::String (random.nextInt (410) - 4);
            const auto* text = hostileNumbers[random.nextInt ((int) std::size (hostileNumbers))];
            xml->setAttribute (juce::Identifier (name.isEmpty() ? "x" : name), juce::String (text));
        }

        return blockFor (*xml);
    }

    juce::MemoryBlock truncated()
    {
        auto block = validBlock();
        // Cuts the state to a length from zero up to one byte short of full, so the result is
        // always incomplete.
        block.setSize ((size_t) random.nextInt ((int) block.getSize()));
        return block;
    }

    juce::MemoryBlock randomBytes (bool withHeader)
    {
        // Zero to 699 bytes. The block is left unzeroed because fillBitsRandomly writes it in full
        // on the next line.
        juce::MemoryBlock block ((size_t) random.nextInt (700), false);
        random.fillBitsRandomly (block.getData(), block.getSize());

        // Blocks shorter than headerSize stay pure noise.
        if (withHeader && block.getSize() >= headerSize)
            std::memcpy (block.getData(), "\x56\x43\x32\x21", 4);

        return block;
    }

    juce::MemoryBlock xmlishText()
    {
        juce::MemoryOutputStream text;
        for (int n = random.nextInt (80); --n >= 0;)
        {
            const auto* fragment = xmlFragments[random.nextInt ((int) std::size (xmlFragments))];
            // The lone "\0" entry has length zero but still writes one byte, so zero bytes can
            // land inside the text.
            text.write (fragment, std::max ((size_t) 1, std::strlen (fragment)));
        }

        juce::MemoryBlock block;
        block.append ("\x56\x43\x32\x21", 4);
        // The stated length is one short, exact or one long. With empty text and a draw of 0, the
        // unsigned sum wraps to the largest uint32 value.
        const auto length = (juce::uint32) text.getDataSize() + (juce::uint32) random.nextInt (3) - 1;
        block.append (&length, 4);
        block.append (text.getData(), text.getDataSize());
        // Ends the block with one zero byte after the text.
        block.append ("", 1);
        return block;
    }

    juce::MemoryBlock nextBlock (int iteration)
    {
        // The kind is rotated by iteration rather than drawn at random, which keeps every
        // generator equally exercised.
        switch (iteration % 6)
        {
            case 0:
                return flipBytes (validBlock());
            case 1:
                return hostileAttributes();
            case 2:
                return truncated();
            case 3:
                return randomBytes (false);
            case 4:
                return randomBytes (true);
            default:
                return xmlishText();
        }
    }

    // Checks the normalised value, which must be finite and between 0 and 1, and for float
    // parameters also checks the plain value against the parameter's own range.
    void expectEveryValueFiniteAndInRange (int iteration)
    {
        for (auto* p : processor.getParameters())
        {
            ASSERT_TRUE (std::isfinite (p->getValue())) << "iteration " << iteration;
            ASSERT_GE (p->getValue(), 0.0f) << "iteration " << iteration;
            ASSERT_LE (p->getValue(), 1.0f) << "iteration " << iteration;

            if (auto* f = dynamic_cast<juce::AudioParameterFloat*> (p))
            {
                ASSERT_TRUE (std::isfinite (f->get())) << "iteration " << iteration;
                ASSERT_GE (f->get(), f->range.start) << "iteration " << iteration;
                ASSERT_LE (f->get(), f->range.end) << "iteration " << iteration;
            }
        }
    }
};

TEST_F (StateFuzzTest, DamagedAndRandomBlocksLeaveEveryParameterFiniteAndInRange)
{
    for (int iteration = 0; iteration < iterations; ++iteration)
    {
        const auto block = nextBlock (iteration);
        // An empty block is passed as a null pointer with size zero.
        processor.setStateInformation (block.getSize() > 0 ? block.getData() : nullptr,
                                       (int) block.getSize());
        expectEveryValueFiniteAndInRange (iteration);

        // Stops at the first broken iteration. The fatal assertions in the helper return only from
        // the helper, so without this check the loop would go on loading and reporting.
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace ostrel

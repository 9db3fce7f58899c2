/*
 * Checks ModulationMatrix through a fixture that binds two slots, each backed by its own choice
 * and float parameters, to one destination. Each test sets the slots' source and amount, calls
 * readSlots with a table of which sources are switched on, feeds source values with addSource, and
 * then reads the destination's sum with take, peek or the quiet queries. The tests pin the order
 * this needs: slot settings and switches count only from the next readSlots, and take clears the
 * sum it returns.
 */
#include "engine/voice/ModulationMatrix.h"
#include "parameters/ChoiceLists.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

// A slot pair of standalone parameters bound to one destination.
class ModulationMatrixTest : public ::testing::Test
{
protected:
    static constexpr int destination = 5;

    // Both slots feed destination 5, so every sum a test reads there is the sum over these two
    // slots.
    ModulationMatrixTest() { matrix.bindDestination (destination, first.slot, second.slot); }

    struct OwnedSlot
    {
        // The suffixes keep the two slots' parameter IDs apart: "firsts" and "firsta" for one
        // slot, "seconds" and "seconda" for the other.
        explicit OwnedSlot (const char* id)
            : source (juce::ParameterID{juce::String (id) + "s", 1}, "source", sourceTexts(), 12)
            , amount (juce::ParameterID{juce::String (id) + "a", 1}, "amount", -100.0f, 100.0f, 0.0f)
            , slot{&source, &amount}
        {
        }

        void set (int sourceNumber, float amountValue)
        {
            source = sourceNumber;
            amount = amountValue;
        }

        // The choice parameter takes its texts from the same modulation source list the plugin
        // uses, so the source numbers set in the tests index into that list.
        static juce::StringArray sourceTexts() { return ChoiceLists().modulationSourceChoices; }

        juce::AudioParameterChoice source;
        juce::AudioParameterFloat amount;
        ModulationSlot slot;
    };

    // Switches every source on before reading, so a slot is left out only because of its own
    // source, never because its source is off.
    void readWithAllSourcesOn()
    {
        std::array<bool, ModulationMatrix::numSources> on;
        on.fill (true);
        matrix.readSlots (on);
    }

    void addEverySource (float value)
    {
        for (int s = ModulationSource::first; s <= ModulationSource::last; ++s)
            matrix.addSource (s, value);
    }

    OwnedSlot first{"first"}, second{"second"};
    ModulationMatrix matrix;
};

// With lfo2 at 0.5 in both slots, the sum is 0.5 × 30 + 0.5 × 20 = 25. lfo1 feeds no slot, so its
// 1.0 adds nothing.
TEST_F (ModulationMatrixTest, ASourceInBothSlotsArrivesOnceWithEachAmount)
{
    first.set (ModulationSource::lfo2, 30.0f);
    second.set (ModulationSource::lfo2, 20.0f);
    readWithAllSourcesOn();

    matrix.addSource (ModulationSource::lfo2, 0.5f);
    matrix.addSource (ModulationSource::lfo1, 1.0f);
    EXPECT_FLOAT_EQ (matrix.take (destination), 25.0f);
    // Taking a sum clears it.
    EXPECT_EQ (matrix.take (destination), 0.0f);
}

TEST_F (ModulationMatrixTest, UnassignedSlotsAddNothingWhateverTheirAmount)
{
    // Both "none" and "unassigned" must add nothing, even at ±100 and with every source fed 1.0.
    for (const int none : {ModulationSource::none, ModulationSource::unassigned})
    {
        first.set (none, 100.0f);
        second.set (none, -100.0f);
        readWithAllSourcesOn();
        addEverySource (1.0f);
        EXPECT_EQ (matrix.take (destination), 0.0f) << none;
    }
}

TEST_F (ModulationMatrixTest, ChangesAndSwitchesTakeEffectAtTheNextRead)
{
    first.set (ModulationSource::velocity, 100.0f);
    std::array<bool, ModulationMatrix::numSources> on{};
    // All switches are off here, so the velocity slot is left out even though its source and
    // amount are set.
    matrix.readSlots (on);
    matrix.addSource (ModulationSource::velocity, 1.0f);
    EXPECT_EQ (matrix.take (destination), 0.0f) << "velocity was off when the slots were read";

    readWithAllSourcesOn();
    first.amount = 50.0f;
    matrix.addSource (ModulationSource::velocity, 1.0f);
    // The read above took the amount 100, so 1.0 × 100 still arrives after the amount is changed
    // to 50. The new value counts only from the next readSlots.
    EXPECT_EQ (matrix.take (destination), 100.0f) << "the amount read at the start of the call holds";

    readWithAllSourcesOn();
    matrix.addSource (ModulationSource::velocity, 1.0f);
    EXPECT_EQ (matrix.take (destination), 50.0f);
}

TEST_F (ModulationMatrixTest, DiscardClearsSumsUnused)
{
    first.set (ModulationSource::aftertouch, 10.0f);
    readWithAllSourcesOn();
    matrix.addSource (ModulationSource::aftertouch, 1.0f);
    // The range handed to discard includes the destination, and discard must clear the sum that
    // aftertouch left there without returning it.
    matrix.discard (destination - 1, 2);
    EXPECT_EQ (matrix.peek (destination), 0.0f);
}

TEST_F (ModulationMatrixTest, ADestinationIsQuietOnlyWhileUnfedAndEmpty)
{
    struct Case
    {
        const char* what;
        int source;
        bool sourceOn;
        // A carried sum of 0.25 is made with velocity at amount 100 fed 0.0025 (0.25 × 0.01), so
        // 100 × 0.0025 = 0.25 is left in the sum.
        float carriedSum; // left in the sum before the read
        bool fed;
        bool quiet;
    };
    const Case cases[] = {
        {"no slot assigned", ModulationSource::none, true, 0.0f, false, true},
        {"assigned, source on", ModulationSource::lfo1, true, 0.0f, true, false},
        {"assigned, source off", ModulationSource::lfo1, false, 0.0f, false, true},
        {"unassigned, a sum carried over", ModulationSource::none, true, 0.25f, false, false},
    };

    for (const auto& c : cases)
    {
        // Leave the carried sum in place from a read in which velocity feeds the destination.
        first.set (ModulationSource::velocity, 100.0f);
        second.set (ModulationSource::none, 0.0f);
        readWithAllSourcesOn();
        // Clears whatever the previous case left, so only this case's carried sum remains.
        matrix.take (destination);
        matrix.addSource (ModulationSource::velocity, c.carriedSum * 0.01f);

        first.set (c.source, 40.0f);
        std::array<bool, ModulationMatrix::numSources> on;
        on.fill (c.sourceOn);
        matrix.readSlots (on);

        EXPECT_EQ (matrix.isInUse (c.source), c.fed) << c.what;
        // The range around the destination counts as quiet only when no slot feeds it and its sum
        // is empty. A carried 0.25 makes it not quiet even though nothing is assigned.
        EXPECT_EQ (matrix.isQuietFor (destination - 1, 3), c.quiet) << c.what;
        // Nothing is bound to the next destination, so it stays quiet in every case.
        EXPECT_TRUE (matrix.isQuietFor (destination + 1, 1)) << c.what;
        matrix.take (destination);
    }
}

} // namespace
} // namespace ostrel::test

#pragma once

// The voice's modulation matrix: 128 slots (two per destination) feeding eleven sources into
// 64 sums. Testing every slot against every source each sample would cost 128 x 11 tests per
// sample, so the slots are read once per render call into one list of (destination, amount)
// entries grouped by source; a sample then walks only the entries of the sources it adds, inline.
// The read also notes which destinations any source feeds, so that a stage can compute a control
// no slot feeds once per call. Nothing here allocates: the working set is fixed in size and lives
// in the object.

#include "engine/voice/ModulationIndex.h"
#include "parameters/ModulationSlot.h"

#include <array>
#include <cstdint>

namespace ostrel
{

class ModulationMatrix
{
public:
    static constexpr int numDestinations = ModulationDestination::count;
    static constexpr int numSources = ModulationSource::count;
    static constexpr int numSlots = 2 * numDestinations;

    /** Names the two slots of a destination; done once, when the voice is built. */
    void bindDestination (int destination, const ModulationSlot& firstSlot, const ModulationSlot& secondSlot);

    /** Binds a group's slots: pair k is the first slot of destination first + k, pair N + k its second. */
    template <size_t numGroupSlots>
    void bindGroup (int firstDestination, const std::array<ModulationSlot, numGroupSlots>& slots)
    {
        constexpr int numGroupDestinations = static_cast<int> (numGroupSlots / 2);
        for (int k = 0; k < numGroupDestinations; ++k)
            bindDestination (firstDestination + k, slots[(std::size_t) k],
                             slots[(std::size_t) (numGroupDestinations + k)]);
    }

    /** Reads every slot's source and amount and builds the entries of the sources that are on now
        (sourceOn[0] is source 1). A source that is off adds nothing until the next call. */
    void readSlots (const std::array<bool, numSources>& sourceOn) noexcept;

    /** The entries of a source for the render call (none for an unknown source): a source that adds
        every sample finds them once per call. */
    struct Feed
    {
        int begin = 0;
        int end = 0;
    };

    Feed feedOf (int source) const noexcept
    {
        const auto sourceIndex = static_cast<unsigned> (source - ModulationSource::first);
        if (sourceIndex >= static_cast<unsigned> (numSources))
            return {};
        return {bounds[sourceIndex], bounds[sourceIndex + 1]};
    }

    /** Adds value x amount into every sum the source is assigned to, once per assigned slot: the
        first slots in destination order, then the second slots. */
    void addSource (int source, float value) noexcept { addFeed (feedOf (source), value); }

    /** addSource with the source's entries found beforehand, in this render call. */
    void addFeed (Feed feed, float value) noexcept
    {
        for (int i = feed.begin; i < feed.end; ++i)
        {
            const auto& entry = entries[(std::size_t) i];
            sums[entry.destination] += entry.amount * value;
        }
    }

    /** Returns what was added to a destination since it was last taken, and clears it. */
    float take (int destination) noexcept
    {
        const float sum = sums[(std::size_t) destination];
        sums[(std::size_t) destination] = 0.0f;
        return sum;
    }

    /** Clears the sums of a switched-off stage, unused. */
    void discard (int firstDestination, int count) noexcept
    {
        // With no slot in use and nothing carried over, every sum is already 0.
        if (!quiet)
            discardSums (firstDestination, count);
    }

    /** True while no source adds into any sum this render call and every sum is 0: each take gives 0. */
    bool isQuiet() const noexcept { return quiet; }

    /** True when the source is on and assigned to a slot this render call: its adds reach a sum. */
    bool isInUse (int source) const noexcept
    {
        const auto sourceIndex = static_cast<std::size_t> (source - ModulationSource::first);
        return sourceIndex < static_cast<std::size_t> (numSources)
               && bounds[sourceIndex + 1] > bounds[sourceIndex];
    }

    /** True when no switched-on source feeds any of count destinations from first this render call
        and their sums hold 0: each of their takes gives 0 until the next read. */
    bool isQuietFor (int firstDestination, int count) const noexcept
    {
        for (int d = firstDestination; d < firstDestination + count; ++d)
            if (fed[(std::size_t) d] || sums[(std::size_t) d] != 0.0f)
                return false;
        return true;
    }

    float peek (int destination) const noexcept { return sums[(std::size_t) destination]; }

private:
    struct Entry
    {
        float amount = 0.0f;
        std::uint32_t destination = 0;
    };

    struct SlotReading
    {
        float amount = 0.0f;
        int sourceIndex = -1; // -1: modulates nothing this call
    };

    void discardSums (int firstDestination, int count) noexcept;

    std::array<float, numDestinations> sums{};
    // Slot s < numDestinations is the first slot of destination s, slot numDestinations + d the second of d.
    std::array<const ModulationSlot*, numSlots> boundSlots{};
    std::array<SlotReading, numSlots> readings{};
    // The entries of source index k are entries[bounds[k] .. bounds[k + 1]).
    std::array<Entry, numSlots> entries{};
    std::array<int, numSources + 1> bounds{};
    std::array<bool, numDestinations> fed{};
    // True for a render call in which no source adds into any sum and every sum started at 0.
    bool quiet = false;
};

} // namespace ostrel

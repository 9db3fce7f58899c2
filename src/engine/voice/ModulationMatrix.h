#pragma once

// The voice's modulation matrix: 128 slots (two per destination) feeding eleven sources into
// 64 sums. Testing every slot against every source each sample would cost 128 x 11 tests per
// sample, so the slots are read once per render call into index lists per source; a sample then
// walks only the slots its switched-on sources are assigned to. Nothing here allocates: the
// working set is fixed in size and lives in the object.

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

    /** Names the two slots of a destination; done once, when the voice is built. */
    void bindDestination (int destination, const ModulationSlot& firstSlot, const ModulationSlot& secondSlot);

    /** Binds a group's slots: pair k is the first slot of destination first + k, pair N + k its second. */
    template <size_t numSlots>
    void bindGroup (int firstDestination, const std::array<ModulationSlot, numSlots>& slots)
    {
        constexpr int numGroupDestinations = static_cast<int> (numSlots / 2);
        for (int k = 0; k < numGroupDestinations; ++k)
            bindDestination (firstDestination + k, slots[(std::size_t) k],
                             slots[(std::size_t) (numGroupDestinations + k)]);
    }

    /** Reads every slot's source and amount and builds the index lists of the sources that are
        on now (sourceOn[0] is source 1). A source that is off gets empty lists until the next call. */
    void readSlots (const std::array<bool, numSources>& sourceOn) noexcept;

    /** Adds value x amount into every sum the source is assigned to, once per assigned slot. */
    void addSource (int source, float value) noexcept
    {
        // A quiet matrix has no slot assigned to any source; checked inline, as sources add every sample.
        if (!quiet)
            addAssignedSource (source, value);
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

    /** False while, for this render call, no source adds into any of these sums and each of them
        was 0 when the slots were read: each of their takes then gives 0. */
    bool isFed (int firstDestination, int count) const noexcept
    {
        for (int d = firstDestination; d < firstDestination + count; ++d)
            if (fed[(std::size_t) d])
                return true;
        return false;
    }

    float peek (int destination) const noexcept { return sums[(std::size_t) destination]; }

private:
    struct IndexList
    {
        std::array<std::uint8_t, numDestinations> destinations{};
        int count = 0;
    };

    struct SlotSide
    {
        std::array<const ModulationSlot*, numDestinations> slots{};
        std::array<float, numDestinations> amounts{};
        std::array<IndexList, numSources> lists{};
    };

    bool readSide (SlotSide& side, const std::array<bool, numSources>& sourceOn) noexcept;
    void discardSums (int firstDestination, int count) noexcept;
    void addAssignedSource (int source, float value) noexcept;
    void addFromList (const SlotSide& side, int sourceIndex, float value) noexcept;

    std::array<float, numDestinations> sums{};
    // Per destination, for the render call: a source is assigned to it or its sum was carried over.
    std::array<bool, numDestinations> fed{};
    SlotSide firstSide, secondSide;
    // True for a render call in which no source adds into any sum and every sum started at 0.
    bool quiet = false;
};

} // namespace ostrel

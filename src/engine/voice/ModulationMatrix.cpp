#include "ModulationMatrix.h"

#include <algorithm>

namespace ostrel
{

void ModulationMatrix::bindDestination (int destination, const ModulationSlot& firstSlot,
                                        const ModulationSlot& secondSlot)
{
    jassert (destination >= 0 && destination < numDestinations);
    firstSide.slots[(size_t) destination] = &firstSlot;
    secondSide.slots[(size_t) destination] = &secondSlot;
}

void ModulationMatrix::readSlots (const std::array<bool, numSources>& sourceOn) noexcept
{
    for (size_t d = 0; d < sums.size(); ++d)
        fed[d] = sums[d] != 0.0f;
    const bool firstInUse = readSide (firstSide, sourceOn);
    const bool secondInUse = readSide (secondSide, sourceOn);
    quiet = !firstInUse && !secondInUse
            && std::all_of (sums.begin(), sums.end(), [] (float sum) { return sum == 0.0f; });
}

bool ModulationMatrix::readSide (SlotSide& side, const std::array<bool, numSources>& sourceOn) noexcept
{
    for (auto& list : side.lists)
        list.count = 0;
    bool inUse = false;

    for (int d = 0; d < numDestinations; ++d)
    {
        const auto* slot = side.slots[(size_t) d];
        if (slot == nullptr || slot->source == nullptr || slot->amount == nullptr)
        {
            side.amounts[(size_t) d] = 0.0f;
            continue;
        }

        side.amounts[(size_t) d] = slot->amount->get();
        const int source = slot->source->getIndex();

        // 0, 12 and anything else outside the eleven sources modulate nothing.
        if (source < ModulationSource::first || source > ModulationSource::last)
            continue;

        const auto sourceIndex = (size_t) (source - ModulationSource::first);
        if (!sourceOn[sourceIndex])
            continue;

        auto& list = side.lists[sourceIndex];
        list.destinations[(size_t) list.count++] = static_cast<std::uint8_t> (d);
        fed[(size_t) d] = true;
        inUse = true;
    }
    return inUse;
}

void ModulationMatrix::addAssignedSource (int source, float value) noexcept
{
    if (source < ModulationSource::first || source > ModulationSource::last)
        return;

    const int sourceIndex = source - ModulationSource::first;
    addFromList (firstSide, sourceIndex, value);
    addFromList (secondSide, sourceIndex, value);
}

void ModulationMatrix::addFromList (const SlotSide& side, int sourceIndex, float value) noexcept
{
    const auto& list = side.lists[(size_t) sourceIndex];
    for (int i = 0; i < list.count; ++i)
    {
        const auto d = list.destinations[(size_t) i];
        sums[d] += side.amounts[d] * value;
    }
}

void ModulationMatrix::discardSums (int firstDestination, int count) noexcept
{
    for (int d = firstDestination; d < firstDestination + count; ++d)
        sums[(size_t) d] = 0.0f;
}

} // namespace ostrel

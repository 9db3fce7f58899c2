#include "ModulationMatrix.h"

#include <algorithm>

namespace ostrel
{

void ModulationMatrix::bindDestination (int destination, const ModulationSlot& firstSlot,
                                        const ModulationSlot& secondSlot)
{
    jassert (destination >= 0 && destination < numDestinations);
    boundSlots[(size_t) destination] = &firstSlot;
    boundSlots[(size_t) (numDestinations + destination)] = &secondSlot;
}

void ModulationMatrix::readSlots (const std::array<bool, numSources>& sourceOn) noexcept
{
    std::array<int, numSources> counts{};
    for (size_t s = 0; s < boundSlots.size(); ++s)
    {
        auto& reading = readings[s];
        reading.sourceIndex = -1;
        const auto* slot = boundSlots[s];
        if (slot == nullptr || slot->source == nullptr || slot->amount == nullptr)
            continue;

        // 0, 12 and anything else outside the eleven sources modulate nothing.
        const int source = slot->source->getIndex();
        if (source < ModulationSource::first || source > ModulationSource::last)
            continue;

        const int sourceIndex = source - ModulationSource::first;
        if (!sourceOn[(size_t) sourceIndex])
            continue;

        reading.sourceIndex = sourceIndex;
        reading.amount = slot->amount->get();
        ++counts[(size_t) sourceIndex];
    }

    bounds[0] = 0;
    for (size_t k = 0; k < counts.size(); ++k)
        bounds[k + 1] = bounds[k] + counts[k];

    // With no slot in use nothing is fed, and the matrix is quiet unless a sum carries a value over.
    fed.fill (false);
    if (bounds[numSources] == 0)
    {
        quiet = std::all_of (sums.begin(), sums.end(), [] (float sum) { return sum == 0.0f; });
        return;
    }
    quiet = false;

    // Slots in their order (first slots, then second slots, each by destination), so that a sum fed
    // twice by one source adds the first slot's share first.
    std::array<int, numSources> next{};
    std::copy (bounds.begin(), bounds.end() - 1, next.begin());
    for (size_t s = 0; s < readings.size(); ++s)
    {
        const auto& reading = readings[s];
        if (reading.sourceIndex < 0)
            continue;

        const auto destination = static_cast<std::uint32_t> (s % (size_t) numDestinations);
        entries[(size_t) next[(size_t) reading.sourceIndex]++] = {reading.amount, destination};
        fed[destination] = true;
    }
}

void ModulationMatrix::discardSums (int firstDestination, int count) noexcept
{
    for (int d = firstDestination; d < firstDestination + count; ++d)
        sums[(size_t) d] = 0.0f;
}

} // namespace ostrel

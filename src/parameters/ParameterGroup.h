#pragma once

#include "ModulationSlot.h"
#include "ParameterRow.h"
#include "Parameters.h"

#include <array>
#include <memory>

namespace ostrel
{

// The one implementation behind all fifteen groups. It creates a group's parameters from
// its layout, hands them to the processor, and saves and loads them row by row. Named
// group classes derive from it and expose typed pointers to the voice and the editor.
//
// Loading never lets an attribute put a non-finite or out-of-range number into a
// parameter: a float or int whose text reads as NaN or infinity counts as missing, and
// every number is brought into the parameter's range before it is narrowed.
class ParameterGroup : public Parameters
{
public:
    ParameterGroup (GroupLayout layout, const ChoiceLists& choiceLists);
    ~ParameterGroup() override;

    void addToProcessor (juce::AudioProcessor& processor) override;
    void saveToXml (StateAttributes& xml) const override;
    void loadFromXml (const StateAttributes& xml) override;

    // Writes every parameter's default through its own assignment, in ID order, so the
    // host hears only of the values that change.
    void resetToDefaults();
    // The same for the parameter at the given index alone.
    void resetToDefault (int index);

    // Every parameter of the group, in ID order.
    int size() const { return (int) parameters.size(); }
    juce::RangedAudioParameter* operator[] (int index) const { return parameters[(size_t) index]; }
    const GroupLayout& getLayout() const { return layout; }

protected:
    juce::AudioParameterBool* boolAt (int index) const;
    juce::AudioParameterChoice* choiceAt (int index) const;
    juce::AudioParameterFloat* floatAt (int index) const;
    juce::AudioParameterInt* intAt (int index) const;

    // The slot pairs that fill the group from the given index to its end.
    template <size_t numSlots>
    std::array<ModulationSlot, numSlots> slotsFrom (int firstSourceIndex) const
    {
        jassert (firstSourceIndex + 2 * (int) numSlots == size());
        std::array<ModulationSlot, numSlots> slots;

        for (size_t p = 0; p < numSlots; ++p)
            slots[p] = {choiceAt (firstSourceIndex + 2 * (int) p),
                        floatAt (firstSourceIndex + 2 * (int) p + 1)};

        return slots;
    }

private:
    void saveRow (StateAttributes& xml, int index) const;
    void loadRow (const StateAttributes& xml, int index);

    const GroupLayout layout;
    std::vector<juce::RangedAudioParameter*> parameters;
    std::vector<juce::Identifier> attributeNames;

    // Until the processor takes them, the group owns its parameters.
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> unregistered;

    JUCE_DECLARE_NON_COPYABLE (ParameterGroup)
};

} // namespace ostrel

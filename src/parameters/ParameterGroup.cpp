/*
 * Turns a group layout into framework parameters and moves their values to and from state
 * attributes. The constructor creates one parameter per row, numbered on from the layout's first
 * ID, and keeps both an owning list and a list of plain pointers. addToProcessor hands ownership
 * to the processor, after which only the pointers remain. Saving and loading walk the layout's
 * attribute order, while the typed accessors look up rows by their ID-order index. Loading clamps
 * each value into its row's range, and for floats it searches for a normalised position that
 * reproduces the stored value exactly.
 */
#include "ParameterGroup.h"

#include "AttributeReader.h"
#include "SkewedRange.h"

namespace ostrel
{
namespace
{
// Unless the row's name is whole, it is prefixed by the group word and a bar. For example, group
// word "Filter" and row "Cutoff" give "Filter | Cutoff".
juce::String displayName (const GroupLayout& layout, const ParameterRow& row)
{
    return row.nameIsWhole ? juce::String (row.name) : juce::String (layout.groupWord) + " | " + row.name;
}

std::unique_ptr<juce::RangedAudioParameter>
createParameter (const GroupLayout& layout, const ParameterRow& row, int id, const ChoiceLists& choiceLists)
{
    // The decimal ID, with version hint 0, is also the text of the row's state attribute name.
    const juce::ParameterID parameterId{juce::String (id), 0};
    const auto name = displayName (layout, row);

    switch (row.kind)
    {
        case ParameterKind::boolean:
            // Defaults are held as floats, so 0.5 and above count as on.
            return std::make_unique<juce::AudioParameterBool> (parameterId, name, row.defaultValue >= 0.5f,
                                                               juce::AudioParameterBoolAttributes());
        case ParameterKind::choice:
            // row.choices points to one StringArray member of ChoiceLists, selecting the list. The
            // float default is truncated to an index.
            return std::make_unique<juce::AudioParameterChoice> (
                parameterId, name, choiceLists.*(row.choices), (int) row.defaultValue,
                juce::AudioParameterChoiceAttributes());
        case ParameterKind::plainFloat: // the framework puts it on a 0.01 grid from its minimum
            return std::make_unique<juce::AudioParameterFloat> (parameterId, name, row.minimum, row.maximum,
                                                                row.defaultValue);
        case ParameterKind::skewedFloat:
            // SkewedRange::create builds the skew into the range. The default is passed as a value
            // in range units, not as a normalised position.
            return std::make_unique<juce::AudioParameterFloat> (
                parameterId, name, SkewedRange::create (row.minimum, row.maximum, row.skew), row.defaultValue,
                juce::AudioParameterFloatAttributes());
        case ParameterKind::integer:
            // Minimum, maximum and default are truncated towards zero.
            return std::make_unique<juce::AudioParameterInt> (parameterId, name, (int) row.minimum,
                                                              (int) row.maximum, (int) row.defaultValue,
                                                              juce::AudioParameterIntAttributes());
    }

    // Reached only for a kind outside the enum, and yields an empty pointer.
    jassertfalse;
    return {};
}

// The framework stores a float through its normalised position, and for a skewed range or a 0.01 grid
// that trip can move the value by a few ulps. A restore must give back exactly what was saved, so walk the
// position ulp by ulp towards a position that maps onto the value itself.
void assignExactly (juce::AudioParameterFloat& parameter, float target)
{
    // Bounds the walk. A miss that needs more than 256 ulps keeps the framework's own result.
    constexpr int maximumSteps = 256;

    // Plain assignment goes first. If it lands exactly, no search is needed.
    parameter = target;
    if (parameter.get() == target)
        return;

    // The parameter's own mapping, not its range's: the parameter snaps to the range's 0.01 grid, and
    // it is the snapped value that must come back.
    float position = parameter.convertTo0to1 (target);
    // Walk upward when the current position maps below the target, and downward otherwise.
    const float direction = parameter.convertFrom0to1 (position) < target ? 1.0f : -1.0f;

    for (int step = 0; step < maximumSteps; ++step)
    {
        // Moves one ulp towards +1 or -1. For example, from 0.5 upward it gives 0.50000006.
        const float candidate = std::nextafter (position, direction);
        // Leaving [0, 1] means no valid position remains, so the nearest value the framework chose
        // is kept.
        if (candidate < 0.0f || candidate > 1.0f)
            return;

        const float reached = parameter.convertFrom0to1 (candidate);
        if (reached == target)
        {
            // Sets the found position with host notification, as plain assignment would.
            parameter.setValueNotifyingHost (candidate);
            return;
        }
        // The product is positive once the mapped value has passed the target in the walk's
        // direction.
        if ((reached - target) * direction > 0.0f)
            return; // stepped past it: no position maps exactly, keep the nearest the framework chose

        position = candidate;
    }
}
} // namespace

// Rows get consecutive IDs. For example, row 3 of a layout with firstId 150 gets ID 153.
ParameterGroup::ParameterGroup (GroupLayout groupLayout, const ChoiceLists& choiceLists)
    : layout (std::move (groupLayout))
{
    for (size_t k = 0; k < layout.rows.size(); ++k)
    {
        const int id = layout.firstId + (int) k;
        unregistered.push_back (createParameter (layout, layout.rows[k], id, choiceLists));
        // The raw pointer is taken while the group still owns the parameter. It refers to the same
        // object after addToProcessor releases ownership.
        parameters.push_back (unregistered.back().get());
        // Each attribute name is built once here, and saveRow and loadRow reuse it by row index.
        attributeNames.emplace_back (juce::String (id));
    }
}

ParameterGroup::~ParameterGroup() = default;

// After the first call the owning list is empty, so calling again adds nothing. The parameters
// pointers go on referring to the objects the processor now holds.
void ParameterGroup::addToProcessor (juce::AudioProcessor& processor)
{
    for (auto& parameter : unregistered)
        processor.addParameter (parameter.release());

    // Only released, empty owners remain, so the group's destructor does not delete anything the
    // processor has taken.
    unregistered.clear();
}

void ParameterGroup::saveToXml (StateAttributes& xml) const
{
    // The indices follow the layout's attribute order rather than ID order. Each one is still an
    // ID-order row index.
    for (auto index : layout.attributeOrder)
        saveRow (xml, index);
}

void ParameterGroup::loadFromXml (const StateAttributes& xml)
{
    for (auto index : layout.attributeOrder)
        loadRow (xml, index);
}

void ParameterGroup::resetToDefaults()
{
    for (int index = 0; index < size(); ++index)
        resetToDefault (index);
}

void ParameterGroup::resetToDefault (int index)
{
    // The index is not checked here and must be below size().
    const auto& row = layout.rows[(size_t) index];
    const float value = row.defaultValue;

    switch (row.kind)
    {
        // Each kind converts the float default exactly as createParameter did, so a reset matches
        // a freshly built group.
        case ParameterKind::boolean:
            *boolAt (index) = value >= 0.5f;
            break;
        case ParameterKind::choice:
            *choiceAt (index) = (int) value;
            break;
        case ParameterKind::plainFloat:
        case ParameterKind::skewedFloat:
            *floatAt (index) = value;
            break;
        case ParameterKind::integer:
            *intAt (index) = (int) value;
            break;
    }
}

void ParameterGroup::saveRow (StateAttributes& xml, int index) const
{
    const auto& name = attributeNames[(size_t) index];

    switch (layout.rows[(size_t) index].kind)
    {
        // Booleans are saved as 1 or 0 and choices as their index, both as whole numbers.
        case ParameterKind::boolean:
            xml.set (name, boolAt (index)->get() ? 1 : 0);
            break;
        case ParameterKind::choice:
            xml.set (name, choiceAt (index)->getIndex());
            break;
        case ParameterKind::plainFloat:
        case ParameterKind::skewedFloat:
            // Widening to double keeps the float's exact value in the attribute.
            xml.set (name, (double) floatAt (index)->get());
            break;
        case ParameterKind::integer:
            // Ints are also saved as doubles, which is why loadRow reads them back as finite
            // numbers.
            xml.set (name, (double) intAt (index)->get());
            break;
    }
}

void ParameterGroup::loadRow (const StateAttributes& xml, int index)
{
    const auto& row = layout.rows[(size_t) index];
    const auto& name = attributeNames[(size_t) index];

    switch (row.kind)
    {
        // A missing attribute gives row.fallback, and any nonzero whole number means on.
        case ParameterKind::boolean:
            *boolAt (index) = attributes::readWholeNumber (xml, name, (std::int64_t) row.fallback) != 0;
            break;

        case ParameterKind::choice:
        {
            auto* choice = choiceAt (index);
            // The value read is clamped to valid indices. On the fourteen-entry filter list, 20
            // becomes 13 and -1 becomes 0.
            const auto value = attributes::readWholeNumber (xml, name, (std::int64_t) row.fallback);
            *choice = (int) juce::jlimit<std::int64_t> (0, choice->choices.size() - 1, value);
            break;
        }

        case ParameterKind::plainFloat:
        case ParameterKind::skewedFloat:
        {
            const auto value = attributes::readFiniteNumber (xml, name, row.fallback);
            // Clamping in double before narrowing keeps a stored 1e300 from overflowing float.
            assignExactly (*floatAt (index), (float) juce::jlimit<double> (row.minimum, row.maximum, value));
            break;
        }

        // For example, a stored 3.7 in range 1 to 8 sets the parameter to 3.
        case ParameterKind::integer:
        {
            // Stored as a double; the framework's reading narrows it to float and truncates it.
            const auto value = attributes::readFiniteNumber (xml, name, row.fallback);
            *intAt (index) = (int) (float) juce::jlimit<double> (row.minimum, row.maximum, value);
            break;
        }
    }
}

juce::AudioParameterBool* ParameterGroup::boolAt (int index) const
{
    // A row of another kind fails the cast. jassert stops debug builds there, and release builds
    // return null.
    auto* parameter = dynamic_cast<juce::AudioParameterBool*> (parameters[(size_t) index]);
    jassert (parameter != nullptr);
    return parameter;
}

juce::AudioParameterChoice* ParameterGroup::choiceAt (int index) const
{
    // Same lookup as boolAt, for choice rows.
    auto* parameter = dynamic_cast<juce::AudioParameterChoice*> (parameters[(size_t) index]);
    jassert (parameter != nullptr);
    return parameter;
}

juce::AudioParameterFloat* ParameterGroup::floatAt (int index) const
{
    // Plain and skewed float rows both come back as AudioParameterFloat.
    auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (parameters[(size_t) index]);
    jassert (parameter != nullptr);
    return parameter;
}

juce::AudioParameterInt* ParameterGroup::intAt (int index) const
{
    // Same lookup as boolAt, for integer rows.
    auto* parameter = dynamic_cast<juce::AudioParameterInt*> (parameters[(size_t) index]);
    jassert (parameter != nullptr);
    return parameter;
}

} // namespace ostrel

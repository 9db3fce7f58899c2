/*
 * Keeps the saved element's attributes as an ordered list of name and text pairs: set replaces the
 * first entry of its name or appends, add always appends, and every lookup returns the first match
 * by a linear search.
 */
#include "StateAttributes.h"

namespace ostrel
{

void StateAttributes::set (const juce::Identifier& name, int value)
{
    setText (name, juce::String (value));
}

void StateAttributes::set (const juce::Identifier& name, double value)
{
    // The framework's element writes a double in the shortest form that reads back the same, as its
    // variant does.
    setText (name, juce::var (value).toString());
}

void StateAttributes::add (const juce::Identifier& name, const juce::String& text)
{
    entries.emplace_back (name, text);
}

void StateAttributes::setText (const juce::Identifier& name, const juce::String& text)
{
    // Only the first entry of the name is replaced; later duplicates appended by add stay in the
    // list, still hidden from lookups.
    for (auto& entry : entries)
    {
        if (entry.first == name)
        {
            entry.second = text;
            return;
        }
    }
    add (name, text);
}

const juce::String* StateAttributes::find (const juce::Identifier& name) const
{
    for (const auto& entry : entries)
        if (entry.first == name)
            return &entry.second;
    return nullptr;
}

bool StateAttributes::has (const juce::Identifier& name) const
{
    return find (name) != nullptr;
}

const juce::String& StateAttributes::getText (const juce::Identifier& name) const
{
    // A static empty text, so the returned reference stays valid when the name is absent.
    static const juce::String none;
    const auto* text = find (name);
    return text != nullptr ? *text : none;
}

double StateAttributes::getDouble (const juce::Identifier& name, double fallback) const
{
    const auto* text = find (name);
    // The fallback applies only to a missing attribute; a present text is always parsed, whatever
    // it holds.
    return text != nullptr ? text->getDoubleValue() : fallback;
}

} // namespace ostrel

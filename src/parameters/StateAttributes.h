#pragma once

// The attributes of the saved state's one element, in order, as name and text. The parameter
// attributes are named by bare IDs ("0" to "401"), which the XML standard does not allow as names, and
// the framework's XML element asserts on every such name it stores or parses: with assertion logging
// on, one log line per parameter on every save and load. This list holds them without that check. The
// texts are written exactly as the framework's element writes its numbers, and read as its readers
// read them.

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace ostrel
{

class StateAttributes
{
public:
    /** Sets an attribute to a number in the framework's text form, replacing one of the same name. */
    void set (const juce::Identifier& name, int value);
    void set (const juce::Identifier& name, double value);

    /** Appends an attribute as read from a document; a later one of the same name is kept but hidden. */
    void add (const juce::Identifier& name, const juce::String& text);

    bool has (const juce::Identifier& name) const;
    /** The text of the first attribute of the name, or an empty text. */
    const juce::String& getText (const juce::Identifier& name) const;
    /** The text read as a decimal number, or the fallback when there is no such attribute. */
    double getDouble (const juce::Identifier& name, double fallback) const;

    int size() const noexcept { return (int) entries.size(); }
    const juce::Identifier& getName (int index) const { return entries[(size_t) index].first; }
    const juce::String& getText (int index) const { return entries[(size_t) index].second; }

private:
    void setText (const juce::Identifier& name, const juce::String& text);
    const juce::String* find (const juce::Identifier& name) const;

    std::vector<std::pair<juce::Identifier, juce::String>> entries;
};

} // namespace ostrel

#pragma once

// The saved state's bytes: the framework's binary XML block (magic number, text length, the XML text
// of one element on one line, a zero byte), written and read without the framework's XML element,
// whose name check asserts on every attribute named by a bare parameter ID. The bytes written are
// those the framework writes for the same element. Reading takes a block in that form directly; any
// other block (another layout of the text, children, comments, entities) goes through the framework's
// own parser, so every block reads as the framework would read it.

#include "parameters/StateAttributes.h"

#include <juce_core/juce_core.h>

namespace ostrel
{

namespace StateBlock
{
/** Replaces destData with the block of one empty element with the given tag and attributes. */
void write (const juce::Identifier& tag, const StateAttributes& attributes, juce::MemoryBlock& destData);

/** The root element of a block: its tag and attributes. False when the block holds no element. */
bool read (const void* data, int sizeInBytes, juce::String& tag, StateAttributes& attributes);
} // namespace StateBlock

} // namespace ostrel

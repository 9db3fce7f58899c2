/*
 * Copies a plug-in's state block to a file unchanged, and feeds a file's bytes back to the
 * plug-in. Both functions report failure by returning false and filling the error text.
 */
#include "StateFile.h"

namespace ostrel::host
{

bool StateFile::save (juce::AudioPluginInstance& instance, const juce::File& file, juce::String& error)
{
    juce::MemoryBlock state;
    instance.getStateInformation (state);

    // The block is written exactly as getStateInformation produced it, with no header or framing
    // added.
    if (!file.replaceWithData (state.getData(), state.getSize()))
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }

    return true;
}

bool StateFile::restore (juce::AudioPluginInstance& instance, const juce::File& file, juce::String& error)
{
    juce::MemoryBlock state;

    // An unreadable or empty file is refused, and the plug-in is never handed an empty state.
    if (!file.loadFileAsData (state) || state.isEmpty())
    {
        error = "cannot read a state from " + file.getFullPathName();
        return false;
    }

    // Success here only means the bytes were handed over; setStateInformation returns nothing, so
    // the plug-in cannot report whether it accepted them.
    instance.setStateInformation (state.getData(), (int) state.getSize());
    return true;
}

} // namespace ostrel::host

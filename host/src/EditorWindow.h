#pragma once

// A plug-in's editor shown as a DAW shows it: the hosted view inside a top-level window of the host's
// own, on screen at a place the caller chooses. Opening builds the view, which has the plug-in build
// its editor and attach it to our window; from then on the plug-in's windows and timers run on this
// thread's message loop. Closing removes the view, and the plug-in deletes its editor. Needs a display.

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ostrel::host
{

class EditorWindow
{
public:
    /** Opens the instance's editor with the window's top-left corner at the given point of the screen. */
    explicit EditorWindow (juce::AudioPluginInstance& instance, juce::Point<int> topLeft = {});

    /** Closes the view, then takes the window off the screen. */
    ~EditorWindow();

    /** False when the plug-in gave no editor. */
    bool isOpen() const noexcept { return editor != nullptr; }

    /** The hosting side of the view; its size is the size the plug-in asked for. */
    juce::AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }

    /** The native handle of the top-level window that holds the view, or null. */
    void* getNativeWindow() const;

private:
    juce::Component frame;
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    JUCE_DECLARE_NON_COPYABLE (EditorWindow)
};

} // namespace ostrel::host

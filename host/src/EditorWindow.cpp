#include "EditorWindow.h"

namespace ostrel::host
{

namespace
{
// No title bar and no decorations: the view starts at the window's own origin, with or without a
// window manager.
constexpr int windowStyle = 0;
} // namespace

EditorWindow::EditorWindow (juce::AudioPluginInstance& instance, juce::Point<int> topLeft)
    : editor (instance.createEditorIfNeeded())
{
    if (editor == nullptr)
        return;

    frame.setOpaque (true);
    frame.setBounds (editor->getLocalBounds().withPosition (topLeft));
    frame.addAndMakeVisible (*editor);
    frame.addToDesktop (windowStyle);
    frame.setVisible (true);
}

EditorWindow::~EditorWindow()
{
    if (editor != nullptr)
    {
        frame.removeChildComponent (editor.get());
        editor.reset();
    }

    frame.removeFromDesktop();
}

void* EditorWindow::getNativeWindow() const
{
    if (auto* peer = frame.getPeer())
        return peer->getNativeHandle();
    return nullptr;
}

} // namespace ostrel::host

/*
 * Loads the plug-in, opens its editor in a native desktop window and runs the message loop briefly
 * so the plug-in can size its view. It then prints that size, destroys the editor and runs the
 * loop again so the window's teardown is processed before returning. It returns 1 when loading
 * fails or the plug-in has no editor.
 */
#include "EditorCommand.h"

#include "MessageLoop.h"
#include "PluginLoader.h"

#include <iostream>

namespace ostrel::host
{

namespace
{
constexpr int openMilliseconds = 300;
constexpr int closeMilliseconds = 50;
} // namespace

int EditorCommand::run (const CommandLine& commandLine)
{
    juce::String error;
    auto instance =
        PluginLoader::load (commandLine.bundle, commandLine.sampleRate, commandLine.blockSize, error);

    if (instance == nullptr)
    {
        std::cerr << "ostrel-host: " << error << std::endl;
        return 1;
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());

    if (editor == nullptr)
    {
        std::cerr << "ostrel-host: the plug-in offers no editor" << std::endl;
        return 1;
    }

    // On the desktop the hosting layer attaches the plug-in's own view to a native window.
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    MessageLoop::runFor (openMilliseconds);

    std::cout << "editor: " << editor->getWidth() << " x " << editor->getHeight() << ", on the desktop "
              << (editor->isOnDesktop() ? "yes" : "no") << std::endl;

    // Destroys the editor while the instance it belongs to is still alive. The short loop that
    // follows lets the closing window be handled.
    editor.reset();
    MessageLoop::runFor (closeMilliseconds);
    return 0;
}

} // namespace ostrel::host

// ostrel-snapshot <target> --out file.png [--scale N]   draws a widget, a panel or the editor
// ostrel-snapshot --list                                names the targets
//
// The component is built on a real processor and drawn off screen, so no display is needed.

#include "SnapshotTargets.h"
#include "processor/OstrelAudioProcessor.h"

#include <iostream>

namespace
{

int usage()
{
    std::cerr << "usage: ostrel-snapshot <target> --out file.png [--scale N]\n"
                 "       ostrel-snapshot --list\n";
    return 2;
}

int draw (const ostrel::snapshot::SnapshotTarget& target, const juce::File& output, float scale)
{
    ostrel::OstrelAudioProcessor processor;
    auto component = target.create (processor);
    component->setSize (target.width, target.height);

    const auto image = component->createComponentSnapshot (component->getLocalBounds(), true, scale);
    component.reset();

    output.deleteFile();
    juce::FileOutputStream stream (output);
    if (!stream.openedOk() || !juce::PNGImageFormat().writeImageToStream (image, stream))
    {
        std::cerr << "ostrel-snapshot: cannot write " << output.getFullPathName() << "\n";
        return 1;
    }

    std::cout << output.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return 0;
}

} // namespace

int main (int argc, char* argv[])
{
    using namespace ostrel::snapshot;

    juce::StringArray arguments;
    for (int index = 1; index < argc; ++index)
        arguments.add (juce::String::fromUTF8 (argv[index]));

    if (arguments == juce::StringArray ("--list"))
    {
        for (const auto& target : snapshotTargets())
            std::cout << target.name << " (" << target.width << " x " << target.height << ")\n";
        return 0;
    }

    if (arguments.isEmpty())
        return usage();

    const auto* target = findSnapshotTarget (arguments[0]);
    if (target == nullptr)
    {
        std::cerr << "ostrel-snapshot: no target \"" << arguments[0] << "\" (see --list)\n";
        return 2;
    }

    juce::File output;
    float scale = 1.0f;
    for (int index = 1; index < arguments.size(); index += 2)
    {
        const auto& option = arguments[index];
        const auto value = arguments[index + 1];
        if (value.isEmpty())
            return usage();
        if (option == "--out")
            output = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (option == "--scale" && value.getFloatValue() > 0.0f && value.getFloatValue() <= 8.0f)
            scale = value.getFloatValue();
        else
            return usage();
    }

    if (output == juce::File())
        return usage();

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return draw (*target, output, scale);
}

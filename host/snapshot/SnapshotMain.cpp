// ostrel-snapshot <target> --out file.png [--scale N] [--set ID=VALUE ...] [--page SECTION=PAGE ...]
//                                                       draws a widget, a panel or the editor
// ostrel-snapshot --list                                names the targets
//
// The component is built on a real processor and drawn off screen, so no display is needed. With
// --set and --page the processor first loads a patch that differs from the default in those
// parameters (in their own terms: a choice by its index) and section pages, as a host restores one.

#include "SnapshotTargets.h"
#include "processor/OstrelAudioProcessor.h"

#include <functional>
#include <iostream>
#include <optional>

namespace
{

int usage()
{
    std::cerr << "usage: ostrel-snapshot <target> --out file.png [--scale N] [--set ID=VALUE ...]\n"
                 "                      [--page SECTION=PAGE ...]\n"
                 "       ostrel-snapshot --list\n";
    return 2;
}

struct Patch
{
    std::vector<std::pair<int, float>> settings;
    std::vector<std::pair<int, int>> pages;

    bool isDefault() const { return settings.empty() && pages.empty(); }
};

std::optional<std::pair<int, float>> parseAssignment (const juce::String& text)
{
    if (!text.containsChar ('='))
        return std::nullopt;
    const auto left = text.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto right = text.fromFirstOccurrenceOf ("=", false, false).trim();
    if (!left.containsOnly ("0123456789") || left.isEmpty() || right.isEmpty())
        return std::nullopt;
    return std::pair<int, float> (left.getIntValue(), right.getFloatValue());
}

bool load (ostrel::OstrelAudioProcessor& processor, const Patch& patch)
{
    const auto& parameters = processor.getParameters();
    for (const auto& [id, value] : patch.settings)
    {
        // The array answers an index outside it with null.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[id]);
        if (parameter == nullptr)
        {
            std::cerr << "ostrel-snapshot: no parameter " << id << "\n";
            return false;
        }
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
    for (const auto& [section, page] : patch.pages)
        processor.setSelectedPage (section, page);

    // Through the saved state, so the panels load the patch as after a host's restore.
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    processor.setStateInformation (state.getData(), (int) state.getSize());
    return true;
}

// A few ticks of every timer in the tree, as if the editor had been open for a moment: the panels
// load their slots and the sections settle on their pages.
void settle (juce::Component& component)
{
    for (int round = 0; round < 3; ++round)
    {
        std::function<void (juce::Component&)> tickAll = [&] (juce::Component& c)
        {
            if (auto* timer = dynamic_cast<juce::Timer*> (&c))
                timer->timerCallback();
            for (auto* child : c.getChildren())
                tickAll (*child);
        };
        tickAll (component);
    }
}

int draw (const ostrel::snapshot::SnapshotTarget& target, const juce::File& output, float scale,
          const Patch& patch)
{
    ostrel::OstrelAudioProcessor processor;
    if (!patch.isDefault() && !load (processor, patch))
        return 2;

    auto component = target.create (processor);
    component->setSize (target.width, target.height);
    settle (*component);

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
    Patch patch;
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
        else if (const auto assignment = parseAssignment (value); option == "--set" && assignment)
            patch.settings.push_back (*assignment);
        else if (option == "--page" && assignment)
            patch.pages.emplace_back (assignment->first, (int) assignment->second);
        else
            return usage();
    }

    if (output == juce::File())
        return usage();

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return draw (*target, output, scale, patch);
}

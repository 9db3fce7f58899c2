#pragma once

// What the editor costs, measured through the VST3 wrapper with the editor shown in a window of the
// benchmark's own: how long it takes to open (built and laid out, first painted, showing its settled
// picture), what it costs while it sits idle with every panel's timer running and nothing changing, and
// whether the audio renders any slower while it is open. Figures for people to read; nothing is asserted.

#include "BenchOptions.h"
#include "NotePattern.h"
#include "TimedRenderer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <ostream>
#include <vector>

namespace ostrel::bench
{

class EditorBench
{
public:
    EditorBench (const BenchOptions& options, std::ostream& out);
    ~EditorBench();

    /** Measures and prints; false (with the reason printed) when the editor could not be measured. */
    bool run();

private:
    struct Openings
    {
        std::vector<double> builtMilliseconds;
        std::vector<double> firstPaintMilliseconds;
        std::vector<double> settledMilliseconds;
        int neverSettled = 0;
    };

    struct IdleCost
    {
        double messageThreadPercent = 0.0;
        double processPercent = 0.0;
    };

    enum class IdleScene
    {
        noWindow,
        emptyHostWindow, // the host's own window of the same size, without the plug-in's view
        editorOpen
    };

    bool load();
    Openings measureOpenings();
    IdleCost measureIdle (IdleScene scene);
    void printIdleCosts();
    void measureRenderCost();
    double renderWhileTheLoopTurns (const BlockSchedule& schedule);

    const BenchOptions& options;
    std::ostream& out;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<TimedRenderer> renderer; // declared after the instance, so it goes first
    juce::Rectangle<int> editorArea;
    NotePattern pattern;
};

} // namespace ostrel::bench

#pragma once

// The whole benchmark run: Ostrel and the peer loaded side by side, the same patterns rendered through
// each in alternation over several repetitions (so drifting clock speed or a noisy neighbour hits both
// alike), then the figures as one table. Everything printed goes to the given stream.

#include "BenchOptions.h"
#include "NotePattern.h"
#include "OutputLevel.h"
#include "TimedRenderer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <ostream>
#include <vector>

namespace ostrel::bench
{

class BenchSuite
{
public:
    BenchSuite (BenchOptions options, std::ostream& out);
    ~BenchSuite();

    /** Runs everything and prints the results; returns the process exit code. */
    int run();

private:
    struct Contender
    {
        juce::String name;
        std::unique_ptr<juce::AudioPluginInstance> instance;
        std::unique_ptr<TimedRenderer> renderer; // declared after the instance, so it goes first
    };

    struct Job
    {
        Contender* contender = nullptr;
        juce::String patternName;
        const NotePattern* pattern = nullptr;
        const BlockSchedule* schedule = nullptr;
        const BlockSchedule* warmup = nullptr;
        std::vector<double> cpuSeconds;
        double otherThreadSeconds = 0.0; // summed over the repetitions
        OutputLevel level;
    };

    bool loadContenders();
    bool prepare (Contender& contender);
    void buildJobs();
    std::vector<Job*> jobsForRepetition (int repetition);
    static TimedRenderer::CpuTime renderOnce (Job& job, const BlockSchedule& schedule);
    void printHeader();
    void printResults();
    void printOtherThreads();
    void printMemory();

    BenchOptions options;
    std::ostream& out;
    Contender ostrel;
    Contender ostrelHeavy;
    Contender peer;
    juce::String peerUri;
    NotePattern chord8;
    NotePattern single;
    NotePattern idle;
    BlockSchedule chord8Schedule;
    BlockSchedule singleSchedule;
    BlockSchedule chord8Warmup;
    BlockSchedule singleWarmup;
    BlockSchedule idleSchedule;
    BlockSchedule idleWarmup;
    std::vector<Job> jobs;
};

} // namespace ostrel::bench

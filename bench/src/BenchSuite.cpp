/*
 * Runs the side-by-side benchmark. It loads two Ostrel instances (one at defaults, one given the
 * heavy patch) and an optional peer, prepares a timed renderer for each, and builds jobs that pair
 * a contender with a note pattern and prebuilt block schedules. Every job gets one untimed warm-up
 * render. Then each repetition renders every job once, in an order that alternates within
 * same-pattern pairs, recording rendering-thread CPU seconds per repetition and summing
 * other-thread seconds. The results table, the other-thread shares and the per-voice memory figure
 * follow. Jobs point into this object's contenders, patterns and schedules, so they are valid only
 * while it lives.
 */
#include "BenchSuite.h"

#include "HeavyPatch.h"
#include "HostedParameters.h"
#include "PeerLoader.h"
#include "ResidentMemory.h"
#include "ResultTable.h"

#include "PluginLoader.h"

#include <algorithm>

namespace ostrel::bench
{

namespace
{
constexpr double warmupSeconds = 2.0;
constexpr int blocksToApplySettings = 8;
constexpr int stereo = 2;
constexpr double bytesPerKibibyte = 1024.0;
constexpr double bytesPerMebibyte = 1024.0 * 1024.0;

// Shortest of the repetitions' times, or NaN when there are none.
double best (const std::vector<double>& values)
{
    return values.empty() ? std::numeric_limits<double>::quiet_NaN()
                          : *std::min_element (values.begin(), values.end());
}

// Sorts a copy; with an even count it averages the two middle values, so {3, 1, 4, 2} sorts to 1 2
// 3 4 and gives 2.5.
double median (std::vector<double> values)
{
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();

    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

// Levels at or below the silence threshold print as "silent" instead of a decibel figure.
juce::String levelText (double decibels)
{
    return decibels <= OutputLevel::silenceDecibels ? juce::String ("silent")
                                                    : ResultTable::figure (decibels, 1);
}

// Keeps the text after the colon on the first "model name" line of /proc/cpuinfo; where that file
// or line is absent, it falls back to a fixed text.
juce::String processorName()
{
    for (const auto& line : juce::StringArray::fromLines (juce::File ("/proc/cpuinfo").loadFileAsString()))
        if (line.startsWith ("model name"))
            return line.fromFirstOccurrenceOf (":", false, false).trim();

    return "unknown processor";
}
} // namespace

BenchSuite::BenchSuite (BenchOptions optionsToUse, std::ostream& stream)
    : options (std::move (optionsToUse))
    , out (stream)
    , chord8 (NotePattern::chord8())
    , single (NotePattern::single())
    , idle (NotePattern::idle())
{
    // Schedules are built once so every repetition replays the same blocks. Warm-ups last 2 s, or
    // the whole render when that is shorter: --seconds 0.5 gives a 0.5 s warm-up.
    const auto rate = BenchOptions::sampleRate;
    const auto size = BenchOptions::blockSize;
    chord8Schedule = BlockSchedule::build (chord8, options.seconds, rate, size);
    singleSchedule = BlockSchedule::build (single, options.seconds, rate, size);
    chord8Warmup = BlockSchedule::build (chord8, juce::jmin (warmupSeconds, options.seconds), rate, size);
    singleWarmup = BlockSchedule::build (single, juce::jmin (warmupSeconds, options.seconds), rate, size);
    idleSchedule = BlockSchedule::build (idle, options.seconds, rate, size);
    idleWarmup = BlockSchedule::build (idle, juce::jmin (warmupSeconds, options.seconds), rate, size);
}

BenchSuite::~BenchSuite() = default;

bool BenchSuite::prepare (Contender& contender)
{
    host::RenderSettings settings;
    settings.sampleRate = BenchOptions::sampleRate;
    settings.blockSize = BenchOptions::blockSize;
    settings.numOutputChannels = stereo;
    contender.renderer = std::make_unique<TimedRenderer> (*contender.instance, settings);

    if (!contender.renderer->prepare())
    {
        out << "ostrel-bench: " << contender.name << " refused a stereo output and its own bus layout\n";
        return false;
    }

    // Parameter writes reach the processor with the next blocks, as a host's automation does.
    contender.renderer->processEmptyBlocks (blocksToApplySettings);
    return true;
}

bool BenchSuite::loadContenders()
{
    juce::String error;

    // Two separate instances from the same bundle, both named "Ostrel". The second receives the
    // heavy patch, and the table tells it apart by its "heavy" label.
    for (auto* contender : {&ostrel, &ostrelHeavy})
    {
        contender->name = "Ostrel";
        contender->instance = host::PluginLoader::load (options.bundle, BenchOptions::sampleRate,
                                                        BenchOptions::blockSize, error);

        if (contender->instance == nullptr)
        {
            out << "ostrel-bench: " << error << "\n";
            return false;
        }
    }

    const HostedParameters heavyParameters (*ostrelHeavy.instance);
    // The heavy patch is written before prepare, so the empty blocks that prepare runs carry it
    // into the processor before any timing.
    const auto missing = HeavyPatch::apply (heavyParameters);

    // Any parameter id the bundle lacks ends the run, with every such id listed.
    if (!missing.isEmpty())
    {
        out << "ostrel-bench: the bundle lacks parameters " << missing.joinIntoString (", ") << "\n";
        return false;
    }

    if (!prepare (ostrel) || !prepare (ostrelHeavy))
        return false;

    if (options.listHeavyPatch)
    {
        out << "heavy patch, as the plug-in reports it:\n";

        for (const auto& line : HeavyPatch::describe (heavyParameters))
            out << "  " << line << "\n";

        out << "\n";
    }

    auto loaded =
        PeerLoader::load (options.peerName, BenchOptions::sampleRate, BenchOptions::blockSize, error);

    // A missing peer is not an error: the suite goes on, and buildJobs adds no peer jobs.
    if (loaded.instance == nullptr)
    {
        out << "ostrel-bench: peer not loaded, measuring Ostrel alone: " << error << "\n\n";
        return true;
    }

    peerUri = loaded.uri;
    peer.name = loaded.instance->getName();
    peer.instance = std::move (loaded.instance);

    // A peer that fails to prepare loses its instance, which is what buildJobs and printHeader
    // test to leave it out.
    if (!prepare (peer))
        peer.instance.reset();

    return true;
}

void BenchSuite::buildJobs()
{
    // Contenders without an instance are skipped, so without a peer only the four Ostrel jobs
    // remain.
    const auto addJob = [this] (Contender& contender, const juce::String& label, const NotePattern& pattern,
                                const BlockSchedule& schedule, const BlockSchedule& warmup)
    {
        if (contender.instance == nullptr)
            return;

        Job job;
        job.contender = &contender;
        job.patternName = label;
        job.pattern = &pattern;
        job.schedule = &schedule;
        job.warmup = &warmup;
        job.cpuSeconds.reserve ((size_t) options.repetitions);
        jobs.push_back (std::move (job));
    };

    // Seven is the number of addJob calls below. Each shared pattern lists Ostrel and then the
    // peer next to each other, which jobsForRepetition relies on to swap them.
    jobs.reserve (7);
    addJob (ostrel, chord8.name, chord8, chord8Schedule, chord8Warmup);
    addJob (peer, chord8.name, chord8, chord8Schedule, chord8Warmup);
    addJob (ostrel, single.name, single, singleSchedule, singleWarmup);
    addJob (peer, single.name, single, singleSchedule, singleWarmup);
    addJob (ostrelHeavy, "heavy", chord8, chord8Schedule, chord8Warmup);
    addJob (ostrel, idle.name, idle, idleSchedule, idleWarmup);
    addJob (peer, idle.name, idle, idleSchedule, idleWarmup);
}

std::vector<BenchSuite::Job*> BenchSuite::jobsForRepetition (int repetition)
{
    // Jobs stand in pairs of one pattern (Ostrel, then the peer); odd repetitions swap each pair, so
    // neither plug-in always runs straight after the other.
    std::vector<Job*> order;

    for (auto& job : jobs)
        order.push_back (&job);

    if (repetition % 2 == 1)
        for (size_t index = 0; index + 1 < order.size(); ++index)
        {
            if (order[index]->patternName == order[index + 1]->patternName)
            {
                std::swap (order[index], order[index + 1]);
                ++index;
            }
        }

    return order;
}

TimedRenderer::CpuTime BenchSuite::renderOnce (Job& job, const BlockSchedule& schedule)
{
    // Only the render is timed. Releasing the pattern's notes and settling afterwards happens
    // outside the returned time, before the next job uses any renderer.
    auto& renderer = *job.contender->renderer;
    const auto time = renderer.render (schedule);
    renderer.settle (BlockSchedule::releaseAll (*job.pattern));
    return time;
}

void BenchSuite::printHeader()
{
    out << "ostrel-bench: " << juce::String (options.seconds, 1) << " s per render at "
        << juce::String (BenchOptions::sampleRate, 0) << " Hz, " << BenchOptions::blockSize
        << "-sample blocks, " << options.repetitions
        << (options.repetitions == 1 ? " repetition" : " repetitions") << ", default patches\n"
        << "  processor: " << processorName() << "\n"
        << "  Ostrel:    " << options.bundle.getFullPathName() << "\n";

    if (peer.instance != nullptr)
    {
        out << "  peer:      " << peer.name << " <" << peerUri << "> through LV2 hosting";

        // Printed only when the peer kept its own layout, giving its input and output channel
        // counts.
        if (peer.renderer->keptOwnBusLayout())
            out << " (kept its " << peer.instance->getTotalNumInputChannels() << "-in/"
                << peer.instance->getTotalNumOutputChannels() << "-out buses, inputs silent)";

        out << "\n";
    }

    out << "\n";
}

int BenchSuite::run()
{
    // A load failure has already printed its reason, so only the exit code 1 remains.
    if (!loadContenders())
        return 1;

    printHeader();
    buildJobs();

    // One untimed warm-up per job, in repetition 0's order, each after settling with no notes.
    for (auto* job : jobsForRepetition (0))
    {
        job->contender->renderer->settle ({});
        renderOnce (*job, *job->warmup);
    }

    for (int repetition = 0; repetition < options.repetitions; ++repetition)
    {
        for (auto* job : jobsForRepetition (repetition))
        {
            const auto time = renderOnce (*job, *job->schedule);
            // Only the rendering thread's CPU goes into the table; time on other threads is summed
            // separately for printOtherThreads.
            job->cpuSeconds.push_back (time.thisThread);
            job->otherThreadSeconds += time.otherThreads;

            // The output level is taken once, from the first timed repetition, since every
            // repetition renders the same schedule.
            if (repetition == 0)
                job->level = OutputLevel::measure (job->contender->renderer->getOutput(), stereo);
        }

        out << "  repetition " << (repetition + 1) << " of " << options.repetitions << " done\n"
            << std::flush;
    }

    out << "\n";
    printResults();
    printOtherThreads();
    printMemory();
    return 0;
}

void BenchSuite::printResults()
{
    ResultTable table ({"plug-in", "pattern", "CPU s best", "CPU s median", "x realtime", "Ostrel/peer best",
                        "Ostrel/peer median", "peak dBFS", "RMS dBFS"},
                       2);

    const auto findPeerJob = [this] (const juce::String& patternName) -> const Job*
    {
        for (const auto& job : jobs)
            if (job.contender == &peer && job.patternName == patternName)
                return &job;

        return nullptr;
    };

    for (const auto& job : jobs)
    {
        const auto audioSeconds = job.schedule->lengthSeconds (BenchOptions::sampleRate);
        const auto bestSeconds = best (job.cpuSeconds);
        const auto medianSeconds = median (job.cpuSeconds);
        // Ratios appear only on Ostrel rows that have a peer job with the same label; peer rows,
        // and any row whose label no peer job shares, get the missing marker.
        const auto* peerJob = job.contender != &peer ? findPeerJob (job.patternName) : nullptr;
        const auto ratio = [] (double ours, double theirs) { return ResultTable::figure (ours / theirs, 3); };

        // "x realtime" is audio seconds over best CPU seconds: 20 s rendered in 0.5 s of CPU reads
        // 40.0.
        table.addRow (
            {job.contender->name, job.patternName, ResultTable::figure (bestSeconds, 4),
             ResultTable::figure (medianSeconds, 4), ResultTable::figure (audioSeconds / bestSeconds, 1),
             peerJob != nullptr ? ratio (bestSeconds, best (peerJob->cpuSeconds)) : ResultTable::missing(),
             peerJob != nullptr ? ratio (medianSeconds, median (peerJob->cpuSeconds))
                                : ResultTable::missing(),
             levelText (job.level.peakDecibels), levelText (job.level.rmsDecibels)});
    }

    out << table.toText() << "\n";
}

void BenchSuite::printOtherThreads()
{
    // The table counts the rendering thread only; this shows whether that missed any plug-in work.
    constexpr double percent = 100.0;
    out << "CPU on other threads during the render loops, as a share of the loop's own:";

    for (const auto& job : jobs)
    {
        // Own seconds are summed over all repetitions to match otherThreadSeconds, which is summed
        // the same way. For example, 0.1 s elsewhere against 5 s own prints 2.0%.
        double ownSeconds = 0.0;

        for (auto seconds : job.cpuSeconds)
            ownSeconds += seconds;

        out << "  " << job.contender->name << " " << job.patternName << " "
            << juce::String (percent * job.otherThreadSeconds / ownSeconds, 1) << "%";
    }

    out << "\n";
}

void BenchSuite::printMemory()
{
    juce::String error;
    // Measured from the bundle path, not from the loaded instances; a failure prints its reason
    // and leaves the earlier output standing.
    const auto memory = ResidentMemory::measurePerVoice (options.bundle, options.memoryVoices, error);

    if (!memory.has_value())
    {
        out << "Ostrel resident memory per voice: not measured (" << error << ")\n";
        return;
    }

    // Bytes become KiB for the per-voice figure and MiB for the two instance totals.
    out << "Ostrel resident memory per voice: " << juce::String (memory->bytesPerVoice / bytesPerKibibyte, 1)
        << " KiB (instance prepared with 1 voice: "
        << juce::String (memory->oneVoiceInstanceBytes / bytesPerMebibyte, 2) << " MiB, with "
        << memory->manyVoices
        << " voices: " << juce::String (memory->manyVoicesInstanceBytes / bytesPerMebibyte, 2) << " MiB)\n";
}

} // namespace ostrel::bench

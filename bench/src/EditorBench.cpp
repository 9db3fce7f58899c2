/*
 * Measures the plug-in's editor with an instance and renderer of its own. load opens the editor
 * once to learn its size and checks that the screen can show it. run then times twenty openings
 * against screen captures, measures idle CPU in three window scenes, and compares render CPU with
 * the editor closed and open. Rendering runs on a separate thread while the calling thread keeps
 * the message loop turning, so the editor stays live during timed renders. Every measurement uses
 * the instance, renderer and editor area that load sets, so load must succeed first.
 */
#include "EditorBench.h"

#include "ResultTable.h"
#include "ScreenArea.h"
#include "ThreadCpuClock.h"

#include "EditorWindow.h"
#include "MessageLoop.h"
#include "PluginLoader.h"

#include <algorithm>

namespace ostrel::bench
{

namespace
{
// An opening that has not shown the settled picture within two seconds of its start counts as
// never settled.
constexpr int openings = 20;
constexpr int settleMilliseconds = 1000;
constexpr int closeMilliseconds = 200;
constexpr int pollMilliseconds = 1;
constexpr int openTimeoutMilliseconds = 2000;
constexpr int idleMilliseconds = 10000;
constexpr int renderPollMilliseconds = 5;
constexpr int stereo = 2;
constexpr double percent = 100.0;

// High-resolution wall-clock milliseconds, used for every opening and idle interval.
double nowMilliseconds()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// Sorts a copy; an even count averages the two middle values, so {3, 1, 4, 2} gives 2.5.
double median (std::vector<double> values)
{
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();

    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

double best (const std::vector<double>& values)
{
    return values.empty() ? std::numeric_limits<double>::quiet_NaN()
                          : *std::min_element (values.begin(), values.end());
}

// Largest value, or NaN when empty; used for the worst opening time.
double worst (const std::vector<double>& values)
{
    return values.empty() ? std::numeric_limits<double>::quiet_NaN()
                          : *std::max_element (values.begin(), values.end());
}

// The render loop on a thread of its own, as a host's audio thread, so the message thread stays free to
// run the editor meanwhile.
class RenderThread : public juce::Thread
{
public:
    RenderThread (TimedRenderer& rendererToRun, const BlockSchedule& scheduleToRender)
        : juce::Thread ("bench audio")
        , renderer (rendererToRun)
        , schedule (scheduleToRender)
    {
    }

    // Keeps only the CPU seconds of this thread, the one the render loop runs on.
    void run() override { cpuSeconds = renderer.render (schedule).thisThread; }

    double cpuSeconds = 0.0;

private:
    TimedRenderer& renderer;
    const BlockSchedule& schedule;
};
} // namespace

EditorBench::EditorBench (const BenchOptions& optionsToUse, std::ostream& stream)
    : options (optionsToUse)
    , out (stream)
    , pattern (NotePattern::chord8())
{
}

EditorBench::~EditorBench() = default;

bool EditorBench::load()
{
    juce::String error;
    instance =
        host::PluginLoader::load (options.bundle, BenchOptions::sampleRate, BenchOptions::blockSize, error);

    if (instance == nullptr)
    {
        out << "editor: not measured: " << error << "\n";
        return false;
    }

    host::RenderSettings settings;
    settings.sampleRate = BenchOptions::sampleRate;
    settings.blockSize = BenchOptions::blockSize;
    settings.numOutputChannels = stereo;
    renderer = std::make_unique<TimedRenderer> (*instance, settings);

    if (!renderer->prepare())
    {
        out << "editor: not measured: the plug-in refused a stereo output\n";
        return false;
    }

    // The view's size, and whether the screen can show it.
    const host::EditorWindow window (*instance);

    if (!window.isOpen())
    {
        out << "editor: not measured: the plug-in gives no editor\n";
        return false;
    }

    // The window is closed when load returns; only its editor's bounds are kept, for the screen
    // area and the empty-window scene.
    editorArea = window.getEditor()->getLocalBounds();

    if (!ScreenArea (editorArea).isAvailable())
    {
        out << "editor: not measured: no display that shows a " << editorArea.getWidth() << " x "
            << editorArea.getHeight() << " window (run under Xvfb, as scripts/bench.sh does)\n";
        return false;
    }

    return true;
}

EditorBench::Openings EditorBench::measureOpenings()
{
    const ScreenArea screen (editorArea);
    Openings result;

    // What the area shows settled, with the editor open, and without it.
    juce::MemoryBlock settledPicture;
    {
        const host::EditorWindow window (*instance);
        host::MessageLoop::runFor (settleMilliseconds);
        settledPicture = screen.read();
    }
    host::MessageLoop::runFor (closeMilliseconds);
    const auto closedPicture = screen.read();

    // The host's window and the wrapper fill the view with black before the editor paints.
    juce::MemoryBlock blackPicture (closedPicture.getSize(), true);

    for (int opening = 0; opening < openings; ++opening)
    {
        // Timing starts before the window is built, so all three figures include construction;
        // built time is read as soon as the constructor returns.
        const auto started = nowMilliseconds();
        {
            const host::EditorWindow window (*instance);
            result.builtMilliseconds.push_back (nowMilliseconds() - started);
            bool painted = false;

            // Polls about every millisecond. The first capture unlike both the closed and the
            // black picture counts as first paint, and the first that matches the settled picture
            // ends the opening.
            while (nowMilliseconds() - started < openTimeoutMilliseconds)
            {
                host::MessageLoop::runFor (pollMilliseconds);
                const auto shown = screen.read();

                if (!painted && !ScreenArea::alike (shown, closedPicture)
                    && !ScreenArea::alike (shown, blackPicture))
                {
                    result.firstPaintMilliseconds.push_back (nowMilliseconds() - started);
                    painted = true;
                }

                if (ScreenArea::alike (shown, settledPicture))
                {
                    result.settledMilliseconds.push_back (nowMilliseconds() - started);
                    break;
                }
            }

            // Each settled opening adds exactly one entry, so a shortfall here means this one
            // timed out; the first-paint list can likewise end up shorter than twenty.
            if (result.settledMilliseconds.size() < (size_t) opening + 1)
                ++result.neverSettled;
        }
        // Waits after each close so the next opening starts from the closed picture.
        host::MessageLoop::runFor (closeMilliseconds);
    }

    return result;
}

EditorBench::IdleCost EditorBench::measureIdle (IdleScene scene)
{
    // Both windows last only for this call: the editor window is destroyed on return, and the
    // empty component when it leaves scope.
    std::unique_ptr<host::EditorWindow> window;
    juce::Component emptyWindow;

    if (scene == IdleScene::editorOpen)
        window = std::make_unique<host::EditorWindow> (*instance);

    if (scene == IdleScene::emptyHostWindow)
    {
        emptyWindow.setOpaque (true);
        emptyWindow.setBounds (editorArea);
        emptyWindow.addToDesktop (0);
        emptyWindow.setVisible (true);
    }

    // One second to settle, then ten seconds of sleeping and dispatching are timed. CPU over wall
    // time gives percent of one core: 0.25 s of CPU over 10 s is 2.5%.
    host::MessageLoop::runFor (settleMilliseconds);

    const auto threadStarted = ThreadCpuClock::nowSeconds();
    const auto processStarted = ThreadCpuClock::processSeconds();
    const auto started = nowMilliseconds();
    host::MessageLoop::sleepAndDispatchFor (idleMilliseconds);
    const auto elapsedSeconds = (nowMilliseconds() - started) / 1000.0;

    IdleCost cost;
    cost.messageThreadPercent = percent * (ThreadCpuClock::nowSeconds() - threadStarted) / elapsedSeconds;
    cost.processPercent = percent * (ThreadCpuClock::processSeconds() - processStarted) / elapsedSeconds;
    return cost;
}

double EditorBench::renderWhileTheLoopTurns (const BlockSchedule& schedule)
{
    // The render runs at high priority on its own thread while this thread turns the message loop
    // in 5 ms slices until it ends; settling follows here, outside the timed span.
    RenderThread audio (*renderer, schedule);
    audio.startThread (juce::Thread::Priority::high);

    while (audio.isThreadRunning())
        host::MessageLoop::runFor (renderPollMilliseconds);

    renderer->settle (BlockSchedule::releaseAll (pattern));
    return audio.cpuSeconds;
}

void EditorBench::measureRenderCost()
{
    const auto schedule =
        BlockSchedule::build (pattern, options.seconds, BenchOptions::sampleRate, BenchOptions::blockSize);
    std::vector<double> closed, open;

    // One untimed render first, with the editor closed.
    renderWhileTheLoopTurns (schedule); // warm-up

    // Closed and open alternate, each starting every other pair, so a drifting clock hits both alike.
    for (int repetition = 0; repetition < options.repetitions; ++repetition)
    {
        for (int half = 0; half < 2; ++half)
        {
            // Repetition 0 renders closed then open, repetition 1 open then closed, and so on. The
            // editor opens a second before its render and closes at the end of that half.
            const bool withEditor = (repetition + half) % 2 == 1;
            std::unique_ptr<host::EditorWindow> window;

            if (withEditor)
            {
                window = std::make_unique<host::EditorWindow> (*instance);
                host::MessageLoop::runFor (settleMilliseconds);
            }

            (withEditor ? open : closed).push_back (renderWhileTheLoopTurns (schedule));
        }
    }

    ResultTable table ({"render (" + pattern.name + ", " + juce::String (options.seconds, 1) + " s)",
                        "CPU s best", "CPU s median", "x realtime"},
                       1);
    const auto row = [&] (const juce::String& name, const std::vector<double>& seconds)
    {
        table.addRow ({name, ResultTable::figure (best (seconds), 4),
                       ResultTable::figure (median (seconds), 4),
                       ResultTable::figure (options.seconds / best (seconds), 1)});
    };
    row ("editor closed", closed);
    row ("editor open", open);
    out << table.toText();
    // Above 1 means renders cost more with the editor open: best 0.42 over 0.40 gives 1.050.
    out << "  open / closed: best " << juce::String (best (open) / best (closed), 3) << ", median "
        << juce::String (median (open) / median (closed), 3) << "\n";
}

void EditorBench::printIdleCosts()
{
    // The three scenes run one after another, each with its own settling time and ten-second span.
    const auto noWindow = measureIdle (IdleScene::noWindow);
    const auto emptyWindow = measureIdle (IdleScene::emptyHostWindow);
    const auto editorOpen = measureIdle (IdleScene::editorOpen);

    ResultTable table ({"idle, " + juce::String (idleMilliseconds / 1000) + " s (% of one core)",
                        "message thread", "whole process"},
                       1);
    const auto row = [&] (const juce::String& name, const IdleCost& cost)
    {
        table.addRow ({name, ResultTable::figure (cost.messageThreadPercent, 2),
                       ResultTable::figure (cost.processPercent, 2)});
    };
    row ("no window", noWindow);
    row ("the host's empty window", emptyWindow);
    row ("the editor open", editorOpen);
    out << table.toText();
    // Subtracting the empty window removes what a window of that size costs by itself, leaving the
    // editor's share.
    out << "  the editor's own idle cost (open less the empty window): "
        << juce::String (editorOpen.messageThreadPercent - emptyWindow.messageThreadPercent, 2)
        << " % of one core on the message thread, "
        << juce::String (editorOpen.processPercent - emptyWindow.processPercent, 2)
        << " % for the whole process\n";

    // The line is left out without a primary display, and the rate prints as 0 when the display
    // reports none.
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        out << "  (the framework redraws each window on a timer at the display's rate: "
            << juce::String (display->verticalFrequencyHz.value_or (0.0), 1) << " Hz here, 0 meaning 100)\n";
}

// Returns false after load prints its reason; otherwise it runs openings, idle costs and render
// cost in that order.
bool EditorBench::run()
{
    out << "\nThe editor, through the VST3 wrapper, in a window of the benchmark's own:\n";

    if (!load())
        return false;

    const auto opened = measureOpenings();
    ResultTable openTable (
        {"opening (" + juce::String (openings) + " times)", "ms best", "ms median", "ms worst"}, 1);
    const auto row = [&] (const juce::String& name, const std::vector<double>& milliseconds)
    {
        openTable.addRow ({name, ResultTable::figure (best (milliseconds), 1),
                           ResultTable::figure (median (milliseconds), 1),
                           ResultTable::figure (worst (milliseconds), 1)});
    };
    row ("built and laid out", opened.builtMilliseconds);
    row ("first painted", opened.firstPaintMilliseconds);
    row ("settled picture", opened.settledMilliseconds);
    out << openTable.toText();

    if (opened.neverSettled > 0)
        out << "  " << opened.neverSettled << " openings never showed the settled picture within "
            << openTimeoutMilliseconds << " ms\n";

    printIdleCosts();
    measureRenderCost();
    return true;
}

} // namespace ostrel::bench

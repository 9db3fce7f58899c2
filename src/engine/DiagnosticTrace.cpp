#include "DiagnosticTrace.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace ostrel
{
namespace
{

// The stream's default precision, which juce::String uses for a float or a double.
constexpr int defaultSignificantDigits = 6;

// How long the background thread sleeps when nobody asks it to drain. Writers never wake it, because waking a
// thread is a system call; at this interval the queue holds about a hundred thousand lines per second.
constexpr auto idleDrainInterval = std::chrono::milliseconds (10);

// Owns the slots and the thread that empties them. One per process (per loaded module), created when the
// module loads and destroyed when it unloads or the process ends. The thread runs while the sink has users
// (or since a flush started it); stopping joins it, so no code of the module runs after it is gone.
class TraceSink
{
public:
    TraceSink() = default;

    ~TraceSink() { stopThread(); }

    void addUser()
    {
        const std::lock_guard<std::mutex> lock (lifecycleMutex);

        if (users++ == 0)
            startThread();
    }

    void removeUser()
    {
        const std::lock_guard<std::mutex> lock (lifecycleMutex);

        if (--users == 0)
            stopThread();
    }

    void push (const DiagnosticTrace::Line& line) noexcept
    {
        // Several plug-in instances may render on different threads. Only one may be inside the fifo's write
        // side at a time, and none may wait for another, so a writer that finds it taken drops its line.
        if (writerBusy.test_and_set (std::memory_order_acquire))
        {
            droppedLines.fetch_add (1, std::memory_order_relaxed);
            return;
        }

        const bool reportPending = droppedLines.load (std::memory_order_relaxed) > 0;

        // The report must stand where the lines are missing, so a line never overtakes a pending report.
        if (fifo.getFreeSpace() >= (reportPending ? 2 : 1))
        {
            if (reportPending)
                pushDropReportWhileBusy();

            pushWhileBusy (line);
        }
        else
        {
            droppedLines.fetch_add (1, std::memory_order_relaxed);
        }

        writerBusy.clear (std::memory_order_release);
    }

    // Waits for one whole drain pass that begins after the call: it writes every line queued before the call
    // and then the report of any lines dropped since the last one.
    void flush()
    {
        {
            const std::lock_guard<std::mutex> lifecycleLock (lifecycleMutex);
            startThread();
        }

        std::unique_lock<std::mutex> lock (stateMutex);

        if (!drainThread.joinable() || stopRequested)
            return;

        const auto wantedPass = startedPasses + 1;
        drainRequested = true;
        stateChanged.notify_all();
        stateChanged.wait (lock, [&] { return completedPasses >= wantedPass; });
    }

    DiagnosticTrace::Writer setWriter (DiagnosticTrace::Writer newWriter)
    {
        const std::lock_guard<std::mutex> lock (writerMutex);
        std::swap (writer, newWriter);
        return newWriter;
    }

private:
    using Slot = std::array<char, DiagnosticTrace::lineCapacity>;

    void pushWhileBusy (const DiagnosticTrace::Line& line) noexcept
    {
        const auto scope = fifo.write (1);
        std::memcpy (slots[(size_t) scope.startIndex1].data(), line.getText(), (size_t) line.getLength() + 1);
    }

    void pushDropReportWhileBusy() noexcept
    {
        // The background thread may have reported the count in the meantime.
        if (const auto count = droppedLines.exchange (0, std::memory_order_relaxed); count > 0)
            pushWhileBusy (makeDropReport (count));
    }

    // Under lifecycleMutex. Does nothing when the thread runs already.
    void startThread()
    {
        if (drainThread.joinable())
            return;

        try
        {
            drainThread = std::thread ([this] { run(); });
        }
        catch (const std::system_error&)
        {
            // Without a thread the lines are dropped once the queue is full; the trace is only diagnostic.
        }
    }

    // Under lifecycleMutex, or from the destructor. The thread makes one last pass before it ends.
    void stopThread()
    {
        if (!drainThread.joinable())
            return;

        {
            const std::lock_guard<std::mutex> lock (stateMutex);
            stopRequested = true;
        }

        stateChanged.notify_all();
        drainThread.join();

        const std::lock_guard<std::mutex> lock (stateMutex);
        stopRequested = false;
    }

    static DiagnosticTrace::Line makeDropReport (int count) noexcept
    {
        DiagnosticTrace::Line report;
        report.append ("[trace] ");
        report.append (count);
        report.append (" lines dropped");
        return report;
    }

    void run()
    {
        std::unique_lock<std::mutex> lock (stateMutex);

        for (;;)
        {
            stateChanged.wait_for (lock, idleDrainInterval,
                                   [this] { return stopRequested || drainRequested; });

            // A stop still gets one last pass, so that no line queued before it is lost.
            const bool stopping = stopRequested;
            drainRequested = false;
            const auto pass = ++startedPasses;

            lock.unlock();
            drainAll();
            lock.lock();

            completedPasses = pass;
            stateChanged.notify_all();

            if (stopping)
                return;
        }
    }

    void drainAll()
    {
        Slot line;

        while (fifo.getNumReady() > 0)
        {
            {
                const auto scope = fifo.read (1);
                line = slots[(size_t) scope.startIndex1];
            }

            deliver (line.data());
        }

        // Lines dropped after the last queued one: no writer has come along to place the report, so it goes
        // here.
        if (const auto count = droppedLines.exchange (0, std::memory_order_relaxed); count > 0)
            deliver (makeDropReport (count).getText());
    }

    void deliver (const char* line)
    {
        const std::lock_guard<std::mutex> lock (writerMutex);

        try
        {
            if (writer)
                writer (line);
        }
        catch (...)
        {
            // A writer that fails loses its line, not the thread.
        }
    }

    // The fifo always keeps one of its slots free, so it needs one more than it holds.
    static constexpr int slotCount = DiagnosticTrace::queueCapacity + 1;

    std::array<Slot, (size_t) slotCount> slots{};
    juce::AbstractFifo fifo{slotCount};
    std::atomic_flag writerBusy = ATOMIC_FLAG_INIT;
    std::atomic<int> droppedLines{0};

    std::mutex writerMutex;
    DiagnosticTrace::Writer writer{DiagnosticTrace::writeToDebugOutput};

    std::mutex lifecycleMutex; // starting and stopping the thread
    int users = 0;

    std::mutex stateMutex;
    std::condition_variable stateChanged;
    bool stopRequested = false;
    bool drainRequested = false;
    long long startedPasses = 0;
    long long completedPasses = 0;

    std::thread drainThread;
};

TraceSink& getSink()
{
    static TraceSink sink;
    return sink;
}

// Creates the sink while the module loads: the first line usually comes from the audio thread, which must not
// pay for it.
[[maybe_unused]] const bool sinkCreatedAtLoad = (getSink(), true);

} // namespace

void DiagnosticTrace::Line::append (const char* appended) noexcept
{
    const auto room = (int) text.size() - 1 - length;
    const auto count = (int) std::min (std::strlen (appended), (size_t) room);
    std::memcpy (text.data() + length, appended, (size_t) count);
    length += count;
    text[(size_t) length] = '\0';
}

void DiagnosticTrace::Line::append (int number) noexcept
{
    char* const end = text.data() + text.size() - 1;
    const auto result = std::to_chars (text.data() + length, end, number);
    finishNumber (result.ec == std::errc() ? result.ptr : nullptr);
}

void DiagnosticTrace::Line::append (bool flag) noexcept
{
    append (flag ? 1 : 0);
}

void DiagnosticTrace::Line::append (float number) noexcept
{
    append ((double) number);
}

void DiagnosticTrace::Line::append (double number) noexcept
{
    // "%g" in the C locale, which is what the stream juce::String writes through gives at its default
    // precision.
    char* const end = text.data() + text.size() - 1;
    const auto result = std::to_chars (text.data() + length, end, number, std::chars_format::general,
                                       defaultSignificantDigits);
    finishNumber (result.ec == std::errc() ? result.ptr : nullptr);
}

void DiagnosticTrace::Line::finishNumber (const char* numberEnd) noexcept
{
    // A number that does not fit is left out whole; the converter may have written part of it.
    if (numberEnd != nullptr)
        length = (int) (numberEnd - text.data());

    text[(size_t) length] = '\0';
}

void DiagnosticTrace::submit (const Line& line) noexcept
{
    getSink().push (line);
}

void DiagnosticTrace::flush()
{
    getSink().flush();
}

DiagnosticTrace::Writer DiagnosticTrace::setWriter (Writer newWriter)
{
    return getSink().setWriter (std::move (newWriter));
}

DiagnosticTrace::ScopedDelivery::ScopedDelivery()
{
    getSink().addUser();
}

DiagnosticTrace::ScopedDelivery::~ScopedDelivery()
{
    getSink().removeUser();
}

void DiagnosticTrace::writeToDebugOutput (const char* line)
{
    juce::Logger::outputDebugString (juce::String (juce::CharPointer_UTF8 (line)));
}

} // namespace ostrel

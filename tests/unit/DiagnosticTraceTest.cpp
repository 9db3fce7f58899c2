/*
 * Tests the diagnostic trace. A Line formats text and numbers into a buffer of fixed capacity, and
 * write queues lines for a background thread that passes each one to a replaceable writer. The
 * tests compare delivered lines with expected ones and count heap allocations around write.
 * GatedCapture holds the background thread so the queue fills and lines are dropped, and a report
 * of the count takes their place. Two racing threads check that every line arrives whole, in order
 * for each writer, or is counted in a report. GatedCapture flushes before swapping in its writer
 * and again before restoring the previous one, so no queued line crosses from one test into
 * another.
 */
#include "engine/DiagnosticTrace.h"
#include "engine/Sound.h"
#include "support/AllocationCounter.h"
#include "support/TraceCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <limits>
#include <thread>

namespace ostrel::test
{
namespace
{

std::string lineOf (const DiagnosticTrace::Line& line)
{
    return line.getText();
}

// Appends one value to an empty Line and returns its text, so number formatting is checked apart
// from the queue.
template <typename Number>
std::string formatted (Number number)
{
    DiagnosticTrace::Line line;
    line.append (number);
    return lineOf (line);
}

TEST (DiagnosticTraceLine, WritesNumbersAsJuceStringDoes)
{
    constexpr auto infinity = std::numeric_limits<float>::infinity();

    // Both int extremes are included, and the text must match juce::String's conversion exactly,
    // sign and all.
    for (const int number :
         {0, 1, -1, 127, 8192, 16383, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        EXPECT_EQ (formatted (number), juce::String (number).toStdString());

    // Covers negative zero, tiny and subnormal values, the largest float, both infinities and NaN,
    // where a separate formatter could most easily disagree with juce::String.
    for (const float number : {0.0f, -0.0f, 1.0f, -2.5f, 8192.0f, 16383.0f, 100.0f / 127.0f, 1.99976f,
                               0.0078125f, 1.0e-7f, 1.17549435e-38f, 1.0e-45f, 123456.7f, 1234567.0f,
                               3.4028235e38f, infinity, -infinity, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ (formatted (number), juce::String (number).toStdString()) << "float " << number;

    // Doubles on either side of a rounding boundary (999999.4 and 999999.5), plus very large and
    // very small exponents of both signs.
    for (const double number : {0.1, 1.0 / 3.0, 999999.4, 999999.5, 2.0e6, 12345678.9, 0.0001, 0.00001,
                                1.0e21, 1.0e-300, -1.0e-300})
        EXPECT_EQ (formatted (number), juce::String (number).toStdString()) << "double " << number;

    // Fixed strings as well as the comparison: 100/127 prints as six significant digits, a whole
    // float prints with no decimal point, and bools print as 1 and 0.
    EXPECT_EQ (formatted (100.0f / 127.0f), "0.787402");
    EXPECT_EQ (formatted (8192.0f), "8192");
    EXPECT_EQ (formatted (true), "1");
    EXPECT_EQ (formatted (false), "0");
}

TEST (DiagnosticTraceLine, CutsALongLineShortAndLeavesOutANumberThatDoesNotFit)
{
    // The longest text a line holds is lineCapacity - 1, so this filler leaves exactly two
    // characters free.
    const std::string filler (DiagnosticTrace::lineCapacity - 3, 'x');

    DiagnosticTrace::Line line;
    line.append (filler.c_str());
    // Five digits do not fit in the two free characters, so the number is left out whole rather
    // than cut to 12.
    line.append (12345);
    EXPECT_EQ (lineOf (line), filler);

    // A one-digit number still fits. Text, unlike a number, is cut at the limit, so only the "a"
    // of "abc" remains and the length stops at lineCapacity - 1.
    line.append (7);
    line.append ("abc");
    EXPECT_EQ (line.getLength(), DiagnosticTrace::lineCapacity - 1);
    EXPECT_EQ (lineOf (line), filler + "7a");
}

// All 128 notes, and channels 1 to 16: setRange (1, 16, true) sets the sixteen bits starting at 1,
// which leaves bit 0 clear.
Sound soundForEveryNote()
{
    juce::BigInteger notes, channels;
    notes.setRange (0, 128, true);
    channels.setRange (1, 16, true);
    return Sound (notes, channels);
}

TEST (DiagnosticTrace, LinesArriveWholeAndInOrder)
{
    auto sound = soundForEveryNote();

    TraceCapture capture;

    // These two calls write trace lines of their own, and the expected list below begins with
    // them.
    sound.appliesToNote (60);
    sound.appliesToChannel (3);
    DiagnosticTrace::write ("[StartNote] midiNoteNumber: ", 60, ", velocity: ", 100.0f / 127.0f,
                            ", currentPitchWheelPosition: ", 8192, ", currentControllerNumber: ", 1,
                            ", currentControllerValue: ", 64, ", numberOfPressedKeys: ", 1,
                            ", previousNote: ", -1);
    DiagnosticTrace::write ("[stopNote] allowTailOff: ", false);
    DiagnosticTrace::write ("[pitchWheelMoved] pitchWheelValue: ", (float) 16383);

    std::vector<std::string> expected{
        "[appliesToNote] MidiNoteNumber: 60", "[appliesToChannel] MidiChannel: 3",
        "[StartNote] midiNoteNumber: 60, velocity: 0.787402, "
        "currentPitchWheelPosition: 8192, currentControllerNumber: 1, "
        "currentControllerValue: 64, numberOfPressedKeys: 1, previousNote: -1",
        "[stopNote] allowTailOff: 0", "[pitchWheelMoved] pitchWheelValue: 16383"};

    // More lines than the queue holds at once, in batches it can take.
    constexpr int batches = 3;

    // Each batch writes half a queue and then flushes. The queue never overflows, yet the total is
    // more than it holds, so order must survive across flushes.
    for (int batch = 0; batch < batches; ++batch)
    {
        for (int i = 0; i < DiagnosticTrace::queueCapacity / 2; ++i)
        {
            DiagnosticTrace::write ("[batch ", batch, "] line: ", i);
            expected.push_back ("[batch " + std::to_string (batch) + "] line: " + std::to_string (i));
        }

        DiagnosticTrace::flush();
    }

    EXPECT_EQ (capture.getLines(), expected);
}

TEST (DiagnosticTrace, DefaultWriterWritesTheDebugOutput)
{
    // No capture object is alive here, so lines go to the default writer. This test expects that
    // writer to put each line on stderr followed by a newline, and the first flush keeps earlier
    // queued lines out of the capture.
    DiagnosticTrace::flush();
    testing::internal::CaptureStderr();

    DiagnosticTrace::write ("[channelPressureChanged] newChannelPressureValue: ", 64.0f);
    DiagnosticTrace::write ("[stopNote] allowTailOff: ", true);
    DiagnosticTrace::flush();

    EXPECT_EQ (testing::internal::GetCapturedStderr(),
               "[channelPressureChanged] newChannelPressureValue: 64\n[stopNote] allowTailOff: 1\n");
}

TEST (DiagnosticTrace, WritingALineAllocatesNothing)
{
    auto sound = soundForEveryNote();
    TraceCapture capture;

    long allocations = 0;
    {
        // Only the write and the two Sound calls are counted; building the Sound and the capture
        // happens outside the counter.
        AllocationCounter counter;
        DiagnosticTrace::write ("[StartNote] midiNoteNumber: ", 127, ", velocity: ", 0.123456789f,
                                ", currentPitchWheelPosition: ", 16383, ", currentControllerNumber: ", 127,
                                ", currentControllerValue: ", 127, ", numberOfPressedKeys: ", 10,
                                ", previousNote: ", 127);
        sound.appliesToNote (64);
        sound.appliesToChannel (1);
        allocations = counter.getCount();
    }

    EXPECT_EQ (allocations, 0);
    // Three lines: the explicit write plus one each from appliesToNote and appliesToChannel.
    EXPECT_EQ (capture.getLines().size(), 3u);
}

// Holds the background thread inside the writer, so that a test can fill the queue while nothing drains it.
class GatedCapture
{
public:
    GatedCapture()
    {
        DiagnosticTrace::flush();
        previous = DiagnosticTrace::setWriter ([this] (const char* line) { receive (line); });
    }

    // The gate is opened before flushing so the background thread, otherwise blocked in receive,
    // can empty the queue.
    ~GatedCapture()
    {
        open();
        DiagnosticTrace::flush();
        DiagnosticTrace::setWriter (std::move (previous));
    }

    // Lets the writer return this many more times before it holds again.
    void allow (int count)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        permits += count;
        changed.notify_all();
    }

    // Woken by receive after each stored line, so the caller knows the background thread has taken
    // that many lines off the queue.
    void waitForLines (size_t count)
    {
        std::unique_lock<std::mutex> lock (mutex);
        changed.wait (lock, [&] { return lines.size() >= count; });
    }

    // Opening and then flushing lets every queued line, the drop report included, reach receive
    // before the copy is taken.
    std::vector<std::string> openAndGetLines()
    {
        open();
        DiagnosticTrace::flush();
        const std::lock_guard<std::mutex> lock (mutex);
        return lines;
    }

private:
    void open()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        opened = true;
        changed.notify_all();
    }

    // Runs on the background thread. It stores the line, wakes waitForLines, then blocks until the
    // gate is open or a permit is left. A permit is used only while the gate is closed, so once
    // open every call returns at once.
    void receive (const char* line)
    {
        std::unique_lock<std::mutex> lock (mutex);
        lines.emplace_back (line);
        changed.notify_all();
        changed.wait (lock, [this] { return opened || permits > 0; });

        if (!opened)
            --permits;
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> lines;
    // Returns allowed before the gate opens; allow adds to it and receive spends one per line.
    int permits = 0;
    bool opened = false;
    DiagnosticTrace::Writer previous;
};

TEST (DiagnosticTrace, FullQueueDropsLinesAndReportsHowMany)
{
    constexpr int lostLines = 5;

    // Runs once with a line written after the drop and once without; in both runs the report of
    // five lost lines is expected after the queued lines.
    for (const bool lineFollowsTheGap : {true, false})
    {
        SCOPED_TRACE (lineFollowsTheGap ? "a line follows the gap" : "nothing follows the gap");
        GatedCapture gate;

        // The background thread has taken the first line out and is held writing it, so the queue is empty.
        DiagnosticTrace::write ("[first]");
        // Once the first line has been received, the background thread has taken it off the queue,
        // so all queueCapacity slots are free for the loop below.
        gate.waitForLines (1);

        std::vector<std::string> expected{"[first]"};

        for (int i = 0; i < DiagnosticTrace::queueCapacity; ++i)
        {
            DiagnosticTrace::write ("[queued] ", i);
            expected.push_back ("[queued] " + std::to_string (i));
        }

        long allocations = 0;
        {
            AllocationCounter counter;

            // The queue is full and its reader is held, so each of these lines is dropped, and
            // dropping must not allocate either.
            for (int i = 0; i < lostLines; ++i)
                DiagnosticTrace::write ("[lost] ", i);

            allocations = counter.getCount();
        }
        EXPECT_EQ (allocations, 0);

        expected.push_back ("[trace] 5 lines dropped");

        if (lineFollowsTheGap)
        {
            // Two lines taken out leave room for the report and the next line.
            gate.allow (2);
            // The three lines received are [first], [queued] 0 and [queued] 1, and the thread is
            // held on the third, so exactly two slots have been freed.
            gate.waitForLines (3);
            DiagnosticTrace::write ("[next]");
            expected.push_back ("[next]");
        }

        EXPECT_EQ (gate.openAndGetLines(), expected);
    }
}

TEST (DiagnosticTrace, TwoWritersLoseNoLineUnaccountedAndKeepTheirOrder)
{
    constexpr int linesPerWriter = 20000;
    TraceCapture capture;
    std::atomic<bool> go{false};

    auto writeLines = [&] (int writer)
    {
        // Both threads spin until go is set, so their writes overlap instead of one finishing
        // before the other starts.
        while (!go.load())
            std::this_thread::yield();

        for (int i = 0; i < linesPerWriter; ++i)
            DiagnosticTrace::write ("[writer ", writer, "] line: ", i);
    };

    std::thread first (writeLines, 0);
    std::thread second (writeLines, 1);
    go = true;
    first.join();
    second.join();

    int delivered[2] = {0, 0};
    int lastIndex[2] = {-1, -1};
    int reportedDropped = 0;

    for (const auto& line : capture.getLines())
    {
        int writer = -1, index = -1, dropped = 0;
        char end = 0;

        // Exactly two matched fields means %c found nothing after the index, so a line with
        // trailing text counts as torn. A writer other than 0 or 1 is torn too.
        if (std::sscanf (line.c_str(), "[writer %d] line: %d%c", &writer, &index, &end) == 2
            && (writer == 0 || writer == 1))
        {
            // Indices must rise for each writer, though gaps are allowed where a drop was
            // reported.
            EXPECT_GT (index, lastIndex[writer]) << line;
            lastIndex[writer] = index;
            ++delivered[writer];
        }
        else if (std::sscanf (line.c_str(), "[trace] %d lines dropped%c", &dropped, &end) == 1)
        {
            reportedDropped += dropped;
        }
        else
        {
            ADD_FAILURE() << "torn line: " << line;
        }
    }

    // Every line either arrived or was counted. The queue starts empty, and a report takes a slot only in
    // front of a line, so at least half a queue of lines gets through however the writers collide.
    EXPECT_EQ (delivered[0] + delivered[1] + reportedDropped, 2 * linesPerWriter);
    EXPECT_GE (delivered[0] + delivered[1], DiagnosticTrace::queueCapacity / 2);
}

} // namespace
} // namespace ostrel::test

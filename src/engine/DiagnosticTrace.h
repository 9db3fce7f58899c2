#pragma once

#include <array>
#include <functional>

namespace ostrel
{

// The note path writes a trace line for every MIDI-driven call, on the audio thread, where nothing may
// allocate or block. So a line is formatted into a fixed buffer on the caller's stack and copied into one of
// a fixed set of preallocated slots; a background thread takes the lines out and hands them to the debug
// output. The sink is process-wide because every plug-in instance in the host shares the one debug output.
// The thread runs while something that writes lines holds a ScopedDelivery (each synthesiser does), so it
// ends with the last plug-in instance: a module that unloads with the thread still running would have to
// join it while Windows holds its loader lock, which the ending thread needs too.
// Writers never wait: a line that finds the queue full, or another writer in the middle of its copy, is
// dropped and counted, and the count is written as "[trace] N lines dropped" in the place of the missing
// lines.
class DiagnosticTrace
{
public:
    // Bytes per line, terminator included; longer lines are cut short.
    static constexpr int lineCapacity = 256;
    // Lines that can wait for the background thread at one time.
    static constexpr int queueCapacity = 1024;

    // One trace line under construction. Numbers are written as juce::String writes them: integers in
    // decimal, floating-point values in the stream's default format (at most six significant digits, no
    // trailing zeros).
    class Line
    {
    public:
        void append (const char* text) noexcept;
        void append (int number) noexcept;
        void append (bool flag) noexcept; // as 1 or 0
        void append (float number) noexcept;
        void append (double number) noexcept;

        const char* getText() const noexcept { return text.data(); }
        int getLength() const noexcept { return length; }

    private:
        void finishNumber (const char* numberEnd) noexcept;

        std::array<char, lineCapacity> text{};
        int length = 0;
    };

    // Receives each line, without a newline, on the background thread.
    using Writer = std::function<void (const char* line)>;

    // Formats the parts into one line and queues it. Real-time safe: no allocation, no lock, no system call.
    template <typename... Parts>
    static void write (const Parts&... parts) noexcept
    {
        Line line;
        (line.append (parts), ...);
        submit (line);
    }

    // Queues a line that is already formatted. Real-time safe.
    static void submit (const Line& line) noexcept;

    // Waits until every line queued before the call, and the report of any dropped lines, has reached the
    // writer, starting the background thread if no ScopedDelivery runs it. Not for the audio thread.
    static void flush();

    // Replaces the destination of the lines and returns the previous one. The default writes each line
    // through juce::Logger::outputDebugString. Not for the audio thread.
    static Writer setWriter (Writer newWriter);

    // The default writer.
    static void writeToDebugOutput (const char* line);

    // Keeps the background thread delivering lines while it exists; the first one starts the thread and the
    // last one to go stops it, after a last pass. Create and destroy it where a plug-in instance is built
    // and destroyed, never on the audio thread.
    class ScopedDelivery
    {
    public:
        ScopedDelivery();
        ~ScopedDelivery();

        ScopedDelivery (const ScopedDelivery&) = delete;
        ScopedDelivery& operator= (const ScopedDelivery&) = delete;
    };
};

} // namespace ostrel

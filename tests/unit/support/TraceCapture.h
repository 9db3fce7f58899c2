#pragma once

#include "engine/DiagnosticTrace.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ostrel::test
{

// Collects the trace lines written while it lives, in place of the debug output. Lines written before it was
// made still go to the previous writer.
class TraceCapture
{
public:
    TraceCapture()
    {
        DiagnosticTrace::flush();
        previous = DiagnosticTrace::setWriter (
            [this] (const char* line)
            {
                const std::lock_guard<std::mutex> lock (mutex);
                lines.emplace_back (line);
            });
    }

    ~TraceCapture()
    {
        DiagnosticTrace::flush();
        DiagnosticTrace::setWriter (std::move (previous));
    }

    // Every line captured so far, once the lines written before the call have arrived.
    std::vector<std::string> getLines()
    {
        DiagnosticTrace::flush();
        const std::lock_guard<std::mutex> lock (mutex);
        return lines;
    }

    TraceCapture (const TraceCapture&) = delete;
    TraceCapture& operator= (const TraceCapture&) = delete;

private:
    std::mutex mutex;
    std::vector<std::string> lines;
    DiagnosticTrace::Writer previous;
};

} // namespace ostrel::test

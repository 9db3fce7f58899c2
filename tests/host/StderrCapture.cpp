/*
 * Redirects descriptor 2 into a temporary file for the capture's lifetime, so output from either
 * framework copy lands there. The constructor swaps the descriptor, text() reads the file back,
 * and the destructor restores the stream and echoes the captured text to it.
 */
#include "StderrCapture.h"

#include <cstdio>
#include <fcntl.h>
#include <iostream>

#if JUCE_WINDOWS
#include <io.h>
#else
#include <unistd.h>
#endif

namespace ostrel::test
{

namespace
{
constexpr int standardError = 2;

void flushStandardError()
{
    std::cerr.flush();
    std::fflush (stderr);
}
} // namespace

StderrCapture::StderrCapture()
{
    // Flushing first keeps earlier buffered output out of the capture.
    flushStandardError();
    const int capture =
        ::open (file.getFile().getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    // On failure savedDescriptor stays -1, so the destructor leaves stderr alone.
    if (capture < 0)
        return;

    savedDescriptor = ::dup (standardError);
    ::dup2 (capture, standardError);
    ::close (capture);
}

StderrCapture::~StderrCapture()
{
    if (savedDescriptor < 0)
        return;

    flushStandardError();
    ::dup2 (savedDescriptor, standardError);
    ::close (savedDescriptor);
    std::cerr << text() << std::flush;
}

juce::String StderrCapture::text() const
{
    // Flushes so that buffered writes reach the file before it is read.
    flushStandardError();
    return file.getFile().loadFileAsString();
}

juce::StringArray StderrCapture::assertionLines() const
{
    juce::StringArray found;

    for (const auto& line : juce::StringArray::fromLines (text()))
        if (line.contains ("JUCE Assertion failure"))
            found.add (line);

    return found;
}

} // namespace ostrel::test

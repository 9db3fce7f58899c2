#include "Desktop.h"

// A virtual display server for this process alone. The server picks a free display number itself and
// reports it through a pipe, so processes starting side by side never race for one; it dies with the
// process that started it, even when that process is killed.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ostrel::test::desktop
{

namespace
{
constexpr const char* serverProgram = "Xvfb";
constexpr const char* screenGeometry = "1600x900x24";

pid_t serverProcess = 0;
bool running = false;

void stopServer()
{
    if (serverProcess <= 0)
        return;

    ::kill (serverProcess, SIGTERM);
    ::waitpid (serverProcess, nullptr, 0);
    serverProcess = 0;
}

[[noreturn]] void runServer (int reportDescriptor)
{
    ::prctl (PR_SET_PDEATHSIG, SIGKILL);

    const int quiet = ::open ("/dev/null", O_WRONLY);
    ::dup2 (quiet, STDOUT_FILENO);
    ::dup2 (quiet, STDERR_FILENO);

    const auto descriptor = std::to_string (reportDescriptor);
    ::execlp (serverProgram, serverProgram, "-displayfd", descriptor.c_str(), "-screen", "0", screenGeometry,
              "-nolisten", "tcp", "-noreset", (char*) nullptr);
    ::_exit (127);
}

// The display number, as the server writes it once it accepts connections; empty if it never does.
std::string readDisplayNumber (int reportDescriptor)
{
    std::string number;
    char character = 0;

    while (::read (reportDescriptor, &character, 1) == 1 && character != '\n')
        number += character;

    return number;
}
} // namespace

bool startPrivateDisplay()
{
    if (running)
        return true;

    int report[2];

    if (::pipe (report) != 0)
        return false;

    serverProcess = ::fork();

    if (serverProcess == 0)
    {
        ::close (report[0]);
        runServer (report[1]);
    }

    ::close (report[1]);

    if (serverProcess < 0)
    {
        ::close (report[0]);
        return false;
    }

    const auto number = readDisplayNumber (report[0]);
    ::close (report[0]);

    if (number.empty())
    {
        stopServer();
        return false;
    }

    ::setenv ("DISPLAY", (":" + number).c_str(), 1);
    std::atexit (stopServer);
    running = true;
    return true;
}

bool onPrivateDisplay()
{
    return running;
}

} // namespace ostrel::test::desktop

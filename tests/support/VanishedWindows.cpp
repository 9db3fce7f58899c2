/*
 * Installs one Xlib error handler that lets BadWindow errors pass and hands every other error to
 * the handler it replaced.
 */
#include "VanishedWindows.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace ostrel::test
{

namespace
{
XErrorHandler defaultHandler = nullptr;

int passVanishedWindows (Display* display, XErrorEvent* event)
{
    if (event->error_code == BadWindow)
        return 0;

    return defaultHandler != nullptr ? defaultHandler (display, event) : 0;
}
} // namespace

void tolerateVanishedWindows()
{
    // A saved handler marks the handler as installed, so repeated calls never wrap it twice.
    if (std::getenv ("DISPLAY") == nullptr || defaultHandler != nullptr)
        return;

    defaultHandler = XSetErrorHandler (passVanishedWindows);
}

} // namespace ostrel::test

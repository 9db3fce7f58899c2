#include "WindowManagerAtoms.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace ostrel::test
{

// The connection stays open for the life of the test program. It lives in a variable of its own,
// where the leak sanitiser sees it: a local the compiler may keep only in a register would leave
// the connection looking lost, and every editor test would end in a leak report.
Display* keptOpenDisplay = nullptr;

void internWindowManagerAtoms()
{
    static const bool interned = []
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return false;

        auto* opened = XOpenDisplay (nullptr);
        if (opened == nullptr)
            return false;

        const char* names[] = {"WM_PROTOCOLS",
                               "WM_TAKE_FOCUS",
                               "WM_DELETE_WINDOW",
                               "WM_CHANGE_STATE",
                               "WM_STATE",
                               "_NET_WM_PING",
                               "_NET_WM_WINDOW_TYPE",
                               "_NET_WM_STATE",
                               "_NET_WM_STATE_HIDDEN",
                               "_NET_WM_WINDOW_TYPE_NORMAL",
                               "_NET_WM_WINDOW_TYPE_COMBO"};
        for (const char* name : names)
            XInternAtom (opened, name, False);

        XSync (opened, False);
        keptOpenDisplay = opened;
        return true;
    }();

    (void) interned;
}

} // namespace ostrel::test

#include "WindowManagerAtoms.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace ostrel::test
{

void internWindowManagerAtoms()
{
    static Display* const display = []
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return (Display*) nullptr;

        auto* opened = XOpenDisplay (nullptr);
        if (opened == nullptr)
            return opened;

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
        return opened;
    }();

    (void) display;
}

} // namespace ostrel::test

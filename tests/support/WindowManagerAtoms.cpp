/*
 * Opens a connection of its own once, interns a fixed list of window-manager atom names on it so
 * the server creates them, and keeps that connection in a function-local static that closes it
 * when the process ends.
 */
#include "WindowManagerAtoms.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace ostrel::test
{

namespace
{
// The connection that keeps the atoms alive; closed when the process ends.
struct AtomKeeper
{
    ~AtomKeeper()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    Display* display = nullptr;
};
} // namespace

void internWindowManagerAtoms()
{
    static AtomKeeper keeper;

    // Later calls return once a connection exists. A failed open leaves the display null, so the
    // next call tries again.
    if (keeper.display != nullptr || std::getenv ("DISPLAY") == nullptr)
        return;

    keeper.display = XOpenDisplay (nullptr);
    if (keeper.display == nullptr)
        return;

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
        XInternAtom (keeper.display, name, False);

    // Returns only after the server has handled every intern request.
    XSync (keeper.display, False);
}

} // namespace ostrel::test

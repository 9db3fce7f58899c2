#pragma once

namespace ostrel::test
{

/** The tests' virtual display runs no window manager, so the protocol atoms that a desktop
    normally provides (WM_PROTOCOLS, _NET_WM_WINDOW_TYPE ...) don't exist there, and the
    framework, which looks them up only if they exist, would set window properties with an
    empty atom and be stopped by the X server. This interns them on the display once, and keeps
    a connection open so the server doesn't reset and forget them. Does nothing without a display. */
void internWindowManagerAtoms();

} // namespace ostrel::test

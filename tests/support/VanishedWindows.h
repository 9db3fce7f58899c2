#pragma once

namespace ostrel::test
{

/** Many test processes share one virtual display, and the framework, which installs no X error
    handler of its own inside a plug-in (the host's does that), asks about windows it only heard
    of: the pointer's, the focus's, the display's top-level ones. A window another process closed
    in between answers with BadWindow, which Xlib's default handler turns into an exit. This
    handler lets that one error pass, as a host's does, and leaves every other error to the
    default. Does nothing without a display. */
void tolerateVanishedWindows();

} // namespace ostrel::test

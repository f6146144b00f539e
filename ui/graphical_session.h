// Whether the window can open at all. Qt, finding no display, aborts with
// advice to reinstall the program; this program says instead, in one line,
// that it needs a graphical session, and ends with status 1.
#pragma once

namespace vantrel::graphical_session {

// What the program's start says about the session it runs in.
struct SessionEnvironment {
    bool platformChosen = false;     // QT_QPA_PLATFORM or -platform: the user's choice stands
    bool hasX11Display = false;      // DISPLAY
    bool hasWaylandDisplay = false;  // WAYLAND_DISPLAY or WAYLAND_SOCKET
};

enum class SessionChoice {
    LeaveToToolkit,  // Qt picks its platform as usual
    UseWayland,      // a Wayland session without XWayland: Qt would try X11 alone
    NoSession,       // nothing to open a window on
};

SessionChoice ChooseSession(const SessionEnvironment& environment);

// Reads the environment and the command line (Qt's own -platform option).
SessionEnvironment ReadSessionEnvironment(int argc, const char* const* argv);

// Acts on ChooseSession before the QApplication is made: false, with the
// line said on standard error, when there is no session to open a window
// on. Also turns Qt's own failure to reach a named display into that line
// and status 1.
bool PrepareGraphicalSession(int argc, const char* const* argv);

// Whether the toolkit runs on Wayland, where a window learns neither where
// it stands nor what the desktop's panels take of its screen.
bool RunsOnWayland();

}  // namespace vantrel::graphical_session

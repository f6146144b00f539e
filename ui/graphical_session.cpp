/*
 * Decides from the environment and the command line which display platform Qt should start on,
 * before Qt tries. PrepareGraphicalSession gathers the facts, lets ChooseSession judge them, then
 * either reports that there is no session or installs a message handler that stays in place for
 * later failures.
 */
#include "ui/graphical_session.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vantrel::graphical_session {
namespace {

constexpr const char* kNeedsSession = "vantrel needs a graphical session (X11 or Wayland)";

// A variable set to an empty string counts as unset, so DISPLAY="" alone still gives NoSession.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Filled in by PrepareGraphicalSession; messages not handled here are passed on to it.
QtMessageHandler previousHandler = nullptr;

// Qt reports a platform plugin that could not start as a fatal message and
// then aborts; by then it has already said why (a display it could not
// connect to) as a warning.
void HandleToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        std::fprintf(stderr, "%s: could not connect to the display it was given\n", kNeedsSession);
        // Ends the process at once, without destructors or exit handlers, before Qt can abort.
        std::_Exit(1);
    }
    previousHandler(type, context, message);
}

}  // namespace

SessionChoice ChooseSession(const SessionEnvironment& environment) {
    if (environment.platformChosen) return SessionChoice::LeaveToToolkit;
    // Tested before Wayland: with both DISPLAY and WAYLAND_DISPLAY set, the choice stays with Qt.
    if (environment.hasX11Display) return SessionChoice::LeaveToToolkit;
    if (environment.hasWaylandDisplay) return SessionChoice::UseWayland;
    return SessionChoice::NoSession;
}

SessionEnvironment ReadSessionEnvironment(int argc, const char* const* argv) {
    SessionEnvironment environment;
    environment.platformChosen = IsSet("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            environment.platformChosen = true;
    environment.hasX11Display = IsSet("DISPLAY");
    environment.hasWaylandDisplay = IsSet("WAYLAND_DISPLAY") || IsSet("WAYLAND_SOCKET");
    return environment;
}

bool PrepareGraphicalSession(int argc, const char* const* argv) {
    switch (ChooseSession(ReadSessionEnvironment(argc, argv))) {
    case SessionChoice::NoSession:
        std::fprintf(stderr, "%s: neither DISPLAY nor WAYLAND_DISPLAY is set\n", kNeedsSession);
        return false;
    case SessionChoice::UseWayland:
        // Qt reads this variable while the application object is constructed, so setting it later
        // would have no effect.
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("wayland"));
        break;
    case SessionChoice::LeaveToToolkit:
        break;
    }
    previousHandler = qInstallMessageHandler(HandleToolkitMessage);
    return true;
}

// A prefix match, so that variants such as "wayland-egl" count too.
bool RunsOnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace vantrel::graphical_session

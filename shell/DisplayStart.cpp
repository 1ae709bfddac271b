// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/DisplayStart.h"

#include "platform/PrintableText.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace equilo {

namespace {

// Holds back Qt's messages while the display is being started, then passes them on to the handler
// that was there before. The DisplayStart constructor installs holdMessage, and done(), called
// directly or by the destructor, puts the old handler back and replays the list. The list and the
// old handler are shared by the whole program, so one DisplayStart should be active at a time.
struct HeldMessage {
    QtMsgType type;
    QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg) {
        // Qt would abort after this handler returns: the platform could not
        // start, which at this point means the display.
        std::fputs(noDisplayLine(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    // Qt may call the handler from any thread.
    const std::lock_guard lock(heldMutex);
    held.push_back({type, text});
}

} // namespace

const char *noDisplayLine()
{
    static const std::string line = [] {
        const char *x = std::getenv("DISPLAY");
        const char *wayland = std::getenv("WAYLAND_DISPLAY");
        std::string text = "equilo: no display to show the game on";
        // An empty variable counts as unset. When both are set, DISPLAY is the one named.
        if ((!x || !*x) && (!wayland || !*wayland))
            text += " (DISPLAY is not set)";
        else if (x && *x)
            text += " (cannot open the display " + printableText(x) + ")";
        else
            text += " (cannot open the display " + printableText(wayland) + ")";
        return text + '\n';
    }();
    return line.c_str();
}

DisplayStart::DisplayStart() : active_(true) { previousHandler = qInstallMessageHandler(holdMessage); }

DisplayStart::~DisplayStart() { done(); }

void DisplayStart::done()
{
    // Makes a second call harmless, such as the destructor's after an explicit done().
    if (!active_)
        return;
    active_ = false;
    // Comes before the replay; otherwise the messages would land in holdMessage again.
    qInstallMessageHandler(previousHandler);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages = std::exchange(held, {});
    }
    const QMessageLogContext context;
    for (const HeldMessage &message : messages)
        qt_message_output(message.type, context, message.text);
}

} // namespace equilo

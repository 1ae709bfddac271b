// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ReplayCheckRun.h"

#include "gamewindow/ReplayCheck.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <future>

namespace equilo {

namespace {

// The check's window: neither Esc nor the close box end it, only the check.
class CheckWindow : public QDialog {
public:
    explicit CheckWindow(QWidget *parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("ReplayCheckWindow"));
        setWindowTitle(QCoreApplication::translate("ReplayCheckRun", "Эквило"));
        setModal(true);
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(
            QCoreApplication::translate("ReplayCheckRun", "Проверка повтора матча..."), this);
        auto *bar = new QProgressBar(this);
        bar->setRange(0, 0); // busy: the check cannot tell how far it is
        bar->setTextVisible(false);
        layout->addWidget(label);
        layout->addWidget(bar);
        setMinimumWidth(300);
    }
    void reject() override {}
};

} // namespace

ReplayVerdict checkReplayShowingProgress(QWidget *parent, const Replay &replay,
                                         const ObjectCatalogue &catalogue,
                                         const WindowPictures &pictures)
{
    // The catalogue and pictures are only read, by the check alone, while it runs.
    std::future<ReplayVerdict> check = std::async(std::launch::async, [&replay, &catalogue, &pictures] {
        return checkReplay(replay, catalogue, pictures);
    });
    if (check.wait_for(std::chrono::milliseconds(kQuietCheckMs)) == std::future_status::ready)
        return check.get();

    CheckWindow window(parent);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    window.show();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (check.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready)
            loop.quit();
    });
    poll.start();
    // The window is modal: input reaches nothing but it, and it ignores input.
    loop.exec();
    poll.stop();
    window.hide();
    QGuiApplication::restoreOverrideCursor();
    return check.get();
}

} // namespace equilo

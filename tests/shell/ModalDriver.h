// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Widget-test helpers: the one QApplication of the test program, and acting
// on a modal window once its nested event loop runs, as a user would.

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace equilo::testing {

inline void ensureWidgetApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "shell-tests";
    static char *argv[] = {name, nullptr};
    static QApplication *application = new QApplication(argc, argv);
    (void)application;
}

// Types text into a widget key by key; unlike QTest::keyClicks it also
// types letters outside ASCII.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// Runs action on the next modal window of type W once it is open. When none
// opens within a few seconds the test fails and whatever modal window is
// open is closed, so that a test never hangs.
template <class W>
void whenModal(std::function<void(W &)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action = std::move(action)] {
        auto *window = dynamic_cast<W *>(QApplication::activeModalWidget());
        if (window && window->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(*window);
            return;
        }
        if (++*waited > 1000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the expected modal window did not open";
            if (auto *open = dynamic_cast<QDialog *>(QApplication::activeModalWidget()))
                open->done(QDialog::Rejected);
        }
    });
    timer->start();
}

} // namespace equilo::testing

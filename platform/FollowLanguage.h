// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's texts in the current language: shown at once, and again each
// time the language changes (Qt sends the window a LanguageChange when a
// translator comes or goes), so that a window made once at start-up speaks
// the language chosen later.

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

namespace equilo {

class LanguageFollower : public QObject {
public:
    LanguageFollower(QWidget *window, std::function<void()> showTexts)
        : QObject(window), showTexts_(std::move(showTexts))
    {
        window->installEventFilter(this);
        showTexts_();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange && watched == parent())
            showTexts_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> showTexts_;
};

// Runs showTexts now and at every change of language, for as long as the window lives.
inline void followLanguage(QWidget *window, std::function<void()> showTexts)
{
    new LanguageFollower(window, std::move(showTexts));
}

} // namespace equilo

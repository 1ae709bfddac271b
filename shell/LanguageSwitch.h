// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the game's texts: Qt translators for the game's own texts
// (Russian is their source) and for Qt's own dialog texts, and the same
// translation handed to the code below the windows through Texts.h.
// Installing them makes Qt send every widget a LanguageChange, so open
// windows show their texts anew.

#include "shell/InterfaceSettings.h"

#include <QTranslator>

namespace equilo {

class LanguageSwitch {
public:
    LanguageSwitch();
    ~LanguageSwitch();
    LanguageSwitch(const LanguageSwitch &) = delete;
    LanguageSwitch &operator=(const LanguageSwitch &) = delete;

    void apply(Language language);
    Language current() const { return current_; }

    // How many times any switch has changed the installed translators. A
    // window that notes it when it shows its texts can tell whether a
    // LanguageChange brings texts it does not show yet.
    static unsigned changes();

private:
    QTranslator game_;
    QTranslator qt_;
    Language current_ = Language::Russian;
    bool applied_ = false;
};

} // namespace equilo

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

private:
    QTranslator game_;
    QTranslator qt_;
    Language current_ = Language::Russian;
    bool applied_ = false;
};

} // namespace equilo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/LanguageSwitch.h"

#include "platform/Texts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLibraryInfo>
#include <QLocale>

namespace equilo {

namespace {
// Shared by all switches and never reset, so a window can compare the number it noted with the
// present one.
unsigned translatorChanges = 0;
}

unsigned LanguageSwitch::changes() { return translatorChanges; }

LanguageSwitch::LanguageSwitch()
{
    setTextTranslator([](const char *context, const char *source, int n) {
        return QCoreApplication::translate(context, source, nullptr, n).toStdString();
    });
    // In the short form of the language's locale (QLocale::setDefault below).
    setDateTimeWriter([](std::int64_t secondsSinceEpoch) {
        const QDateTime local = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::LocalTime);
        return local.isValid() ? QLocale().toString(local, QLocale::ShortFormat).toStdString()
                               : std::string();
    });
}

LanguageSwitch::~LanguageSwitch()
{
    setTextTranslator({});
    setDateTimeWriter({});
    QCoreApplication::removeTranslator(&game_);
    QCoreApplication::removeTranslator(&qt_);
    if (applied_)
        ++translatorChanges;
}

void LanguageSwitch::apply(Language language)
{
    // The first call goes through even for Russian, the initial value of current_, because the
    // locale and Qt's own texts are not set up yet.
    if (applied_ && language == current_)
        return;
    applied_ = true;
    current_ = language;
    // Counted before the translators change, so a window handling the resulting LanguageChange
    // already sees the new number.
    ++translatorChanges;
    QCoreApplication::removeTranslator(&game_);
    QCoreApplication::removeTranslator(&qt_);
    const QLocale locale = language == Language::English
                               ? QLocale(QLocale::English, QLocale::UnitedStates)
                               : QLocale(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(locale);
    // Qt's own texts (file dialog columns, sizes, context menus) follow the
    // game's language; without their Russian translation they stay English.
    if (language == Language::Russian && qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_);
    // If the file does not load, nothing is installed and the game's texts stay in their Russian
    // source.
    if (language == Language::English && game_.load(QStringLiteral(":/i18n/equilo_en.qm")))
        QCoreApplication::installTranslator(&game_);
}

} // namespace equilo

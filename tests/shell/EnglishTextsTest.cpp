// SPDX-License-Identifier: GPL-3.0-or-later
// Texts made outside the windows speak the player's language too: a count's
// plural form, a date in the locale's form, the name the desktop shows and
// the terminal's line about a missing sound device. Russian texts stay
// exactly as they were.

#include "ModalDriver.h"

#include "platform/OpenAlCuePlayer.h"
#include "render/EndScreens.h"
#include "shell/LanguageSwitch.h"
#include "shell/ReplayTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include "tests/support/CapturedStderr.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace equilo {
namespace {

class EnglishTextsTest : public ::testing::TestWithParam<Language> {
protected:
    EnglishTextsTest()
    {
        testing::ensureWidgetApplication();
        languages.apply(GetParam());
    }
    bool english() const { return GetParam() == Language::English; }

    LanguageSwitch languages;
};

TEST_P(EnglishTextsTest, ACountTakesThePluralFormOfItsNumber)
{
    const struct {
        int count;
        const char *russian;
        const char *english;
    } victories[] = {
        {1, "Все 1 смутьянов схвачены!  ", "1 rebel rounded up!  "},
        {3, "Все 3 смутьянов схвачены!  ", "All 3 rebels rounded up!  "},
        {0, "Все 0 смутьянов схвачены!  ", "All 0 rebels rounded up!  "},
        {21, "Все 21 смутьянов схвачены! ", "All 21 rebels rounded up!  "},
        // Cut to 27 characters in either language.
        {123456, "Все 123456 смутьянов схваче", "All 123456 rebels rounded u"},
    };
    for (const auto &v : victories)
        EXPECT_EQ(victoryLine(v.count), english() ? v.english : v.russian) << v.count;

    const struct {
        int count;
        const char *russian;
        const char *english;
    } waiting[] = {
        {1, "Ждут отправки в клуб: 1", "1 result waits for the club"},
        {2, "Ждут отправки в клуб: 2", "2 results wait for the club"},
        {11, "Ждут отправки в клуб: 11", "11 results wait for the club"},
    };
    for (const auto &w : waiting)
        EXPECT_EQ(QCoreApplication::translate("equilo::MainMenuWindow", "Ждут отправки в клуб: %n",
                                              nullptr, w.count)
                      .toStdString(),
                  english() ? w.english : w.russian)
            << w.count;
}

TEST_P(EnglishTextsTest, ADateIsShownInTheShortFormOfTheLanguagesLocale)
{
    // 2026-12-19 16:40 UTC and 2026-03-05 09:07 UTC, as the machine's clock shows them.
    const struct {
        const char *stored;
        std::time_t when;
    } dates[] = {{"2026-12-19T16:40:00Z", 1797698400}, {"2026-03-05T09:07:00Z", 1772701620}};
    for (const auto &d : dates) {
        std::tm local{};
        ASSERT_TRUE(::localtime_r(&d.when, &local));
        char expected[64];
        if (english()) {
            const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
            std::snprintf(expected, sizeof expected, "%d/%d/%02d %d:%02d %s", local.tm_mon + 1,
                          local.tm_mday, local.tm_year % 100, hour, local.tm_min,
                          local.tm_hour < 12 ? "AM" : "PM");
        } else {
            std::snprintf(expected, sizeof expected, "%02d.%02d.%04d %02d:%02d", local.tm_mday,
                          local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min);
        }
        EXPECT_EQ(replayDateShown(d.stored), expected) << d.stored;
    }
    EXPECT_EQ(replayDateShown("2026-13-01T00:00:00Z"), "2026-13-01T00:00:00Z") << "no such date";
}

// The name the desktop shows in a language is the one the game's windows
// show in it.
TEST_P(EnglishTextsTest, TheDesktopNamesTheGameAsItsWindowsDo)
{
    const QString source = QString::fromLocal8Bit(std::getenv("EQUILO_SOURCE_DIR"));
    ASSERT_FALSE(source.isEmpty());
    const auto read = [&](const char *file) {
        QFile entry(source + QStringLiteral("/resources/") + QLatin1String(file));
        EXPECT_TRUE(entry.open(QIODevice::ReadOnly)) << file;
        return QString::fromUtf8(entry.readAll());
    };
    const QString desktop = read("equilo.desktop");
    const QString metainfo = read("io.github.equilo.Equilo.metainfo.xml");
    const QString title = QCoreApplication::translate("equilo::MainMenuWindow", "Эквило");
    EXPECT_EQ(QCoreApplication::translate("equilo::GameWindow", "Эквило"), title);
    const QString code = english() ? QStringLiteral("en") : QStringLiteral("ru");
    const QRegularExpression name(QStringLiteral("\nName\\[%1\\]=([^\n]*)\n").arg(code));
    EXPECT_EQ(name.match(desktop).captured(1), title);
    const QRegularExpression tag(QStringLiteral("<name xml:lang=\"%1\">([^<]*)</name>").arg(code));
    EXPECT_EQ(tag.match(metainfo).captured(1), title);
    // Where no language is named, the game's own: Russian.
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nName=Эквило\n")));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<name>Эквило</name>")));
}

// As the game does before any thread starts: the sound libraries
// themselves say nothing on the terminal.
const bool soundQuiet = [] {
    OpenAlCuePlayer::quietSoundLibraries();
    return true;
}();

// What the terminal gets from the sound's start-up on this machine.
std::string soundStartLine()
{
    bool open = false;
    const std::optional<std::string> said = equilo::testing::capturedStderr([&] {
        OpenAlCuePlayer player(OpenAlCuePlayer::StartOnDemand{});
        player.startDevice();
        player.waitUntilStarted();
        open = player.deviceOpen();
    });
    if (!said)
        return "no capture";
    return open ? "device open" : *said;
}

TEST_P(EnglishTextsTest, TheTerminalsLineAboutAMissingSoundDeviceSpeaksTheLanguage)
{
    ASSERT_TRUE(soundQuiet);
    const std::string said = soundStartLine();
    if (said == "device open")
        GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(said, english() ? "equilo: no sound device found, the game plays without sound\n"
                              : "equilo: звуковое устройство не найдено, игра идёт без звука\n");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, EnglishTextsTest,
                         ::testing::Values(Language::Russian, Language::English), [](const auto &param) {
                             return param.param == Language::English ? "English" : "Russian";
                         });

} // namespace
} // namespace equilo

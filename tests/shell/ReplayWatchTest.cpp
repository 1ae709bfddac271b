// SPDX-License-Identifier: GPL-3.0-or-later
// Watching a replay in the Qt game window: its caption, speeds, pause, step
// and leaving; and replay files refused with a box a player understands.
#include "TestApplication.h"
#include "TimerPasses.h"
#include "gamewindow/HeadlessMatch.h"
#include "gamewindow/KeyBindings.h"
#include "gamewindow/ReplayCheck.h"
#include "shell/GameWindow.h"
#include "shell/KeyHelpWindow.h"
#include "shell/ReplayCheckRun.h"
#include "shell/ReplayFileOpen.h"
#include "shell/ReplayFileWatch.h"
#include "shell/ReplayTexts.h"
#include "tests/support/WindowFixture.h"
#include "world/RulesVersion.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace equilo::test {
namespace {

// Records matches headless, then plays them back in a real game window and compares what the
// window, the session and the scripted toolkit show with what is expected. A playback blocks the
// calling test until the window closes, so its checks run from a polling timer inside the window's
// event loop, and the code after the call sees the closed state. The later tests turn to the
// caption text, to the check that replays a match to compare its result, and to files refused
// before any window opens; there the toolkit's recorded boxes and the log stream carry the
// outcome.
void application() { equilo::testing::ensureTestApplication(); }

// A level with no red circle: its victory comes at the first tick.
constexpr const char *kNothingToCatch = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                        "0 100 100\n2 300 150\n0 4\n";

// A random town played headless for ticks ticks with a few keys, as a replay.
Replay recordedTown(std::int64_t ticks)
{
    // The seed, the keys and the tick limit are fixed, so calls with the same ticks describe the
    // same match. The limit is an upper bound: a match that ends by itself gives a shorter replay.
    HeadlessMatch match;
    match.randomTown = true;
    match.seed = 1'765'800'000;
    match.maxTicks = ticks;
    match.keys = {{2, 39}, {5, 40}, {9, 37}};
    match.drawn = false;
    HeadlessOutcome outcome = playHeadless(testCatalogue(), testPictures(), match);
    // value() throws when the outcome holds no replay, so a failed recording ends the test here
    // and not later with an empty playback.
    Replay replay = outcome.replay.value();
    // The name is put in after the match, so that the caption has a player to show.
    replay.player = "Alice";
    return replay;
}

// sendEvent delivers the key before it returns, so the caller can check the effect on its next
// line. The event goes straight to the window, whichever window has the keyboard focus.
void press(GameWindow &window, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, qtKey, modifiers);
    QApplication::sendEvent(&window, &event);
}

// Watches replay, running check once the playback's level is there; the
// window is closed after 10 s whatever happens.
void watch(GameWindow &window, const Replay &replay, const std::function<void()> &check)
{
    // The timer lives on this stack frame and its lambda refers to local names. Both are good for
    // as long as watchReplay() below keeps the frame alive.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window.core().levelReady())
            return;
        // Stopped before the check runs: a check may wait and so run the event loop again, and a
        // timer still active would then start the same check a second time inside the first.
        poll.stop();
        check();
    });
    poll.start();
    // The window is the context object, so Qt drops this call if the window is destroyed before
    // the 10 s are over. Without the limit, a check that failed before its leaving key would keep
    // the test waiting.
    QTimer::singleShot(10'000, &window, [&] { window.reject(); });
    // Both timers have to be started before this call, since control comes back when the window is
    // closed.
    window.watchReplay(replay);
}

TEST(ReplayWatch, SpeedsPauseStepAndEscapeLeavingAtOnce)
{
    application();
    ScriptedToolkit toolkit;
    GameWindow window(testCatalogue(), testPictures(), toolkit);
    // The limit is high so that the playback is still running when all the keys have been tried:
    // at 25 ms a tick, 100,000 ticks would last over 40 minutes.
    const Replay replay = recordedTown(100'000);
    MatchSession &core = window.core();
    // A failed ASSERT inside the lambda leaves the lambda and not the test. This flag, set on its
    // last line, tells the test that the whole check was run.
    bool sawEnd = false;
    watch(window, replay, [&] {
        EXPECT_TRUE(core.playingBack());
        EXPECT_TRUE(window.replayCaption->isVisible());
        EXPECT_TRUE(
            window.replayCaption->text().startsWith(QString::fromStdString(replayCaptionText(replay))));
        EXPECT_TRUE(window.replayCaption->text().contains(QStringLiteral("×1")));
        // 1, 2 and 4 (main row or numeric pad) set the tick's interval.
        const struct {
            int key;
            Qt::KeyboardModifiers modifiers;
            int speed, interval;
        } speeds[] = {{Qt::Key_4, {}, 4, 25},
                      {Qt::Key_2, {}, 2, 50},
                      {Qt::Key_1, Qt::KeypadModifier, 1, 100},
                      {Qt::Key_4, Qt::KeypadModifier, 4, 25}};
        // The interval is 100 ms divided by the speed. The playback starts at ×1 and each row
        // differs from the one before it, so a key without effect fails its row; the last row
        // leaves ×4 for the checks below.
        for (const auto &s : speeds) {
            press(window, s.key, s.modifiers);
            EXPECT_EQ(window.playbackSpeed(), s.speed);
            EXPECT_EQ(window.tickIntervalMs(), s.interval);
        }
        EXPECT_TRUE(window.replayCaption->text().contains(QStringLiteral("×4")));
        // Ticks run on the timer at that pace.
        const std::int64_t before = core.playbackTicksPlayed();
        // The result is dropped because the comparison on the next line reports a timeout,
        // together with both counts.
        static_cast<void>(QTest::qWaitFor([&] { return core.playbackTicksPlayed() > before; }));
        EXPECT_GT(core.playbackTicksPlayed(), before);

        press(window, Qt::Key_P);
        ASSERT_TRUE(core.paused());
        const std::int64_t paused = core.playbackTicksPlayed();
        // Time for several ticks has to pass before the count is compared, otherwise the
        // comparison would hold even if the pause did nothing.
        ASSERT_TRUE(testing::waitTimerPasses(window.tickIntervalMs(), 4));
        EXPECT_EQ(core.playbackTicksPlayed(), paused) << "no tick while paused";
        press(window, Qt::Key_Space);
        // The step is played within the key press itself, so the count is exact: Space makes it
        // paused + 1 and the right arrow paused + 2.
        EXPECT_EQ(core.playbackTicksPlayed(), paused + 1);
        press(window, Qt::Key_Right);
        EXPECT_EQ(core.playbackTicksPlayed(), paused + 2);
        EXPECT_TRUE(core.paused()) << "a step stays paused";
        press(window, Qt::Key_Pause);
        EXPECT_FALSE(core.paused());
        // The timer runs again here and may add ticks of its own, so the pause state is checked
        // and not the count.
        press(window, Qt::Key_Space);
        EXPECT_FALSE(core.paused()) << "Space steps only while paused";

        press(window, Qt::Key_Escape);
        sawEnd = true;
    });
    EXPECT_TRUE(sawEnd);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(toolkit.boxes.empty()) << "Esc leaves a playback without asking";
    EXPECT_FALSE(core.lastReplay()) << "a playback records nothing";
    EXPECT_FALSE(window.replayCaption->isVisible());
    // The playback was left at ×4, that is 25 ms, so 100 shows that the speed was put back.
    EXPECT_EQ(window.tickIntervalMs(), 100) << "a match after the playback ticks as ever";
}

TEST(ReplayWatch, TheEndScreenOfAPlaybackWaitsForAKeyAndTheHelpListsThePlaybackKeys)
{
    application();
    ScriptedToolkit toolkit;
    GameWindow window(testCatalogue(), testPictures(), toolkit);
    HeadlessMatch match;
    match.levelPath = writeTempFile(kNothingToCatch);
    match.drawn = false;
    Replay replay = playHeadless(testCatalogue(), testPictures(), match).replay.value();
    ASSERT_EQ(replay.match.result, MatchResult::Victory);
    bool endShown = false;
    watch(window, replay, [&] {
        // Waits up to 500 times 5 ms, about 2.5 s, and lets the event loop run so that the
        // playback can reach its end.
        for (int i = 0; i < 500 && !window.core().state.tally.matchOver; ++i)
            QTest::qWait(5);
        endShown = window.core().state.tally.matchOver;
        EXPECT_TRUE(window.isVisible()) << "the end screen waits";
        EXPECT_TRUE(window.replayCaption->text().contains(QStringLiteral("Конец повтора")));
        press(window, Qt::Key_Left); // not an arrow
        EXPECT_TRUE(window.isVisible());
        press(window, Qt::Key_Return);
    });
    EXPECT_TRUE(endShown);
    EXPECT_FALSE(window.isVisible());
    // One cue in all: the playback sounds its victory once, and the headless match that made the
    // replay was not given this toolkit.
    EXPECT_EQ(toolkit.cues, std::vector<std::string>{"victory"});

    // With the second argument true the playback keys open the table; left at its default, their
    // section is missing.
    const QString help = keyTableHtml(KeyBindings::defaults(), true);
    EXPECT_TRUE(help.startsWith(QStringLiteral("<table cellspacing=0 cellpadding=2><tr><td colspan=2>"
                                               "<b>Просмотр повтора</b>")));
    EXPECT_FALSE(keyTableHtml(KeyBindings::defaults()).contains(QStringLiteral("Просмотр повтора")));
}

TEST(ReplayWatch, TheCaptionShowsThePlayerAndTheLocalDate)
{
    application();
    // The game's language before a choice, whatever the machine's.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Replay replay;
    replay.player = "Вася";
    replay.date = "2026-12-15T13:45:00Z";
    // The expected text goes through the same conversion to local time, so the test holds in
    // whatever time zone it runs.
    const QString local = QDateTime(QDate(2026, 12, 15), QTime(13, 45), Qt::UTC)
                              .toLocalTime()
                              .toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    EXPECT_EQ(QString::fromStdString(replayCaptionText(replay)),
              QStringLiteral("Повтор: Вася, ") + local);
    // A date that cannot be read is shown as it stands in the replay.
    replay.date = "garbage";
    EXPECT_EQ(QString::fromStdString(replayCaptionText(replay)),
              QStringLiteral("Повтор: Вася, garbage"));
    const struct {
        std::int64_t ticks;
        const char *shown;
    } times[] = {{0, "0:00"}, {9, "0:00"}, {10, "0:01"}, {6005, "10:00"}, {36'000, "1:00:00"}};
    // Ten ticks make a second and the rest is cut off: 9 ticks give 0:00, 6005 ticks are 600.5 s
    // and give 10:00. Hours appear from 36,000 ticks on.
    for (const auto &t : times)
        EXPECT_EQ(playTimeText(t.ticks), std::string(t.shown)) << t.ticks;
}

TEST(ReplayWatch, TheCheckOffTheInterfaceThreadGivesTheCheckVerdict)
{
    application();
    const Replay honest = recordedTown(40);
    const Replay doctored = [&] {
        Replay r = honest;
        // The recorded keys stay as they were and the claimed result alone changes, so replaying
        // the match cannot arrive at it.
        r.match.caught += 1;
        return r;
    }();
    for (const Replay *replay : {&honest, &doctored}) {
        const ReplayVerdict expected = checkReplay(*replay, testCatalogue(), testPictures());
        const ReplayVerdict got = checkReplayShowingProgress(nullptr, *replay, testCatalogue(),
                                                             testPictures());
        EXPECT_EQ(got.holds, expected.holds);
        EXPECT_EQ(got.mismatch, expected.mismatch);
    }
    // Without this line the loop would also pass if both ways of checking accepted the doctored
    // replay.
    EXPECT_FALSE(checkReplay(doctored, testCatalogue(), testPictures()).holds);
}

std::string writeFile(const std::string &name, const std::string &text)
{
    // The same name gives the same path, so a later call replaces the earlier file.
    const std::string path = ::testing::TempDir() + name;
    // Binary mode keeps the line ends as they are given. The stream is a temporary and is closed
    // at the end of this statement, so the file is complete when the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(ReplayFileWatch, AReplayThatDoesNotCheckOutIsToldAfterWatchingWithTheReason)
{
    application();
    const Replay honest = recordedTown(40);
    Replay moreCaught = honest;
    moreCaught.match.caught += 1;
    Replay higherScore = honest;
    higherScore.match.score += 1000;
    const struct {
        const char *name;
        const Replay &replay;
        const char *reason; // empty: it checks out
    } cases[] = {
        {"honest", honest, ""},
        {"a catch added", moreCaught, "caught: replay says "},
        {"a higher score", higherScore, "score: replay says "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeFile("watched.eqr", writeReplay(c.replay));
        ScriptedToolkit toolkit;
        std::ostringstream log;
        // As equilo --replay does: the file opened, watched, then checked.
        const std::optional<Replay> opened = openReplayFile(toolkit, path, log);
        ASSERT_TRUE(opened);
        GameWindow window(testCatalogue(), testPictures(), toolkit);
        bool watched = false;
        // The polling is set up here because watchThenCheckReplay() opens the playback itself and
        // leaves no place for the helper above.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!window.core().levelReady())
                return;
            poll.stop();
            watched = window.core().playingBack();
            EXPECT_TRUE(toolkit.boxes.empty()) << "nothing is said before the player leaves";
            press(window, Qt::Key_Escape);
        });
        poll.start();
        QTimer::singleShot(10'000, &window, [&] { window.reject(); });
        const ReplayVerdict verdict = watchThenCheckReplay(window, toolkit, *opened, path, log);
        EXPECT_TRUE(watched);
        EXPECT_FALSE(window.isVisible());
        // The plain check gives the expected reason, so the test does not repeat the numbers that
        // the reason contains.
        const std::string expected = checkReplay(c.replay, testCatalogue(), testPictures()).mismatch;
        EXPECT_EQ(verdict.mismatch, expected);

        if (!*c.reason) {
            EXPECT_TRUE(verdict.holds) << verdict.mismatch;
            EXPECT_TRUE(toolkit.boxes.empty());
            EXPECT_TRUE(log.str().empty()) << log.str();
            continue;
        }
        EXPECT_FALSE(verdict.holds);
        // An ASSERT, because the box is read by index next; further boxes would fail it as well.
        ASSERT_EQ(toolkit.boxes.size(), 1u);
        const MessageBoxRequest &box = toolkit.boxes[0];
        EXPECT_EQ(box.caption, "Просмотр повтора");
        EXPECT_EQ(box.icon, BoxIcon::Warning);
        EXPECT_EQ(box.buttons, BoxButtons::Ok);
        EXPECT_NE(box.text.find("не прошёл проверку"), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(path), std::string::npos) << "names the file";
        EXPECT_NE(box.text.find(c.reason), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(expected), std::string::npos) << "the check's whole reason";
        EXPECT_EQ(log.str(), "equilo: " + path + ": the replay does not check out: " + expected + "\n");
    }
}

TEST(ReplayFileOpen, RefusalsSayWhatIsWrongInABoxAndOneLine)
{
    Replay good;
    good.rulesVersion = currentRulesText();
    good.date = "2026-12-15T13:45:00Z";
    // The replay is put together by hand, not played: opening a file looks at its format and its
    // rules version, and does not run the match.
    good.match.ticks = 3;
    const std::string text = writeReplay(good);
    Replay otherRules = good;
    otherRules.rulesVersion = "0.0.1";
    std::string otherFormat = text;
    // Replaces the first line alone, up to its line end. The rest stays as in a good file, so the
    // format version is what gets it refused.
    otherFormat.replace(0, otherFormat.find('\n'), "EQUILO-REPLAY 9");

    const struct {
        const char *name;
        std::string path; // empty: the file is written from contents
        std::string contents;
        const char *box; // a piece of the box's text
        const char *line;
    } cases[] = {
        {"missing", ::testing::TempDir() + "no-such.eqr", "", "Не удаётся открыть файл повтора",
         "cannot open the replay file"},
        {"a folder", ::testing::TempDir(), "", "Не удаётся открыть файл повтора", "cannot open"},
        {"garbage", "", "\x01\x02 garbage\n", "не повтор Эквило", "not a replay"},
        {"a level", "", kNothingToCatch, "не повтор Эквило", "not a replay"},
        {"another format", "", otherFormat, "в формате, которого эта версия игры не знает",
         "a replay of format version 9, not 1"},
        {"truncated", "", text.substr(0, text.size() / 2), "повреждён (строка ", "damaged replay"},
        {"another rules version", "", writeReplay(otherRules), "сыгран по правилам версии 0.0.1",
         "a replay of the rules of version 0.0.1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.path.empty() ? writeFile("refused.eqr", c.contents) : c.path;
        ScriptedToolkit toolkit;
        std::ostringstream log;
        EXPECT_FALSE(openReplayFile(toolkit, path, log));
        ASSERT_EQ(toolkit.boxes.size(), 1u);
        EXPECT_EQ(toolkit.boxes[0].caption, "Просмотр повтора");
        EXPECT_EQ(toolkit.boxes[0].icon, BoxIcon::Error);
        EXPECT_NE(toolkit.boxes[0].text.find(c.box), std::string::npos) << toolkit.boxes[0].text;
        EXPECT_NE(toolkit.boxes[0].text.find(path), std::string::npos) << "names the file";
        const std::string line = log.str();
        // rfind with position 0 finds the prefix at the very start or not at all, so this tests
        // how the line begins.
        EXPECT_EQ(line.rfind("equilo: " + path + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(c.line), std::string::npos) << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }

    ScriptedToolkit toolkit;
    std::ostringstream log;
    // A %2 in a file's name stays as it is.
    const std::optional<Replay> opened = openReplayFile(toolkit, writeFile("100%2.eqr", text), log);
    ASSERT_TRUE(opened);
    // Every compared field has to survive writing and reading, not just the ones the refusals look
    // at.
    EXPECT_EQ(*opened, good);
    EXPECT_TRUE(toolkit.boxes.empty());
    EXPECT_TRUE(log.str().empty());
    const std::string damaged = writeFile("100%2.eqr", text.substr(0, 20));
    // The refusal is where the name goes into a text. Qt's arg() would take a %2 inside a name
    // already inserted for a placeholder, and the box would then show another name.
    EXPECT_FALSE(openReplayFile(toolkit, damaged, log));
    EXPECT_NE(toolkit.boxes.at(0).text.find("100%2.eqr"), std::string::npos) << toolkit.boxes[0].text;
}

} // namespace
} // namespace equilo::test

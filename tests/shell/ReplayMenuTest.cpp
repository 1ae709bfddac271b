// SPDX-License-Identifier: GPL-3.0-or-later
// Replays through the main menu, on a player store of the test's own: a
// finished match reaches the store with its replay and the check's verdict;
// "Мои игры" and the table's "Смотреть" play replays back and write nothing.

#include "ShellFixture.h"

#include "gamewindow/HeadlessMatch.h"
#include "shell/MyMatchesDialog.h"

#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>

namespace equilo {
namespace {

using testing::whenModal;

// Players kept in memory: every login succeeds, and what the windows hand
// over is noted.
class PlayersDouble final : public PlayerStore {
public:
    // One applyRecordedMatch call, held by value so a test can still look at it once the game
    // window has closed.
    struct Recorded {
        FinishedMatch outcome;
        Replay replay;
        ReplayVerdict verdict;
    };

    // An empty optional means no objection, so any password is accepted; the login is kept because
    // currentLogin() answers from it.
    std::optional<CheckMessage> logIn(std::string_view login, std::string_view) override
    {
        current = std::string(login);
        return std::nullopt;
    }
    std::optional<CheckMessage> checkRegistration(std::string_view, std::string_view,
                                                  std::string_view) override
    {
        return std::nullopt;
    }
    bool registerPlayer(std::string_view, std::string_view) override { return false; }
    void forgetCurrent() override { current.clear(); }
    std::string currentLogin() const override { return current; }
    bool knowsLogin(std::string_view) const override { return false; }
    // Counts results that arrive without a replay. A finished match is expected through
    // applyRecordedMatch instead, so the tests want this to stay at 0.
    void applyMatchResult(const FinishedMatch &) override { ++plainResults; }
    void applyRecordedMatch(const FinishedMatch &outcome, const Replay &replay,
                            const ReplayVerdict &verdict) override
    {
        recorded.push_back({outcome, replay, verdict});
    }
    // Returns the same list for any login, so a wrong login would not show in the rows; listedFor
    // is what lets a test check who was asked for.
    std::vector<ReplaySummary> recentMatches(std::string_view login) override
    {
        listedFor.emplace_back(login);
        return matches;
    }
    // An id missing from the map gives an empty optional, which stands for a match whose replay is
    // no longer kept.
    std::optional<Replay> loadReplay(std::int64_t id) override
    {
        const auto found = replays.find(id);
        return found == replays.end() ? std::nullopt : std::optional<Replay>(found->second);
    }
    // Notes the login before looking it up, so a request that finds no replay is counted in
    // recordsAsked too.
    std::optional<Replay> recordReplay(std::string_view login) override
    {
        recordsAsked.emplace_back(login);
        const auto found = records.find(std::string(login));
        return found == records.end() ? std::nullopt : std::optional<Replay>(found->second);
    }
    // Hands out a copy of the entries as they are now, so a test can change them between two
    // openings of the table.
    std::optional<std::vector<ChampionshipEntry>> table() override { return entries; }
    std::string tableTitle() const override { return "ТАБЛИЦА"; }

    std::string current;
    int plainResults = 0;
    std::vector<Recorded> recorded;
    std::vector<ReplaySummary> matches;
    std::map<std::int64_t, Replay> replays;
    std::map<std::string, Replay> records;
    std::vector<ChampionshipEntry> entries;
    std::vector<std::string> listedFor, recordsAsked;
};

class ReplayMenuTest : public testing::ShellFixture {
protected:
    // start() has to come first because the menu is used right after it; from then on the menu's
    // player calls go to the double.
    void startWithDouble()
    {
        start();
        menu->players().current = &players;
    }

    void logInAlice()
    {
        // The answer to the dialog is set up before the click, because the click does not return
        // until the modal dialog has closed. The field is cleared first so that a login already in
        // it does not mix with the typed one.
        whenModal<LoginDialog>([](LoginDialog &dialog) {
            dialog.loginField->clear();
            testing::typeText(dialog.loginField, QStringLiteral("Alice"));
            testing::typeText(dialog.passwordField, QStringLiteral("pw"));
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        QTest::mouseClick(menu->loginButton, Qt::LeftButton);
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_EQ(menu->menuState(), MenuState::Player);
    }

    // A random town played headless for 30 ticks, as a kept replay.
    Replay keptReplay(std::int64_t seed)
    {
        // The seed, tick limit and keys are all fixed, so the match does not depend on the clock
        // or on real input. value() throws if the run yields no replay. The player is filled in
        // afterwards, since the playback caption is expected to name Alice.
        HeadlessMatch match;
        match.randomTown = true;
        match.seed = seed;
        match.maxTicks = 30;
        match.keys = {{3, 39}, {8, 32}};
        match.drawn = false;
        Replay replay = playHeadless(catalogue, pictures, match).replay.value();
        replay.player = "Alice";
        return replay;
    }

    // Expects the game window to open on a playback of replay, and leaves it with Esc.
    void expectPlaybackOf(const Replay &replay, bool &watched)
    {
        // Only sets up the handler; the caller must then click something that opens the game
        // window. Both arguments are captured by reference and have to outlive that click. watched
        // keeps its old value if no window opens, so callers start it at false and check it
        // afterwards.
        whenModal<GameWindow>([&replay, &watched](GameWindow &window) {
            // Waits in steps of 5 ms, at most 500 of them, so a level that never gets ready fails
            // the checks below instead of hanging the test.
            for (int i = 0; i < 500 && !window.core().levelReady(); ++i)
                QTest::qWait(5);
            watched = window.core().playingBack() && window.core().state.view.zoom == replay.startZoom;
            EXPECT_TRUE(window.replayCaption->text().startsWith(QStringLiteral("Повтор: Alice, ")));
            QTest::keyClick(&window, Qt::Key_Escape);
        });
    }

    PlayersDouble players;
};

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray fileBytes(const std::filesystem::path &file)
{
    QFile in(QString::fromStdString(file.string()));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Plays the same random match twice, once left early and once with a falsified tally, and compares
// what the store received. Both must arrive with a replay; only the verdict tells them apart.
TEST_F(ReplayMenuTest, AFinishedMatchReachesTheStoreWithItsReplayAndTheVerdict)
{
    const struct {
        const char *name;
        bool claimCatches; // every red circle counted as caught behind the rules' back
        bool holds;
    } cases[] = {{"left with Esc", false, true}, {"catches claimed", true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The double outlives each menu, so what the previous case recorded is dropped before the
        // new one.
        players.recorded.clear();
        startWithDouble();
        logInAlice();
        whenModal<GameWindow>([&](GameWindow &window) {
            // Lets at least three ticks pass, so that there is some play in the replay before the
            // match is ended.
            for (int i = 0; i < 500 && window.core().ticksPlayed() < 3; ++i)
                QTest::qWait(5);
            MatchState &state = window.core().state;
            toolkit.clockMs += 60'000; // the minute the play took
            if (c.claimCatches) {
                // Only the tally is changed, not the recorded input, so playing the replay again
                // cannot arrive at these catches. The match is then given up to 300 waits of 10 ms
                // to notice and end before Return is pressed.
                state.tally.caughtCount = state.tally.redCircleTotal;
                for (int i = 0; i < 300 && !state.tally.matchOver; ++i)
                    QTest::qWait(10);
                QTest::keyClick(&window, Qt::Key_Return);
            } else {
                QTest::keyClick(&window, Qt::Key_Escape); // the exit question, answered Yes
            }
        });
        // Returns once the game window has closed, so the result has already been handed over when
        // the checks below run.
        QTest::mouseClick(menu->playRandomButton, Qt::LeftButton);

        EXPECT_EQ(players.plainResults, 0);
        ASSERT_EQ(players.recorded.size(), 1u);
        const PlayersDouble::Recorded &got = players.recorded[0];
        EXPECT_EQ(got.replay.player, "Alice");
        // The replay's own account of the match must agree with the outcome in both cases, even
        // the falsified one. The claim is not corrected on the way; it is the verdict that rejects
        // it.
        EXPECT_EQ(got.replay.match.result, got.outcome.result);
        EXPECT_EQ(got.replay.match.caught, got.outcome.caught);
        EXPECT_EQ(got.replay.match.score, got.outcome.score);
        EXPECT_EQ(got.replay.match.leftEarly, !c.claimCatches);
        EXPECT_EQ(got.verdict.holds, c.holds) << got.verdict.mismatch;
        // The mismatch text is empty exactly when the verdict holds.
        EXPECT_EQ(got.verdict.mismatch.empty(), c.holds);
        // Takes this menu down before the next pass calls start() again.
        menu.reset();
    }
}

TEST_F(ReplayMenuTest, MyMatchesListsThePlayersMatchesWatchesThemAndSavesThem)
{
    startWithDouble();
    EXPECT_FALSE(menu->myMatchesButton->isEnabled()) << "nobody logged in";
    logInAlice();
    EXPECT_TRUE(menu->myMatchesButton->isEnabled());
    // Taken after the login, so the comparison at the end covers only listing, watching and
    // saving.
    const QByteArray storeBefore = fileBytes(storeFile);

    const Replay first = keptReplay(1'765'800'000);
    const Replay second = keptReplay(1'765'800'100);
    ReplaySummary record{
        7,
        "Alice",
        "2026-12-15T13:45:00Z",
        {.result = MatchResult::Victory, .caught = 12, .score = 900, .leftEarly = false, .ticks = 1795},
        true,
        ReplayCheckState::Checked};
    // Has the same result as the last match in the list, None, but was left early; that flag alone
    // makes the outcome "Выход (Esc)" instead of "Без исхода".
    ReplaySummary refused{
        8,
        "Alice",
        "2026-12-14T10:00:00Z",
        {.result = MatchResult::None, .caught = 0, .score = 0, .leftEarly = true, .ticks = 30},
        false,
        ReplayCheckState::Refused};
    ReplaySummary waiting{
        9,
        "Alice",
        "2026-12-13T10:00:00Z",
        {.result = MatchResult::Tribunal, .caught = 3, .score = 0, .leftEarly = false, .ticks = 600},
        false,
        ReplayCheckState::Waiting};
    // Its id, 10, is not among the replays below, so watching it finds nothing.
    ReplaySummary gone{
        10,
        "Alice",
        "2026-12-12T10:00:00Z",
        {.result = MatchResult::Defeat, .caught = 1, .score = 0, .leftEarly = false, .ticks = 10},
        false,
        ReplayCheckState::Checked};
    // No outcome, yet not left with Esc: shown as it is.
    ReplaySummary closed{
        11,
        "Alice",
        "2026-12-11T10:00:00Z",
        {.result = MatchResult::None, .caught = 2, .score = 0, .leftEarly = false, .ticks = 40},
        false,
        ReplayCheckState::Checked};
    // The double does not sort, so this order, newest first, is the order of the rows and the row
    // numbers below depend on it.
    players.matches = {record, refused, waiting, gone, closed};
    players.replays = {{7, first}, {8, second}};

    const std::string saved = (temp.path() / "mine").string();
    bool watched = false;
    // Handlers for the windows opened from this dialog are set up inside this one, while the
    // dialog is still open.
    whenModal<MyMatchesDialog>([&](MyMatchesDialog &dialog) {
        QTableWidget &table = *dialog.matchTable;
        ASSERT_EQ(table.rowCount(), 5);
        const char *outcomes[] = {"Победа", "Выход (Esc)", "Трибунал", "Поражение", "Без исхода"};
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(table.item(row, 1)->text(), QString::fromUtf8(outcomes[row]));
        EXPECT_EQ(table.item(0, 2)->text(), QStringLiteral("12"));
        // 1795 ticks at ten a second are 179.5 seconds, shown as 2:59 with the half second
        // dropped.
        EXPECT_EQ(table.item(0, 3)->text(), QStringLiteral("2:59"));
        EXPECT_EQ(table.item(0, 4)->text(), QStringLiteral("900"));
        // The last column takes its text from the record flag and the check state: a checked match
        // that is no record, as in row 3, leaves it empty.
        EXPECT_EQ(table.item(0, 5)->text(), QStringLiteral("рекорд"));
        EXPECT_EQ(table.item(1, 5)->text(), QStringLiteral("не засчитан"));
        EXPECT_FALSE(table.item(1, 5)->toolTip().isEmpty());
        EXPECT_EQ(table.item(2, 5)->text(), QStringLiteral("ждёт проверки"));
        EXPECT_EQ(table.item(3, 5)->text(), QString());
        EXPECT_EQ(dialog.selectedRow(), 0) << "the newest is chosen";

        // Row 1 is match 8, whose replay is second; the playback handler must be in place before
        // the click.
        table.selectRow(1);
        expectPlaybackOf(second, watched);
        QTest::mouseClick(dialog.watchButton, Qt::LeftButton);
        EXPECT_TRUE(watched);

        table.selectRow(0);
        // Each save takes one prepared answer from the file dialog, so the answer is queued just
        // before its click.
        toolkit.fileAnswers.push_back(saved); // the dialog adds .eqr
        QTest::mouseClick(dialog.saveButton, Qt::LeftButton);
        // The folder does not exist, so the write fails and must end in the one error box checked
        // below.
        toolkit.fileAnswers.push_back((temp.path() / "no-such-folder" / "x.eqr").string());
        QTest::mouseClick(dialog.saveButton, Qt::LeftButton);

        // A replay the store no longer has: its box is the store's, nothing opens.
        table.selectRow(3);
        QTest::mouseClick(dialog.watchButton, Qt::LeftButton);
        dialog.reject();
    });
    QTest::mouseClick(menu->myMatchesButton, Qt::LeftButton);

    // Opening the dialog asks for the list once, and for the player who is logged in.
    EXPECT_EQ(players.listedFor, std::vector<std::string>{"Alice"});
    // Two saves, two file dialogs; watching asks for no file. The size is asserted because the
    // entries are indexed next.
    ASSERT_EQ(toolkit.fileDialogs.size(), 2u);
    EXPECT_EQ(toolkit.fileDialogs[0].filters.front().pattern, "*.eqr");
    EXPECT_EQ(toolkit.fileDialogs[0].defaultExtension, "eqr");
    EXPECT_TRUE(toolkit.fileDialogs[0].overwritePrompt);
    QFile written(QString::fromStdString(saved + ".eqr"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const ReplayParse parsed = parseReplay(written.readAll().toStdString());
    ASSERT_EQ(parsed.error, ReplayParseError::None) << parsed.detail;
    // The saved file, read back through the parser, must equal the replay of the chosen row in
    // full.
    EXPECT_EQ(parsed.replay, first);
    ASSERT_EQ(toolkit.boxes.size(), 1u) << "the failed save";
    EXPECT_EQ(toolkit.boxes[0].caption, "Сохранить повтор");
    EXPECT_EQ(toolkit.boxes[0].icon, BoxIcon::Error);
    // rfind with position 0 can match only at the very start, so this checks how the text begins.
    EXPECT_EQ(toolkit.boxes[0].text.rfind("Не удалось записать повтор в файл\n", 0), 0u)
        << toolkit.boxes[0].text;
    // Watching applied nothing and wrote nothing.
    EXPECT_TRUE(players.recorded.empty());
    EXPECT_EQ(players.plainResults, 0);
    EXPECT_EQ(fileBytes(storeFile), storeBefore);
}

// Tries three targets that exist but are not regular files, in one dialog, and checks that each is
// refused with its kind and path named and that the pipe and the link are left as they were.
TEST_F(ReplayMenuTest, SavingOntoAPipeADeviceOrAFolderIsRefusedByName)
{
    startWithDouble();
    logInAlice();
    players.matches = {ReplaySummary{
        7,
        "Alice",
        "2026-12-15T13:45:00Z",
        {.result = MatchResult::Victory, .caught = 12, .score = 900, .leftEarly = false, .ticks = 1795},
        true,
        ReplayCheckState::Checked}};
    players.replays = {{7, keptReplay(1'765'800'000)}};
    const std::string pipe = (temp.path() / "pipe.eqr").string();
    // Opening a pipe for writing normally waits for a reader, and there is none here, so the save
    // has to recognise it without such an open or the test would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string device = (temp.path() / "null.eqr").string();
    // Writing through this link would succeed and the replay would be lost, so a save that only
    // looked for write errors would miss it.
    std::filesystem::create_symlink("/dev/null", device);
    const std::string folder = (temp.path() / "folder.eqr").string();
    std::filesystem::create_directory(folder);
    struct Case {
        std::string path;
        const char *named;
    };
    const Case cases[] = {{pipe, "именованный канал"}, {device, "устройство"}, {folder, "папка"}};
    whenModal<MyMatchesDialog>([&](MyMatchesDialog &dialog) {
        dialog.matchTable->selectRow(0);
        // A refused save leaves the dialog open and usable, so the next target can be tried at
        // once.
        for (const Case &c : cases) {
            toolkit.fileAnswers.push_back(c.path);
            QTest::mouseClick(dialog.saveButton, Qt::LeftButton);
        }
        dialog.reject();
    });
    QTest::mouseClick(menu->myMatchesButton, Qt::LeftButton);

    // One box for each case, in the same order, which is what lets the loop below pair them by
    // index.
    ASSERT_EQ(toolkit.boxes.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(toolkit.boxes[i].icon, BoxIcon::Error);
        EXPECT_EQ(toolkit.boxes[i].text.rfind("Повтор не сохранён: на этом месте ", 0), 0u)
            << toolkit.boxes[i].text;
        EXPECT_NE(toolkit.boxes[i].text.find(cases[i].named), std::string::npos)
            << toolkit.boxes[i].text;
        EXPECT_NE(toolkit.boxes[i].text.find(cases[i].path), std::string::npos);
    }
    // symlink_status does not follow links. Together with the next check it shows that the pipe
    // and the link themselves were not replaced by a regular file.
    EXPECT_EQ(std::filesystem::symlink_status(pipe).type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(std::filesystem::is_symlink(device));
}

TEST_F(ReplayMenuTest, TheTableMarksARecordWaitingForItsCheckAndWatchesTheChosenRecord)
{
    startWithDouble();
    // Alice's 50 points await their check and Bob's 40 do not, so only her row should carry the
    // star and the tooltip.
    players.entries = {{"Alice", {3, 1, 0, 0, 50}, true}, {"Bob", {2, 1, 0, 0, 40}, false}};
    const Replay alices = keptReplay(1'765'800'200);
    // Bob has no replay here, so watching his record must end in a message.
    players.records = {{"Alice", alices}};
    bool watched = false;
    whenModal<ChampionshipDialog>([&](ChampionshipDialog &dialog) {
        QTableWidget &table = *dialog.championshipTable;
        ASSERT_EQ(table.rowCount(), 2);
        EXPECT_EQ(table.item(0, 1)->text(), QStringLiteral("50 *"));
        EXPECT_EQ(table.item(1, 1)->text(), QStringLiteral("40"));
        EXPECT_EQ(table.item(0, 0)->toolTip(), dialog.waitingLegend->text());
        EXPECT_TRUE(table.item(1, 0)->toolTip().isEmpty());
        EXPECT_TRUE(dialog.waitingLegend->isVisible());
        EXPECT_FALSE(dialog.watchButton->isEnabled()) << "no row chosen";

        // Bob comes first, while no playback handler is waiting: his click should open no game
        // window, only the box checked below.
        table.selectRow(1);
        ASSERT_TRUE(dialog.watchButton->isEnabled());
        QTest::mouseClick(dialog.watchButton, Qt::LeftButton);
        table.selectRow(0);
        expectPlaybackOf(alices, watched);
        QTest::mouseClick(dialog.watchButton, Qt::LeftButton);
        dialog.reject();
    });
    QTest::mouseClick(menu->championshipButton, Qt::LeftButton);

    EXPECT_TRUE(watched);
    // Both requests reach the store, in the order of the clicks, including the one that found
    // nothing.
    EXPECT_EQ(players.recordsAsked, (std::vector<std::string>{"Bob", "Alice"}));
    ASSERT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_EQ(toolkit.boxes[0].text, "Повтор рекордного матча игрока Bob не сохранён.");
    EXPECT_TRUE(players.recorded.empty());

    // Without a waiting record the legend is gone.
    players.entries[0].recordWaitingCheck = false;
    whenModal<ChampionshipDialog>([&](ChampionshipDialog &dialog) {
        EXPECT_FALSE(dialog.waitingLegend->isVisible());
        EXPECT_EQ(dialog.championshipTable->item(0, 1)->text(), QStringLiteral("50"));
        dialog.reject();
    });
    QTest::mouseClick(menu->championshipButton, Qt::LeftButton);
}

// Runs the start with a given level twice, once logging in and once cancelling the login. The
// level must be played and recorded only in the first case.
TEST_F(ReplayMenuTest, ALevelGivenAtStartIsPlayedOnceAPlayerHasLoggedIn)
{
    const std::string levelText = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                  "0 100 100\n1 300 150\n0 4\n";
    const std::string level = (temp.path() / "given.eqv").string();
    {
        // The inner scope closes the file, so its text is fully written before the menu reads it.
        QFile out(QString::fromStdString(level));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(levelText.c_str());
    }
    for (const bool logsIn : {true, false}) {
        SCOPED_TRACE(logsIn);
        players.recorded.clear();
        startWithDouble();
        bool loginSeen = false;
        whenModal<LoginDialog>([&](LoginDialog &dialog) {
            loginSeen = true;
            // Cancelling must keep the game from opening, so no game window handler is set up for
            // this case.
            if (!logsIn) {
                QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
                return;
            }
            dialog.loginField->clear();
            testing::typeText(dialog.loginField, QStringLiteral("Alice"));
            testing::typeText(dialog.passwordField, QStringLiteral("pw"));
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        bool played = false;
        if (logsIn)
            whenModal<GameWindow>([&](GameWindow &window) {
                for (int i = 0; i < 500 && !window.core().levelReady(); ++i)
                    QTest::qWait(5);
                // Shows that the match runs on the given file and not on a random town.
                played = window.core().state.run.loadFromFile &&
                         window.core().state.run.levelPath == level;
                QTest::keyClick(&window, Qt::Key_Escape); // the exit question, answered Yes
            });
        menu->playLevelAtStart(level);
        // Keeps the event loop turning until the expected windows have come and gone, for at most
        // 300 waits of 10 ms. With a login that means the level was played and the game is hidden
        // again; without one, seeing the login dialog is enough.
        for (int i = 0; i < 300 && !(loginSeen && (!logsIn || played) && !game->isVisible()); ++i)
            QTest::qWait(10);
        QTest::qWait(50); // nothing more opens
        EXPECT_TRUE(loginSeen);
        EXPECT_EQ(played, logsIn);
        EXPECT_FALSE(game->isVisible());
        EXPECT_EQ(menu->menuState(), logsIn ? MenuState::Player : MenuState::LoggedOut);
        ASSERT_EQ(players.recorded.size(), logsIn ? 1u : 0u);
        if (logsIn) {
            // The replay carries the level file's text itself, byte for byte, not just its path.
            EXPECT_EQ(players.recorded[0].replay.levelBytes, levelText);
            EXPECT_TRUE(players.recorded[0].verdict.holds) << players.recorded[0].verdict.mismatch;
        }
        menu.reset();
    }
}

TEST(MyMatchesSaveName, TheOfferedNameKeepsOnlyTheLoginsLettersAndDigits)
{
    // Each character outside letters and digits becomes one underscore, so "../../etc/x" starts
    // with six of them and then reads "etc_x". An empty login leaves no leading dash, and with no
    // readable date either the name falls back to "equilo". A login of 300 letters is cut to 100.
    // The expected dates stop before the last digit of the day.
    const struct {
        std::string player, date;
        bool dated;
        std::string start;
    } cases[] = {
        {"Вася", "2026-12-15T13:45:00Z", true, "Вася-2026-12-1"},
        {"../../etc/x", "2026-12-15T13:45:00Z", true, "______etc_x-2026-12-1"},
        {"", "2026-12-15T13:45:00Z", true, "2026-12-1"},
        {"", "garbage", false, "equilo"},
        {std::string(300, 'a'), "garbage", false, std::string(100, 'a')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.player);
        const FileDialogRequest request = MyMatchesDialog::saveRequest(c.player, c.date, "/home/a");
        EXPECT_EQ(request.initialName.rfind(c.start, 0), 0u) << request.initialName;
        // Without a slash the offered name cannot point outside the initial folder.
        EXPECT_EQ(request.initialName.find('/'), std::string::npos);
        EXPECT_EQ(request.initialName.substr(request.initialName.size() - 4), ".eqr");
        // Sizes are in bytes, so "Вася" counts as 8. A dated name may go 10 bytes past the
        // expected start: the last digit of the day, ".eqr" and up to five more. An undated one
        // has room for ".eqr" alone, which also proves the cut at 100.
        EXPECT_LE(request.initialName.size(), c.dated ? c.start.size() + 10 : c.start.size() + 4);
        EXPECT_EQ(request.initialFolder, "/home/a");
    }
}

} // namespace
} // namespace equilo

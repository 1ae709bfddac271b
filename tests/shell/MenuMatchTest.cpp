// SPDX-License-Identifier: GPL-3.0-or-later
// Matches started from the main menu: the game window runs modally and its
// outcome reaches the current player and the store only when a match ended.

#include "ShellFixture.h"
#include "gamewindow/HeadlessMatch.h"
#include "shell/EscapedException.h"
#include "shell/KeyHelpWindow.h"
#include "shell/PendingMatches.h"
#include "world/ReplayFile.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace equilo {
namespace {

using testing::typeText;
using testing::whenModal;
using MenuMatchTest = testing::ShellFixture;

// Waits (processing events) until the game window has its level.
void waitForLevel(GameWindow &window)
{
    for (int i = 0; i < 500 && !window.core().levelReady(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(window.core().levelReady());
}

// A player standing on the only red circle, with nothing else to catch.
constexpr const char *kCaughtAtOnce = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                      "0 100 100\n1 100 100\n0 4\n";

QByteArray fileBytes(const std::filesystem::path &file)
{
    QFile in(QString::fromStdString(file.string()));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

TEST_F(MenuMatchTest, ARandomMatchAbandonedWithEscapeCountsNothingAndIsKeptAsLeft)
{
    start({{"Alice", "secret", 40}});
    logIn("Alice", "secret");
    ASSERT_EQ(menu->menuState(), MenuState::Player);
    toolkit.boxes.clear();

    whenModal<GameWindow>([&](GameWindow &window) {
        waitForLevel(window);
        EXPECT_FALSE(window.core().state.run.editorMode);
        EXPECT_FALSE(window.core().state.run.loadFromFile);
        QTest::keyClick(&window, Qt::Key_Escape); // the exit question, answered Yes
    });
    QTest::mouseClick(menu->playRandomButton, Qt::LeftButton);

    EXPECT_FALSE(game->isVisible());
    EXPECT_EQ(game->core().state.tally.result, MatchResult::None);
    ASSERT_EQ(toolkit.boxes.size(), 1u); // only the exit question
    EXPECT_EQ(toolkit.boxes.front().buttons, BoxButtons::YesNo);
    const Account &alice = *menu->accounts().accounts.find("Alice");
    EXPECT_EQ(
        alice.totals.victories + alice.totals.defeats + alice.totals.tribunals + alice.totals.caught, 0);
    EXPECT_EQ(alice.totals.score, 40);
    const Account stored = storedAccount("Alice");
    EXPECT_EQ(stored.totals.victories + stored.totals.defeats + stored.totals.tribunals +
                  stored.totals.caught,
              0);
    EXPECT_EQ(stored.totals.score, 40);
    // Kept for the player's list of games, as left, counting nothing.
    const std::vector<StoredMatch> kept = storedMatches("Alice");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept.front().match.leftEarly);
    EXPECT_EQ(kept.front().match.result, MatchResult::None);
    EXPECT_FALSE(kept.front().setRecord);
}

TEST_F(MenuMatchTest, AFinishedMatchUpdatesThePlayerAndTheStore)
{
    start({{"Alice", "secret", 0}, {"Bob", "pw", 7}});
    logIn("Alice", "secret");
    ASSERT_EQ(menu->accounts().current, menu->accounts().accounts.find("Alice"));

    // The player stands on the only red circle: a real catch, and a victory
    // whose replay checks out.
    const std::filesystem::path level = temp.path() / "catch.eqv";
    {
        QFile out(QString::fromStdString(level.string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(kCaughtAtOnce);
    }
    toolkit.fileAnswers.push_back(level.string());
    std::int32_t caught = 0;
    whenModal<GameWindow>([&](GameWindow &window) {
        waitForLevel(window);
        MatchState &state = window.core().state;
        ASSERT_GT(state.tally.redCircleTotal, 0);
        toolkit.clockMs += 60'000; // a minute's play
        for (int i = 0; i < 300 && !state.tally.matchOver; ++i)
            QTest::qWait(10);
        ASSERT_TRUE(state.tally.matchOver);
        caught = state.tally.caughtCount;
        QTest::keyClick(&window, Qt::Key_Space); // any key closes the end screen
    });
    QTest::mouseClick(menu->playFileButton, Qt::LeftButton);

    ASSERT_EQ(game->core().state.tally.result, MatchResult::Victory);
    ASSERT_FALSE(toolkit.boxes.empty());
    EXPECT_EQ(toolkit.boxes.front().text, "ПОБЕДА");
    EXPECT_EQ(toolkit.boxes.front().caption, "Исход матча");
    const std::int32_t score = game->core().state.tally.matchScore;
    EXPECT_EQ(toolkit.boxes.size(), score > 0 ? 2u : 1u); // the record box follows a record

    const Account &alice = *menu->accounts().accounts.find("Alice");
    EXPECT_EQ(alice.totals.victories, 1);
    EXPECT_EQ(alice.totals.caught, caught);
    EXPECT_EQ(alice.totals.score, std::max(score, 0));
    // Saved: a fresh start loads the same figures; Bob is untouched.
    const Account stored = storedAccount("Alice");
    EXPECT_EQ(stored.totals.victories, 1);
    EXPECT_EQ(stored.totals.caught, caught);
    EXPECT_EQ(stored.totals.score, alice.totals.score);
    EXPECT_EQ(storedAccount("Bob").totals.score, 7);
}

std::vector<std::filesystem::path> pendingFiles(const std::filesystem::path &folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        files.push_back(it->path());
    return files;
}

// The replay a pending match's file holds, after its header lines.
std::optional<Replay> pendingReplay(const std::filesystem::path &file)
{
    const QByteArray bytes = fileBytes(file);
    const qsizetype at = bytes.indexOf(QByteArray(kReplayMagic.data(), qsizetype(kReplayMagic.size())));
    if (at < 0)
        return std::nullopt;
    ReplayParse parse = parseReplay(
        std::string_view(bytes.constData() + at, std::size_t(bytes.size() - at)));
    if (parse.error != ReplayParseError::None)
        return std::nullopt;
    return parse.replay;
}

// From the match's end until the store has kept it, the match is on disk: a
// game killed on the end screen or under any box after it loses nothing.
TEST_F(MenuMatchTest, AMatchIsOnDiskFromItsEndUntilTheStoreHasKeptIt)
{
    start({{"Alice", "secret", 0}});
    logIn("Alice", "secret");
    const std::filesystem::path folder = storeFile.parent_path() / "pending-matches";
    const std::filesystem::path level = temp.path() / "catch.eqv";
    {
        QFile out(QString::fromStdString(level.string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(kCaughtAtOnce);
    }
    toolkit.fileAnswers.push_back(level.string());
    std::vector<std::filesystem::path> onTheEndScreen;
    std::optional<Replay> held;
    std::size_t takenByAnotherCopy = 99;
    // Under the outcome box the match is kept and off the disk already: a
    // game killed there must not keep it again at the next login.
    std::optional<std::size_t> onDiskUnderTheBox;
    toolkit.onBox = [&](const MessageBoxRequest &box) {
        if (box.text == "ПОБЕДА")
            onDiskUnderTheBox = pendingFiles(folder).size();
    };
    whenModal<GameWindow>([&](GameWindow &window) {
        waitForLevel(window);
        MatchState &state = window.core().state;
        toolkit.clockMs += 20'000;
        for (int i = 0; i < 300 && !state.tally.matchOver; ++i)
            QTest::qWait(10);
        ASSERT_TRUE(state.tally.matchOver);
        onTheEndScreen = pendingFiles(folder);
        if (onTheEndScreen.size() == 1)
            held = pendingReplay(onTheEndScreen.front());
        takenByAnotherCopy = PendingMatches(folder).leftOver("local", "Alice").size();
        toolkit.clockMs += 60'000; // a minute on the end screen is no play
        QTest::keyClick(&window, Qt::Key_Space);
    });
    QTest::mouseClick(menu->playFileButton, Qt::LeftButton);

    toolkit.onBox = nullptr;
    ASSERT_EQ(onTheEndScreen.size(), 1u);
    EXPECT_EQ(onTheEndScreen.front().extension(), ".pending");
    EXPECT_EQ(onDiskUnderTheBox, std::optional<std::size_t>(0));
    EXPECT_EQ(takenByAnotherCopy, 0u); // this copy holds it
    EXPECT_TRUE(pendingFiles(folder).empty());
    EXPECT_EQ(menu->accounts().accounts.find("Alice")->totals.victories, 1);
    // What waited on disk is the very match the store kept.
    const std::vector<StoredMatch> kept = storedMatches("Alice");
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_TRUE(held.has_value());
    AccountStore accountStore(storeFile);
    const std::optional<std::string> stored = accountStore.matchReplayText(kept.front().id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(writeReplay(*held), *stored);
    EXPECT_LT(held->match.elapsedMs, 80'000); // the minute on the end screen is not in it
}

// A match a killed game left on disk is kept when its player next logs in
// to the same store, announced as it would have been; not while another
// copy of the game holds it, and never for another player or store.
TEST_F(MenuMatchTest, AMatchAKilledGameLeftOnDiskIsKeptAtItsPlayersNextLogin)
{
    const std::filesystem::path folder = storeFile.parent_path() / "pending-matches";
    const std::filesystem::path level = temp.path() / "catch.eqv";
    {
        QFile out(QString::fromStdString(level.string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(kCaughtAtOnce);
    }
    HeadlessMatch played;
    played.levelPath = level.string();
    played.seed = 1'700'000'000;
    played.maxTicks = 50;
    HeadlessOutcome outcome = playHeadless(headlessCatalogue(), headlessPictures(), played);
    ASSERT_TRUE(outcome.replay.has_value());
    ASSERT_EQ(outcome.replay->match.result, MatchResult::Victory);
    Replay replay = *outcome.replay;
    replay.player = "Alice";
    {
        PendingMatches pending(folder);
        ASSERT_TRUE(pending.hold("local", replay.match, replay).has_value()); // then the game dies
        Replay bobs = replay;
        bobs.player = "Bob";
        ASSERT_TRUE(pending.hold("local", bobs.match, bobs).has_value());
        ASSERT_TRUE(pending.hold("club 1b4e28ba-2fa1-11d2-883f-0016d3cca427", replay.match, replay));
    }
    ASSERT_EQ(pendingFiles(folder).size(), 3u);
    start({{"Alice", "secret", 0}, {"Bob", "pw", 0}});
    std::optional<PendingMatch> heldElsewhere;
    {
        // Another copy of the game still holds Bob's.
        PendingMatches pending(folder);
        std::vector<PendingMatch> bobs = pending.leftOver("local", "Bob");
        ASSERT_EQ(bobs.size(), 1u);
        heldElsewhere = std::move(bobs.front());
    }
    toolkit.boxes.clear();
    logIn("Alice", "secret");

    EXPECT_EQ(menu->accounts().accounts.find("Alice")->totals.victories, 1);
    EXPECT_EQ(storedAccount("Alice").totals.victories, 1);
    ASSERT_EQ(storedMatches("Alice").size(), 1u);
    ASSERT_FALSE(toolkit.boxes.empty());
    EXPECT_EQ(toolkit.boxes.front().text, "ПОБЕДА");
    EXPECT_EQ(pendingFiles(folder).size(), 2u); // Bob's and the club's wait

    QTest::mouseClick(menu->loginButton, Qt::LeftButton); // Alice logs out
    logIn("Bob", "pw");
    EXPECT_EQ(menu->accounts().accounts.find("Bob")->totals.victories, 0); // held by the other copy
    heldElsewhere.reset();                                                 // that copy is gone
    QTest::mouseClick(menu->loginButton, Qt::LeftButton);
    logIn("Bob", "pw");
    EXPECT_EQ(menu->accounts().accounts.find("Bob")->totals.victories, 1);
    EXPECT_EQ(storedAccount("Alice").totals.victories, 1);
    EXPECT_EQ(pendingFiles(folder).size(), 1u); // the club's waits for the club
}

TEST_F(MenuMatchTest, TimeInTheKeyHelpIsNoPlayInTheStoredMatch)
{
    start({{"Alice", "secret", 0}});
    logIn("Alice", "secret");
    // A red circle far away: nothing ends the match before the player leaves.
    const std::filesystem::path level = temp.path() / "far.eqv";
    {
        QFile out(QString::fromStdString(level.string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("0 0 2\n0 0 2000 2000\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                  "0 100 100\n1 1500 1500\n0 4\n");
    }
    toolkit.fileAnswers.push_back(level.string());
    bool helpShown = false;
    whenModal<GameWindow>([&](GameWindow &window) {
        waitForLevel(window);
        toolkit.clockMs += 30'000; // half a minute's play
        whenModal<KeyHelpWindow>([&](KeyHelpWindow &help) {
            helpShown = true;
            toolkit.clockMs += 600'000; // ten minutes reading the keys
            QTest::keyClick(&help, Qt::Key_Escape);
        });
        QTest::keyClick(&window, Qt::Key_F1);
        toolkit.clockMs += 30'000;                // and half a minute more
        QTest::keyClick(&window, Qt::Key_Escape); // the exit question, answered Yes
    });
    QTest::mouseClick(menu->playFileButton, Qt::LeftButton);
    EXPECT_TRUE(helpShown);

    const std::vector<StoredMatch> kept = storedMatches("Alice");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept.front().match.leftEarly);
    EXPECT_FALSE(kept.front().refused) << kept.front().mismatch;
    AccountStore accountStore(storeFile);
    const std::optional<std::string> text = accountStore.matchReplayText(kept.front().id);
    ASSERT_TRUE(text);
    const ReplayParse parsed = parseReplay(*text);
    ASSERT_EQ(parsed.error, ReplayParseError::None) << parsed.detail;
    EXPECT_EQ(parsed.replay.match.elapsedMs, 60'000);
}

TEST_F(MenuMatchTest, AVictoryOnALevelWithNothingToCatchCountsForNobody)
{
    start({{"Alice", "secret", 40}});
    logIn("Alice", "secret");
    toolkit.boxes.clear();
    // A level saved from the editor with a player and a green square only.
    const std::filesystem::path level = temp.path() / "empty.eqv";
    {
        QFile out(QString::fromStdString(level.string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                  "0 100 100\n3 300 150\n0 4\n");
    }
    toolkit.fileAnswers.push_back(level.string());
    whenModal<GameWindow>([&](GameWindow &window) {
        waitForLevel(window);
        MatchState &state = window.core().state;
        for (int i = 0; i < 300 && !state.tally.matchOver; ++i)
            QTest::qWait(10);
        ASSERT_TRUE(state.tally.matchOver); // the end screen as before
        QTest::keyClick(&window, Qt::Key_Space);
    });
    QTest::mouseClick(menu->playFileButton, Qt::LeftButton);

    EXPECT_EQ(game->core().state.tally.result, MatchResult::Victory);
    EXPECT_TRUE(toolkit.boxes.empty()) << toolkit.boxes.front().text; // no "ПОБЕДА"
    const Account &alice = *menu->accounts().accounts.find("Alice");
    EXPECT_EQ(alice.totals.victories, 0);
    EXPECT_EQ(alice.totals.score, 40);
    const Account stored = storedAccount("Alice");
    EXPECT_EQ(stored.totals.victories, 0);
    EXPECT_EQ(stored.totals.score, 40);
    for (const StoredMatch &match : storedMatches("Alice"))
        EXPECT_FALSE(match.setRecord);
}

TEST_F(MenuMatchTest, AfterAnEscapedExceptionTheOutcomeIsNeitherAnnouncedNorSaved)
{
    forgetEscapedException();
    start({{"Alice", "secret", 0}});
    logIn("Alice", "secret");
    const QByteArray before = fileBytes(storeFile);
    toolkit.boxes.clear();

    whenModal<GameWindow>([&](GameWindow &window) {
        waitForLevel(window);
        MatchState &state = window.core().state;
        state.tally.caughtCount = state.tally.redCircleTotal; // won at the next tick
        for (int i = 0; i < 300 && !state.tally.matchOver; ++i)
            QTest::qWait(10);
        ASSERT_TRUE(state.tally.matchOver);
        // What the application does with an exception that escaped a
        // handler: it notes it, and the event loops are told to quit.
        noteEscapedException();
        window.reject();
    });
    QTest::mouseClick(menu->playRandomButton, Qt::LeftButton);
    forgetEscapedException();

    EXPECT_EQ(game->core().state.tally.result, MatchResult::Victory);
    EXPECT_TRUE(toolkit.boxes.empty()) << toolkit.boxes.front().text;
    EXPECT_EQ(menu->accounts().accounts.find("Alice")->totals.victories, 0);
    EXPECT_EQ(fileBytes(storeFile), before);
    // Nor kept for a later login.
    EXPECT_TRUE(pendingFiles(storeFile.parent_path() / "pending-matches").empty());
}

TEST_F(MenuMatchTest, AfterAnEscapedExceptionARegistrationIsNotSaved)
{
    forgetEscapedException();
    start({{"Alice", "secret", 0}});
    whenModal<LoginDialog>(
        [](LoginDialog &dialog) { QTest::mouseClick(dialog.newPlayerButton, Qt::LeftButton); });
    whenModal<RegistrationDialog>([](RegistrationDialog &dialog) {
        typeText(dialog.loginField, QStringLiteral("Bob"));
        typeText(dialog.passwordField, QStringLiteral("pw"));
        typeText(dialog.repeatedPasswordField, QStringLiteral("pw"));
        noteEscapedException(); // escaped from a handler while the dialog was open
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    QTest::mouseClick(menu->loginButton, Qt::LeftButton);
    forgetEscapedException();

    EXPECT_FALSE(menu->loggedIn());
    EXPECT_EQ(menu->accounts().accounts.count(), 1);
    EXPECT_EQ(storedLogins(), std::vector<std::string>{"Alice"});
}

TEST_F(MenuMatchTest, EditingRunsOpenTheWindowInEditorModeAndRecordNothing)
{
    start({{"Alice", "secret", 0}});
    logIn("Alice", "secret");
    const QByteArray before = fileBytes(storeFile);
    toolkit.boxes.clear();

    // "Изменить...": the file dialog starts in the levels folder; cancelling starts nothing.
    toolkit.fileAnswers.push_back(std::nullopt);
    QTest::mouseClick(menu->editLevelButton, Qt::LeftButton);
    ASSERT_EQ(toolkit.fileDialogs.size(), 1u);
    EXPECT_EQ(toolkit.fileDialogs[0].title, "Открыть уровень");
    EXPECT_EQ(toolkit.fileDialogs[0].initialFolder, temp.path().string());
    EXPECT_EQ(toolkit.fileDialogs[0].defaultExtension, "eqv");
    EXPECT_TRUE(toolkit.fileDialogs[0].mustExist);
    ASSERT_EQ(toolkit.fileDialogs[0].filters.size(), 3u);
    EXPECT_EQ(toolkit.fileDialogs[0].filters[0].pattern, "*.eqv");
    EXPECT_FALSE(game->isVisible());

    // "Редактор": a new level in editor mode; leaving records nothing.
    whenModal<GameWindow>([&](GameWindow &window) {
        waitForLevel(window);
        EXPECT_TRUE(window.core().state.run.editorMode);
        EXPECT_FALSE(window.core().state.run.loadFromFile);
        window.core().closeWindow();
    });
    QTest::mouseClick(menu->newLevelButton, Qt::LeftButton);
    EXPECT_TRUE(toolkit.boxes.empty());
    EXPECT_EQ(fileBytes(storeFile), before);
    EXPECT_EQ(menu->accounts().accounts.find("Alice")->totals.victories, 0);
}

} // namespace
} // namespace equilo

namespace equilo {
namespace {

TEST(LevelLaunchTest, TheLevelsFolderIsFoundBesideTheInstalledProgram)
{
    testing::TempFolder prefix;
    const std::filesystem::path bin = prefix.path() / "bin";
    std::filesystem::create_directories(bin);
    // A program run from its build tree has no levels folder: its own folder.
    EXPECT_EQ(installedLevelsFolder(bin.string(), "../share/equilo/levels"), bin.string());
    const std::filesystem::path levels = prefix.path() / "share" / "equilo" / "levels";
    std::filesystem::create_directories(levels);
    EXPECT_EQ(installedLevelsFolder(bin.string(), "../share/equilo/levels"), levels.string());
}

} // namespace
} // namespace equilo

// SPDX-License-Identifier: GPL-3.0-or-later
// The game's windows in a club on a throw-away server: joining through
// "Клуб...", registering and logging in through the usual dialogs on two
// machines, a match recorded in the club's table, the machine's own accounts
// left alone, and "Без клуба" going back to them.

#include "championship/PgConnection.h"
#include "championship/TableOrder.h"
#include "gamewindow/ReplayCheck.h"
#include "tests/championship/ClubReplays.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ThrowawayPostgres.h"
#include "tools/club/ClubAccountsAdmin.h"
#include "tools/club/ClubAdmin.h"
#include "tools/club/ClubVerify.h"

#include <QTableWidget>
#include <QTimer>

#include <cstdlib>
#include <fstream>

namespace equilo {
namespace {

using testing::typeText;
using testing::whenModal;

class ClubMenuTest : public testing::ShellFixture {
protected:
    void SetUp() override
    {
        server = std::make_unique<testing::ThrowawayPostgres>();
        ClubInitOptions options;
        options.clubName = "Кварц";
        ASSERT_TRUE(initClub(server->adminConninfo(), options).ok);
        MachineOptions machine;
        machine.name = "equilo_club";
        machine.password = "role-secret";
        ASSERT_TRUE(addMachine(server->adminConninfo(), machine).ok);
        testing::registerTestTowns(server->adminConninfo()); // the towns of its matches count
        // The role's password where libpq looks for it, as on a club's machine.
        const auto passfile = server->folder() / "pgpass";
        std::ofstream(passfile) << "*:*:club:equilo_club:role-secret\n";
        std::filesystem::permissions(passfile, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_write);
        ::setenv("PGPASSFILE", passfile.c_str(), 1);
        conninfo = "host=" + (server->folder() / "socket").string() +
                   " port=5432 dbname=club user=equilo_club";
    }

    void joinThroughDialog(const std::string &text)
    {
        whenModal<ClubDialog>([=](ClubDialog &dialog) {
            dialog.clubField->clear();
            typeText(dialog.clubField, QString::fromStdString(text));
            QTest::mouseClick(dialog.joinButton, Qt::LeftButton);
            if (dialog.isVisible()) // refused: the box was shown, the dialog stays
                QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
        });
        QTest::mouseClick(menu->clubButton, Qt::LeftButton);
    }

    void registerThroughDialogs(const char *name, const char *password)
    {
        whenModal<LoginDialog>(
            [](LoginDialog &dialog) { QTest::mouseClick(dialog.newPlayerButton, Qt::LeftButton); });
        whenModal<RegistrationDialog>([=](RegistrationDialog &dialog) {
            typeText(dialog.loginField, QString::fromUtf8(name));
            typeText(dialog.passwordField, QString::fromUtf8(password));
            typeText(dialog.repeatedPasswordField, QString::fromUtf8(password));
            QTest::mouseClick(dialog.okButton, Qt::LeftButton);
        });
        QTest::mouseClick(menu->loginButton, Qt::LeftButton);
    }

    std::vector<std::string> tableLogins(QString *title)
    {
        std::vector<std::string> logins;
        whenModal<ChampionshipDialog>([&](ChampionshipDialog &dialog) {
            *title = dialog.windowTitle();
            for (int row = 0; row < dialog.championshipTable->rowCount(); ++row)
                logins.push_back(dialog.championshipTable->item(row, 0)->text().toStdString());
            dialog.reject();
        });
        QTest::mouseClick(menu->championshipButton, Qt::LeftButton);
        return logins;
    }

    std::unique_ptr<testing::ThrowawayPostgres> server;
    std::string conninfo;
};

TEST_F(ClubMenuTest, AClubIsJoinedTriedAndLeftThroughItsDialog)
{
    start({{"Местный", "pw", 3}});
    joinThroughDialog(server->deadConninfo());
    EXPECT_EQ(menu->club(), nullptr);
    ASSERT_FALSE(toolkit.boxes.empty());
    EXPECT_EQ(toolkit.boxes.back().text, clubProblemText(ClubProblem::NoServer));
    joinThroughDialog(conninfo + " password=role-secret");
    EXPECT_EQ(toolkit.boxes.back().text, clubProblemText(ClubProblem::PasswordInConnectionString));
    EXPECT_EQ(menu->club(), nullptr);
    EXPECT_TRUE(menu->settings().current().club.empty());

    joinThroughDialog(conninfo);
    ASSERT_NE(menu->club(), nullptr);
    EXPECT_EQ(menu->settings().current().club, conninfo);
    registerThroughDialogs("Клубный", "секрет");
    ASSERT_TRUE(menu->loggedIn());
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Игра — Клубный"));
    QString title;
    EXPECT_EQ(tableLogins(&title), std::vector<std::string>{"Клубный"});
    EXPECT_EQ(title, QStringLiteral("ЧЕМПИОНАТ КЛУБА «Кварц»"));
    // The machine's own accounts are untouched.
    EXPECT_EQ(storedLogins(), std::vector<std::string>{"Местный"});

    // The next start of the game on this machine is in the club again.
    menu.reset();
    start();
    ASSERT_NE(menu->club(), nullptr);
    logIn("Клубный", "секрет");
    EXPECT_TRUE(menu->loggedIn());

    whenModal<ClubDialog>(
        [](ClubDialog &dialog) { QTest::mouseClick(dialog.leaveButton, Qt::LeftButton); });
    QTest::mouseClick(menu->clubButton, Qt::LeftButton);
    EXPECT_EQ(menu->club(), nullptr);
    EXPECT_FALSE(menu->loggedIn());
    EXPECT_TRUE(menu->settings().current().club.empty());
    EXPECT_EQ(tableLogins(&title), std::vector<std::string>{"Местный"});
    EXPECT_EQ(title, QStringLiteral("ЛОКАЛЬНЫЙ ЧЕМПИОНАТ"));
}

TEST_F(ClubMenuTest, APlayerOfTheClubPlaysOnAnotherMachineAndResultsWaitForTheServer)
{
    start();
    menu->useClub(conninfo, false);
    registerThroughDialogs("Вася", "pw");
    ASSERT_TRUE(menu->loggedIn());
    // A match as the game window hands it over: with its replay.
    int seed = 0;
    const auto play = [&seed](PlayerStore &players, testing::PlayedMatch kind, std::int32_t score) {
        const Replay replay = testing::playedReplay(kind, players.currentLogin(), ++seed, score);
        players.applyRecordedMatch(testing::outcomeOf(replay), replay, checkReplay(replay));
    };
    play(*menu->players(), testing::PlayedMatch::Victory, 1);
    // A club run on a fresh machine keeps only its settings in the account
    // store, which stays a sound store with no accounts.
    EXPECT_TRUE(storedLogins().empty());
    EXPECT_EQ(AccountStore(storeFile).readSettings().count("LastLogin"), 1u);

    // Another machine: its own store, the same club for this run only.
    testing::TempFolder otherFolder;
    ScriptedToolkit otherToolkit;
    GameSession otherSession(otherToolkit, otherFolder.path() / "championship.db");
    MainMenuWindow other(otherSession, otherFolder.path().string());
    other.useClub(conninfo, false);
    EXPECT_TRUE(other.settings().current().club.empty());
    EXPECT_TRUE(other.players()->logIn("Вася", "pw") == std::nullopt);
    EXPECT_EQ(other.players()->logIn("Вася", "PW")->caption, kWrongPasswordMessage.caption);

    play(*other.players(), testing::PlayedMatch::Victory, 50);
    server->stopImmediately();
    play(*menu->players(), testing::PlayedMatch::Defeat, 0);
    play(*menu->players(), testing::PlayedMatch::Defeat, 0);
    EXPECT_EQ(menu->club()->waitingResults(), 2);
    server->start();
    menu->club()->sendWaitingResults();
    EXPECT_EQ(menu->club()->waitingResults(), 0);
    const ClubVerifyOutcome verified = verifyClub(server->adminConninfo());
    EXPECT_EQ(verified.checked, 4) << verified.message;
    const auto table = other.players()->table();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 1u);
    EXPECT_EQ(championshipRowTexts(table->front()),
              (std::array<std::string, 6>{"Вася", "50", "2", "2", "2", "0"}));
}

// A club of many players sends the table's first page; the player's own
// row follows it, in bold, and his place is said below.
TEST_F(ClubMenuTest, ALargeClubShowsItsFirstPageAndThePlayersOwnPlace)
{
    {
        PgConnection admin(server->adminConninfo());
        admin.exec("INSERT INTO equilo.player (login, salt, ops_limit, mem_limit, verifier, score) "
                   "SELECT 'игрок-' || g, decode(repeat('00', 16), 'hex'), 1, 8192, "
                   "sha256(g::text::bytea), (g * 7919) % 40 FROM generate_series(1, 150) g");
    }
    start();
    menu->useClub(conninfo, false);
    registerThroughDialogs("Клубный", "секрет");
    ASSERT_TRUE(menu->loggedIn());

    std::vector<ChampionshipEntry> whole = ClubStore(conninfo, ClubKeyCost::minimum()).table();
    ASSERT_EQ(whole.size(), 151u);
    exchangeSortByScore(whole, [](const ChampionshipEntry &e) { return e.totals.score; });
    ASSERT_NE(whole[99].login, "Клубный");

    std::vector<std::string> logins;
    QString place;
    bool ownBold = false, othersBold = false;
    whenModal<ChampionshipDialog>([&](ChampionshipDialog &dialog) {
        for (int row = 0; row < dialog.championshipTable->rowCount(); ++row) {
            const QTableWidgetItem *cell = dialog.championshipTable->item(row, 0);
            logins.push_back(cell->text().toStdString());
            (cell->text() == QStringLiteral("Клубный") ? ownBold : othersBold) |= cell->font().bold();
        }
        place = dialog.ownPlace->isVisible() ? dialog.ownPlace->text() : QString();
        dialog.reject();
    });
    QTest::mouseClick(menu->championshipButton, Qt::LeftButton);
    ASSERT_EQ(logins.size(), std::size_t(kClubTablePage) + 1);
    for (std::size_t row = 0; row < std::size_t(kClubTablePage); ++row)
        EXPECT_EQ(logins[row], whole[row].login) << row;
    EXPECT_EQ(logins.back(), "Клубный");
    const auto own = std::find_if(whole.begin(), whole.end(),
                                  [](const ChampionshipEntry &e) { return e.login == "Клубный"; });
    EXPECT_EQ(place, QStringLiteral("Ваше место: %1").arg(own - whole.begin() + 1));
    EXPECT_TRUE(ownBold);
    EXPECT_FALSE(othersBold);
}

// Results left waiting by an outage go as soon as the server can take them:
// at the next login, and otherwise at the menu's retry a minute later.
TEST_F(ClubMenuTest, WaitingResultsGoAtALoginAndAtTheMinutesRetry)
{
    start();
    menu->useClub(conninfo, false);
    registerThroughDialogs("Вася", "pw");
    ASSERT_TRUE(menu->loggedIn());
    int seed = 0;
    const auto playWhileTheServerIsDown = [&] {
        server->stopImmediately();
        const Replay replay = testing::playedReplay(testing::PlayedMatch::Victory,
                                                    menu->players()->currentLogin(), ++seed, 1);
        menu->players()->applyRecordedMatch(testing::outcomeOf(replay), replay, checkReplay(replay));
        ASSERT_EQ(menu->club()->waitingResults(), 1);
        server->start();
    };

    playWhileTheServerIsDown();
    QTest::mouseClick(menu->loginButton, Qt::LeftButton); // "Выйти"
    ASSERT_FALSE(menu->loggedIn());
    logIn("Вася", "pw");
    ASSERT_TRUE(menu->loggedIn());
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->club()->waitingResults() == 0; }, 10000))
        << "the login sent nothing";

    QTimer *retry = &menu->session().retryTimer();
    EXPECT_TRUE(retry->isActive());
    EXPECT_EQ(retry->interval(), 60 * 1000);
    playWhileTheServerIsDown();
    retry->setInterval(20); // the minute, shortened; the timer is the session's own
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->club()->waitingResults() == 0; }, 10000))
        << "the retry sent nothing";
    EXPECT_EQ(verifyClub(server->adminConninfo()).checked, 2);
}

// Logging out in the menu ends the session in the club; a player whose
// password the administrator reset logs in with the one he was given and
// chooses his own in the registration dialog's look.
TEST_F(ClubMenuTest, APlayerWhosePasswordWasResetChoosesHisOwnAtTheLogin)
{
    start();
    menu->useClub(conninfo, false);
    registerThroughDialogs("Вася", "forgotten");
    ASSERT_TRUE(menu->loggedIn());
    const auto sessions = [&] {
        PgConnection admin(server->adminConninfo());
        return admin.query("SELECT count(*) FROM equilo.session").number(0, 0);
    };
    ASSERT_EQ(sessions(), 1);
    QTest::mouseClick(menu->loginButton, Qt::LeftButton); // "Выйти"
    EXPECT_FALSE(menu->loggedIn());
    for (int i = 0; i < 1000 && sessions() != 0; ++i)
        QTest::qWait(10);
    EXPECT_EQ(sessions(), 0);

    ASSERT_TRUE(resetPassword(server->adminConninfo(), "Вася", "given-7", ClubKeyCost::minimum()).ok);
    bool choosingShown = false;
    whenModal<RegistrationDialog>([&](RegistrationDialog &dialog) {
        choosingShown = true;
        EXPECT_EQ(dialog.loginField->text(), QStringLiteral("Вася"));
        EXPECT_TRUE(dialog.loginField->isReadOnly());
        typeText(dialog.passwordField, QStringLiteral("мой"));
        typeText(dialog.repeatedPasswordField, QStringLiteral("мой"));
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    });
    logIn("Вася", "given-7");
    EXPECT_TRUE(choosingShown);
    EXPECT_TRUE(menu->loggedIn());
    EXPECT_EQ(menu->players()->currentLogin(), "Вася");
    ASSERT_FALSE(toolkit.boxes.empty());
    EXPECT_EQ(toolkit.boxes.back().text, std::string(kClubChoosePasswordMessage.text));

    ClubStore direct(server->conninfo("equilo_club", "role-secret"), ClubKeyCost::minimum());
    EXPECT_EQ(direct.logIn("Вася", "given-7").outcome, ClubLogin::Outcome::WrongPassword);
    EXPECT_EQ(direct.logIn("Вася", "мой").outcome, ClubLogin::Outcome::LoggedIn);
    // The registration dialog registers again afterwards.
    QTest::mouseClick(menu->loginButton, Qt::LeftButton);
    registerThroughDialogs("Петя", "pw");
    EXPECT_EQ(menu->players()->currentLogin(), "Петя");
}

} // namespace
} // namespace equilo

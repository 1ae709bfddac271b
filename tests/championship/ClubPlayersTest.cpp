// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' view of a club: the dialogs' checks in their order and texts,
// the boxes of a finished match, the table, and results that wait.

#include "championship/ClubPlayers.h"
#include "platform/ScriptedToolkit.h"
#include "tests/championship/ClubFixture.h"

namespace equilo::testing {
namespace {

class ClubPlayersTest : public ClubFixture {
protected:
    std::unique_ptr<ClubPlayers> machine(ScriptedToolkit &toolkit, const std::string &name)
    {
        return std::make_unique<ClubPlayers>(machineConninfo(), toolkit,
                                             server->folder() / (name + ".db"), ClubKeyCost::minimum());
    }

    static std::vector<std::string> boxTexts(ScriptedToolkit &toolkit)
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest &box : toolkit.boxes)
            texts.push_back(box.text);
        toolkit.boxes.clear();
        return texts;
    }

    ScriptedToolkit toolkitA, toolkitB;
};

std::string textOf(const std::optional<CheckMessage> &m) { return m ? std::string(m->text) : "(none)"; }

TEST_F(ClubPlayersTest, DialogChecksComeInTheirOrder)
{
    auto a = machine(toolkitA, "a");
    ASSERT_EQ(a->connect(), ClubProblem::None);
    ASSERT_TRUE(a->registerPlayer("Вася", "pw"));
    EXPECT_EQ(a->currentLogin(), "Вася");
    auto b = machine(toolkitB, "b");

    struct LoginCase {
        const char *login, *password;
        std::optional<CheckMessage> expected;
    };
    const LoginCase logins[] = {
        {"", "", kNoLoginMessage},
        {"Петя", "", kNoPasswordMessage},
        {"Петя", "pw", kUnknownLoginMessage},
        {"вася", "pw", kUnknownLoginMessage},
        {"Вася", "PW", kWrongPasswordMessage},
        {"Вася", "pw", std::nullopt},
    };
    for (const LoginCase &c : logins)
        EXPECT_EQ(textOf(b->logIn(c.login, c.password)), textOf(c.expected))
            << c.login << "/" << c.password;
    EXPECT_EQ(b->currentLogin(), "Вася");

    struct RegistrationCase {
        std::string login;
        const char *password, *repeat;
        std::optional<CheckMessage> expected;
    };
    const RegistrationCase registrations[] = {
        {"", "", "", kNoLoginMessage},
        {"Петя", "", "x", kNoPasswordMessage},
        {"Петя", "a", "", kPasswordsDifferMessage},
        {"Вася", "a", "a", kLoginTakenMessage},
        {std::string(300, 'x'), "a", "a", kClubLoginUnusableMessage},
        {"вася", "a", "a", std::nullopt},
    };
    for (const RegistrationCase &c : registrations)
        EXPECT_EQ(textOf(b->checkRegistration(c.login, c.password, c.repeat)), textOf(c.expected))
            << c.login;
    EXPECT_TRUE(boxTexts(toolkitB).empty());
}

TEST_F(ClubPlayersTest, MatchesOnTwoMachinesMakeOneTableWithTheClubsName)
{
    auto a = machine(toolkitA, "a");
    auto b = machine(toolkitB, "b");
    ASSERT_TRUE(a->registerPlayer("A", "pw"));
    ASSERT_TRUE(b->registerPlayer("B", "pw"));
    boxTexts(toolkitA);

    const std::string record = "Вы поставили рекорд!\nОн будет внесён в таблицу\nчемпионата клуба.";
    a->applyMatchResult({0, 3, 2, false});
    EXPECT_EQ(boxTexts(toolkitA), (std::vector<std::string>{"ПОБЕДА", record}));
    a->applyMatchResult({0, 3, 2, false}); // equal score: no record
    EXPECT_EQ(boxTexts(toolkitA), (std::vector<std::string>{"ПОБЕДА"}));
    a->applyMatchResult({1, 3, 99, false});
    a->applyMatchResult({2, 3, 99, false});
    EXPECT_EQ(boxTexts(toolkitA), (std::vector<std::string>{"Поражение", "Трибунал"}));
    a->applyMatchResult({-1, 3, 99, false});
    a->applyMatchResult({0, 3, 99, true, false}); // a debug victory never counts
    a->applyMatchResult({0, 0, 99, false, true}); // nor one on a level without red circles
    EXPECT_TRUE(boxTexts(toolkitA).empty());
    b->applyMatchResult({0, 1, 1, false});
    b->applyMatchResult({0, 1, 3, false});

    for (ClubPlayers *m : {a.get(), b.get()}) {
        EXPECT_EQ(m->tableTitle(), "ЧЕМПИОНАТ КЛУБА «Клуб «Кварц»»");
        const auto table = m->table();
        ASSERT_TRUE(table);
        ASSERT_EQ(table->size(), 2u);
        EXPECT_EQ(championshipRowTexts((*table)[0]),
                  (std::array<std::string, 6>{"B", "3", "2", "2", "0", "0"}));
        EXPECT_EQ(championshipRowTexts((*table)[1]),
                  (std::array<std::string, 6>{"A", "2", "6", "2", "1", "1"}));
    }
}

TEST_F(ClubPlayersTest, TableOrderIsTheExchangeSortOfRegistrationOrder)
{
    auto a = machine(toolkitA, "a");
    const std::pair<const char *, int> players[] = {{"A", 2}, {"B", 1}, {"C", 2}, {"D", 3}};
    for (const auto &[login, score] : players) {
        ASSERT_TRUE(a->registerPlayer(login, "pw"));
        a->applyMatchResult({0, 0, score, false});
    }
    const auto table = a->table();
    ASSERT_TRUE(table);
    std::string order;
    for (const ChampionshipEntry &e : *table)
        order += e.login;
    EXPECT_EQ(order, "DCAB");
}

TEST_F(ClubPlayersTest, ResultsMadeOfflineWaitAndArriveOnce)
{
    auto a = machine(toolkitA, "a");
    ASSERT_TRUE(a->registerPlayer("Вася", "pw"));
    a->applyMatchResult({0, 2, 10, false});
    server->stopImmediately();
    boxTexts(toolkitA);

    a->applyMatchResult({0, 2, 20, false});
    a->applyMatchResult({1, 0, 0, false});
    // The boxes are the same; the record is this machine's best guess.
    EXPECT_EQ(boxTexts(toolkitA).size(), 3u);
    EXPECT_EQ(a->waitingResults(), 2);
    a->sendWaitingResults();
    EXPECT_EQ(a->waitingResults(), 2);
    EXPECT_FALSE(a->table());
    EXPECT_EQ(boxTexts(toolkitA),
              (std::vector<std::string>{std::string(clubProblemText(ClubProblem::NoServer))}));
    EXPECT_EQ(textOf(a->logIn("Вася", "pw")), std::string(clubProblemText(ClubProblem::NoServer)));

    server->start();
    // Another start of the game on this machine sends them.
    auto later = machine(toolkitA, "a");
    EXPECT_EQ(later->waitingResults(), 2);
    later->sendWaitingResults();
    EXPECT_EQ(later->waitingResults(), 0);
    a->sendWaitingResults();
    const auto table = later->table();
    ASSERT_TRUE(table);
    EXPECT_EQ(championshipRowTexts(table->at(0)),
              (std::array<std::string, 6>{"Вася", "20", "4", "2", "1", "0"}));
}

} // namespace
} // namespace equilo::testing

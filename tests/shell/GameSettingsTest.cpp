// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's settings in the account store: a store of the accounts-only
// format gains them with every account kept, they round-trip, a bad row
// falls back alone, and a store that cannot take them is left as it was.

#include "shell/GameSettings.h"
#include "shell/SettingsKeeper.h"

#include "tests/support/RawStore.h"
#include "tests/support/TempFolder.h"

#include "championship/ChampionshipStore.h"
#include "platform/ScriptedToolkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace equilo {
namespace {

using testing::RawStore;
using testing::TempFolder;

// The part of an account that these tests compare before and after a change of the store's format.
struct Player {
    std::string login;
    std::int32_t score;
    std::int32_t victories;
};

// Opens the store anew and closes it on return, so what loadAccounts later finds has been through
// the file.
void saveAccounts(const std::filesystem::path &file, const std::vector<Player> &players)
{
    AccountStore accountStore(file);
    ScriptedToolkit quiet;
    ChampionshipStore store(accountStore, quiet);
    // Each add hashes a password, so the lowest cost keeps the tests quick.
    AccountList list(PasswordHashCost::minimum());
    for (const Player &player : players) {
        Account *user = list.add(player.login, "pw-" + player.login);
        user->totals.score = player.score;
        user->totals.victories = player.victories;
    }
    // In a helper, ASSERT leaves only the helper; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(store.saveAccounts(list));
}

std::vector<Player> loadAccounts(const std::filesystem::path &file)
{
    AccountStore accountStore(file);
    ScriptedToolkit quiet;
    ChampionshipStore store(accountStore, quiet);
    AccountList list;
    store.loadAccounts(list);
    // The scripted toolkit keeps message boxes instead of showing them, so an empty list means
    // that loading had nothing to complain about.
    EXPECT_TRUE(quiet.boxes.empty());
    std::vector<Player> players;
    for (int i = 0; i < list.count(); ++i)
        players.push_back({list.at(i)->login, list.at(i)->totals.score, list.at(i)->totals.victories});
    return players;
}

// Lets EXPECT_EQ compare whole lists of players, their order included.
bool operator==(const Player &a, const Player &b)
{
    return a.login == b.login && a.score == b.score && a.victories == b.victories;
}

class GameSettingsTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Built from temp, so it has to be declared after it.
    std::filesystem::path file = temp.path() / "championship.db";
    const std::vector<Player> players = {{"Иван", 120, 3}, {"Мария", 75, 1}, {"bob", 0, 0}};
};

TEST_F(GameSettingsTest, AnAccountsOnlyStoreGainsSettingsAndKeepsEveryAccount)
{
    testing::makeEarlierStore(file, 1);
    saveAccounts(file, players);
    EXPECT_EQ(RawStore(file).version(), 1) << "saving accounts alone changes no format";

    AccountStore accountStore(file);
    // A store of format 1 has no settings to read and gives the defaults. It is the first save of
    // settings below that takes it from format 1 to 2 and adds the table.
    EXPECT_EQ(loadGameSettings(accountStore), GameSettings{});
    const GameSettings chosen{true, false, "Мария", ""};
    ASSERT_TRUE(saveGameSettings(accountStore, chosen));

    RawStore raw(file);
    EXPECT_EQ(raw.version(), 2);
    EXPECT_TRUE(raw.hasSettingTable());
    EXPECT_EQ(loadAccounts(file), players);
    // A second store object on the same file, so the settings come from disk and not from the
    // object that saved them.
    AccountStore reopened(file);
    EXPECT_EQ(loadGameSettings(reopened), chosen);
    // The list saved here holds only the new player, yet the three earlier ones are still there
    // afterwards: saving adds to the stored accounts and does not replace them.
    saveAccounts(file, {{"Пётр", 5, 0}}); // accounts still save after the change
    std::vector<Player> merged = players;
    merged.push_back({"Пётр", 5, 0});
    EXPECT_EQ(loadAccounts(file), merged);
    EXPECT_EQ(loadGameSettings(reopened), chosen);
}

TEST_F(GameSettingsTest, SettingsRoundTripOnANewStoreAndBesideAccounts)
{
    AccountStore accountStore(file);
    EXPECT_EQ(loadGameSettings(accountStore), GameSettings{});
    EXPECT_FALSE(std::filesystem::exists(file)) << "reading creates nothing";
    // The cases are saved one after another into the same store, so each must fully overwrite the
    // one before. The empty texts and the defaults at the end would show a value left behind.
    const GameSettings cases[] = {
        {true, true, "Иван", ""},
        {false, false, "", "host=club.example.org dbname=equilo sslmode=verify-full"},
        {false, false, "", ""},
        {true, false, "a name with spaces and \"quotes\"", ""},
        {},
    };
    for (const GameSettings &settings : cases) {
        ASSERT_TRUE(saveGameSettings(accountStore, settings));
        AccountStore another(file);
        EXPECT_EQ(loadGameSettings(another), settings) << settings.lastLogin;
    }
    saveAccounts(file, players); // a store made for settings takes accounts
    EXPECT_EQ(loadAccounts(file), players);
    EXPECT_EQ(RawStore(file).version(), 2);
}

TEST_F(GameSettingsTest, ACorruptSettingFallsBackToItsDefaultAlone)
{
    struct Case {
        const char *update;
        GameSettings expected;
    };
    // Fullscreen on and sound off are both the opposite of their defaults, so a fallback can be
    // told from a value that was kept.
    const GameSettings stored{true, false, "Иван", ""};
    // Covers a wrong type, a number that is neither 0 nor 1, a missing row and an unknown name.
    // The text '1' is refused as well, although it looks like a valid number. In each case only
    // the damaged setting changes.
    const Case cases[] = {
        {"UPDATE setting SET data = 'yes' WHERE name = 'Sound'", {true, true, "Иван", ""}},
        {"UPDATE setting SET data = 2 WHERE name = 'Sound'", {true, true, "Иван", ""}},
        {"UPDATE setting SET data = -1 WHERE name = 'Fullscreen'", {false, false, "Иван", ""}},
        {"UPDATE setting SET data = '1' WHERE name = 'Fullscreen'", {false, false, "Иван", ""}},
        {"UPDATE setting SET data = 7 WHERE name = 'LastLogin'", {true, false, "", ""}},
        {"DELETE FROM setting WHERE name = 'Sound'", {true, true, "Иван", ""}},
        {"INSERT INTO setting VALUES ('Unknown', 'x')", stored},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.update);
        // A fresh store for each case, so that the damage does not add up.
        TempFolder folder;
        const auto path = folder.path() / "championship.db";
        AccountStore accountStore(path);
        ASSERT_TRUE(saveGameSettings(accountStore, stored));
        ASSERT_EQ(RawStore(path).exec(c.update), SQLITE_OK);
        EXPECT_EQ(loadGameSettings(accountStore), c.expected);
    }
}

TEST_F(GameSettingsTest, AStoreThatCannotTakeSettingsIsLeftAsItWas)
{
    testing::makeEarlierStore(file, 1);
    saveAccounts(file, players);
    {
        // Another instance holds the store for writing the whole time.
        RawStore other(file);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first change.
        // Other connections can then still read the store but not write to it.
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        AccountStore accountStore(file, 20);
        CueSwitch cues(nullptr);
        SettingsKeeper keeper(accountStore);
        keeper.attachCues(&cues);
        // Each setter tries to save and cannot, because of the lock held above, but the keeper
        // still changes its own copy and mutes the cues.
        keeper.setSoundOn(false);
        keeper.setLastLogin("Иван");
        // The changes hold for this run all the same.
        EXPECT_TRUE(cues.muted());
        EXPECT_EQ(keeper.current(), (GameSettings{false, false, "Иван", ""}));
        other.exec("ROLLBACK");
    }
    RawStore raw(file);
    EXPECT_EQ(raw.version(), 1);
    EXPECT_FALSE(raw.hasSettingTable());
    EXPECT_EQ(loadAccounts(file), players);

    // A store of a later format: defaults, and no write gets through.
    ASSERT_EQ(raw.exec("PRAGMA user_version = 9"), SQLITE_OK);
    AccountStore accountStore(file);
    EXPECT_EQ(loadGameSettings(accountStore), GameSettings{});
    // A format newer than the known one is refused, not rewritten, so the version stays 9 and no
    // table is added.
    EXPECT_FALSE(saveGameSettings(accountStore, {true, false, "x", ""}));
    EXPECT_EQ(raw.version(), 9);
    EXPECT_FALSE(raw.hasSettingTable());
}

// Stands behind the CueSwitch and so sees only the cues that the switch lets through.
class RecordingPlayer : public CuePlayer {
public:
    void play(std::string_view name) override { played.emplace_back(name); }
    std::vector<std::string> played;
};

TEST_F(GameSettingsTest, TheSoundSettingMutesTheCuesAndSurvivesARestart)
{
    RecordingPlayer player;
    CueSwitch cues(&player);
    {
        // The block is the first run of the game: its store and keeper are gone at the end, and
        // only the file carries the setting on.
        AccountStore accountStore(file);
        SettingsKeeper keeper(accountStore);
        keeper.attachCues(&cues);
        cues.play("login");
        keeper.setSoundOn(false);
        cues.play("boom");
    }
    EXPECT_EQ(player.played, std::vector<std::string>{"login"});

    CueSwitch restarted(&player);
    AccountStore accountStore(file);
    SettingsKeeper keeper(accountStore);
    // Attaching is enough to pass the stored setting on: the new switch is muted before any setter
    // is called.
    keeper.attachCues(&restarted);
    EXPECT_TRUE(restarted.muted());
    restarted.play("turn");
    keeper.setSoundOn(true);
    restarted.play("victory");
    // Both runs share one player, so the list covers them both. "boom" and "turn" came while the
    // sound was off and are dropped for good, not played later when it returns.
    EXPECT_EQ(player.played, (std::vector<std::string>{"login", "victory"}));
}

} // namespace
} // namespace equilo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ChampionshipStore.h"

#include "championship/StoredPassword.h"
#include "platform/ScriptedToolkit.h"

#include "tests/support/AsUnprivileged.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <optional>
#include <variant>

namespace equilo {
namespace {

using testing::TempFolder;

// Runs a championship store against real database files in temporary folders and checks what
// reaches the account list, the disk and the message boxes. Tests write raw keys through one
// handle or save through the store, then read the file back through a separate handle, so a value
// counts only once it is on disk. A failed load makes later saves refuse, so the two are tested
// together. Boxes are recorded by a scripted toolkit, which lets a test check their text and
// order. Later tests run several copies of the game on one file to check that their results merge.
const std::string kStoreError =
    "Возможно, требуются права администратора\nСоветую сообщить об ошибке автору программы";
const std::string kRecordText =
    "Вы поставили рекорд!\nОн будет внесён в таблицу\nлокального чемпионата.";

// Gives the key of stored account i. Numbering starts at User0, directly under the key that holds
// NPlayers.
std::string userKey(int i) { return std::string(accountKeyPath) + "\\User" + std::to_string(i); }

using Value = std::variant<std::int32_t, std::string>;

// The order of the members matters, since C++ builds them as declared: file needs temp,
// accountStore needs file, and store needs both accountStore and toolkit. Destruction runs the
// other way, so the store goes before what it was given and the folder goes last.
class ChampionshipStoreTest : public ::testing::Test {
protected:
    TempFolder temp;
    // The equilo folder is not there at the start, so the first write has to create it along with
    // the database.
    std::filesystem::path file = temp.path() / "equilo" / "championship.db";
    AccountStore accountStore{file, 100};
    ScriptedToolkit toolkit;
    AccountList accounts{PasswordHashCost::minimum()};
    ChampionshipStore store{accountStore, toolkit};

    // Writes stored data the way another version of the game might have.
    void put(const std::string &key, const std::string &name, const Value &value)
    {
        // The first put of a test finds no file on disk, so the key is opened with creation
        // switched on.
        accountStore.openKey(key, true);
        if (std::holds_alternative<std::int32_t>(value))
            accountStore.writeInteger(name, std::get<std::int32_t>(value));
        else
            accountStore.writeString(name, std::get<std::string>(value));
        accountStore.closeKey();
    }
    // Fills User i with a full set of values but leaves NPlayers to the caller, which lets a test
    // leave gaps or store accounts past the count. The number caught is 10 + i, so account 2
    // carries 12 and can be told from its neighbours.
    void putAccount(int i, const std::string &name, std::int32_t victories, std::int32_t score)
    {
        put(userKey(i), "Name", name);
        put(userKey(i), "EP", "");
        put(userKey(i), "BadguysCaptured", 10 + i);
        put(userKey(i), "Victories", victories);
        put(userKey(i), "Defeats", 2);
        put(userKey(i), "Tribunals", 3);
        put(userKey(i), "Score", score);
    }
    // What a fresh start of the game would load, read through a second store.
    std::optional<Value> stored(const std::string &key, const std::string &name)
    {
        // A handle of its own sees only what has been committed to the file, not what accountStore
        // or the store under test might still hold. A missing key or value gives nullopt, which
        // keeps absent apart from empty text or zero.
        AccountStore reader(file);
        if (!reader.openKeyReadOnly(key) || !reader.valueExists(name))
            return std::nullopt;
        // The stored type is found by trying: when the integer read throws, the value is taken as
        // text.
        try {
            return Value(reader.readInteger(name));
        } catch (const AccountStoreError &) {
            return Value(reader.readString(name));
        }
    }
    // Looks at the latest box alone, so a test that expects exactly one box has to check the size
    // as well.
    bool lastBoxIs(const std::string &caption, BoxIcon icon) const
    {
        return !toolkit.boxes.empty() && toolkit.boxes.back().text == kStoreError &&
               toolkit.boxes.back().caption == caption && toolkit.boxes.back().icon == icon;
    }
};

TEST_F(ChampionshipStoreTest, NoStoredKeyStartsEmptyAndTheFirstSaveCreatesIt)
{
    // An entry added by hand shows whether a load clears the list, which it must not do when there
    // is no stored key.
    accounts.addEncoded("kept", "");
    store.loadAccounts(accounts);
    EXPECT_EQ(accounts.count(), 1); // nothing stored: the list is not touched
    EXPECT_TRUE(toolkit.boxes.empty());
    // Loading must not create the database as a side effect. The file appears with the first save.
    EXPECT_FALSE(std::filesystem::exists(file));

    accounts.clear();
    ASSERT_NE(accounts.add("Новичок", "пароль"), nullptr);
    EXPECT_TRUE(store.saveAccounts(accounts));
    EXPECT_TRUE(toolkit.boxes.empty());
    EXPECT_EQ(stored(std::string(accountKeyPath), "NPlayers"), Value(1));
    EXPECT_EQ(stored(userKey(0), "Name"), Value(std::string("Новичок")));
    for (const char *name : {"BadguysCaptured", "Victories", "Defeats", "Tribunals", "Score"})
        EXPECT_EQ(stored(userKey(0), name), Value(0)) << name;
    // A salted hash differs from run to run, so the test checks its form and the absence of the
    // plain text instead of an exact string.
    const auto ep = stored(userKey(0), "EP");
    ASSERT_TRUE(ep && std::holds_alternative<std::string>(*ep));
    EXPECT_EQ(storedPasswordForm(std::get<std::string>(*ep)), StoredPasswordForm::Hash);
    EXPECT_EQ(std::get<std::string>(*ep).find("пароль"), std::string::npos);
}

TEST_F(ChampionshipStoreTest, MissingSubkeysAreSkippedAndTheNextSaveRenumbers)
{
    // With a count of 3 the load looks at indexes 0 to 2. User1 is left out and User3 lies past
    // the end, so only A and C come in, and C moves from stored place 2 to list index 1.
    put(std::string(accountKeyPath), "NPlayers", 3);
    putAccount(0, "A", 1, 100);
    putAccount(2, "C", 3, 300);
    putAccount(3, "beyond the count", 4, 400);
    accounts.addEncoded("dropped by the load", "");

    store.loadAccounts(accounts);
    EXPECT_TRUE(toolkit.boxes.empty());
    ASSERT_EQ(accounts.count(), 2);
    EXPECT_EQ(accounts.at(0)->login, "A");
    EXPECT_EQ(accounts.at(1)->login, "C");
    EXPECT_EQ(accounts.at(1)->totals.caught, 12);
    EXPECT_EQ(accounts.at(1)->totals.victories, 3);
    EXPECT_EQ(accounts.at(1)->totals.defeats, 2);
    EXPECT_EQ(accounts.at(1)->totals.tribunals, 3);
    EXPECT_EQ(accounts.at(1)->totals.score, 300);

    // The save writes by list index: C goes to User1 and the count drops to 2. The old User2 still
    // says C, but it now lies past the count, so the next load does not bring in a second C.
    EXPECT_TRUE(store.saveAccounts(accounts));
    EXPECT_EQ(stored(std::string(accountKeyPath), "NPlayers"), Value(2));
    EXPECT_EQ(stored(userKey(1), "Name"), Value(std::string("C")));
    EXPECT_EQ(stored(userKey(1), "Score"), Value(300));
    // Left from before, neither deleted nor changed.
    EXPECT_EQ(stored(userKey(2), "Name"), Value(std::string("C")));
    EXPECT_EQ(stored(userKey(3), "Name"), Value(std::string("beyond the count")));
}

TEST_F(ChampionshipStoreTest, MissingValuesLoadAsEmptyOrZero)
{
    struct Case {
        const char *missing;
        std::function<void(const Account &)> check;
    };
    // Each case withholds one value and checks its default together with a neighbour, because one
    // gap must not stop the rest of the account from loading. With Score missing, the score is 0
    // while Victories still gives 5.
    const Case cases[] = {
        {"Score",
         [](const Account &u) {
             EXPECT_EQ(u.totals.score, 0);
             EXPECT_EQ(u.totals.victories, 5);
         }},
        {"Name",
         [](const Account &u) {
             EXPECT_EQ(u.login, "");
             EXPECT_EQ(u.totals.score, 77);
         }},
        {"EP",
         [](const Account &u) {
             EXPECT_EQ(u.encodedPassword, "");
             EXPECT_FALSE(u.checkPassword(""));
             EXPECT_EQ(u.login, "P");
         }},
        {"Victories",
         [](const Account &u) {
             EXPECT_EQ(u.totals.victories, 0);
             EXPECT_EQ(u.totals.score, 77);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.missing);
        TempFolder folder;
        // Every case gets a new file, since a value left by an earlier case would no longer be
        // missing.
        AccountStore fresh(folder.path() / "c.db");
        fresh.openKey(std::string(accountKeyPath), true);
        fresh.writeInteger("NPlayers", 1);
        fresh.openKey(userKey(0), true);
        // Defeats, Tribunals and BadguysCaptured are absent in every case, so those gaps must not
        // raise a box either.
        const std::pair<const char *, Value> values[] = {{"Name", std::string("P")},
                                                         {"EP", std::string("stored EP")},
                                                         {"Victories", 5},
                                                         {"Score", 77}};
        for (const auto &[name, value] : values) {
            if (std::string(name) == c.missing)
                continue;
            if (std::holds_alternative<std::int32_t>(value))
                fresh.writeInteger(name, std::get<std::int32_t>(value));
            else
                fresh.writeString(name, std::get<std::string>(value));
        }
        fresh.closeKey();
        ScriptedToolkit boxes;
        AccountList loaded(PasswordHashCost::minimum());
        ChampionshipStore(fresh, boxes).loadAccounts(loaded);
        EXPECT_TRUE(boxes.boxes.empty());
        ASSERT_EQ(loaded.count(), 1);
        c.check(*loaded.at(0));
    }
}

TEST_F(ChampionshipStoreTest, TextWhereAnIntegerBelongsStopsTheLoadAfterThatAccount)
{
    put(std::string(accountKeyPath), "NPlayers", 3);
    putAccount(0, "A", 1, 100);
    putAccount(1, "B", 1, 200);
    // Replaces the integer with text. It reads like a number, but the stored type decides, so the
    // integer read of this value fails.
    put(userKey(1), "Victories", std::string("5"));
    putAccount(2, "C", 1, 300);

    store.loadAccounts(accounts);
    // B stays in the list half filled, while C, which is intact in the file, is not loaded.
    ASSERT_EQ(accounts.count(), 2);
    EXPECT_EQ(accounts.at(1)->login, "B");
    EXPECT_EQ(accounts.at(1)->totals.caught, 11); // read before the bad value
    EXPECT_EQ(accounts.at(1)->totals.victories, 0);
    EXPECT_EQ(accounts.at(1)->totals.score, 0); // never reached
    ASSERT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_TRUE(lastBoxIs("Ошибка при чтении реестра", BoxIcon::Error));
    EXPECT_TRUE(store.loadFailed());

    // What could not be read is not overwritten: saves fail visibly.
    accounts.add("new", "pw");
    EXPECT_FALSE(store.saveAccounts(accounts));
    EXPECT_TRUE(lastBoxIs("Ошибка при записи в реестр", BoxIcon::Error));
    // The list now holds A, B and new, so writing it out would put new over C in User2. The old
    // count and C's name show that nothing was written.
    EXPECT_EQ(stored(std::string(accountKeyPath), "NPlayers"), Value(3));
    EXPECT_EQ(stored(userKey(2), "Name"), Value(std::string("C")));
}

TEST_F(ChampionshipStoreTest, ACorruptFileShowsTheReadErrorAndIsNeverOverwritten)
{
    std::filesystem::create_directories(file.parent_path());
    // Repeating one byte gives no SQLite header, so this cannot open as a database. The string is
    // kept to compare with the file at the end.
    const std::string garbage(8192, '\x5A');
    std::ofstream(file, std::ios::binary) << garbage;

    store.loadAccounts(accounts);
    EXPECT_EQ(accounts.count(), 0);
    ASSERT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_TRUE(lastBoxIs("Ошибка при чтении реестра", BoxIcon::Error));

    accounts.add("player", "pw");
    EXPECT_FALSE(store.saveAccounts(accounts));
    EXPECT_TRUE(lastBoxIs("Ошибка при записи в реестр", BoxIcon::Error));
    // Comparing the whole content shows that neither the failed load nor the refused save touched
    // a single byte.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

// Beside the box, one line names the file (escaped) and why it refused.
TEST_F(ChampionshipStoreTest, EachRefusalOfTheStoreNamesTheFileAndItsCauseOnStderr)
{
    // Each prepare leaves a file that must be refused for its own reason: bytes that are no
    // database, a valid database with an unrelated table, or a format number higher than the store
    // accepts. The cause is the part of the message that tells them apart.
    struct Case {
        const char *name;
        std::function<void(const std::filesystem::path &)> prepare;
        const char *cause;
    };
    const Case cases[] = {
        {"garbage",
         [](const std::filesystem::path &path) { std::ofstream(path) << std::string(4096, 'x'); },
         "not a database"},
        {"a foreign database",
         [](const std::filesystem::path &path) {
             sqlite3 *db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "not an account store"},
        {"a newer format",
         [](const std::filesystem::path &path) {
             sqlite3 *db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "PRAGMA user_version = 9", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "newer version"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The folder name contains a raw escape byte, which would recolour a terminal if printed
        // as it is. The message must spell it out as a backslash, x, 1 and b, and the byte itself
        // must not appear.
        const auto dir = folder.path() / "sp\x1b[31mace";
        std::filesystem::create_directories(dir);
        const auto path = dir / "championship.db";
        c.prepare(path);
        AccountStore refusing(path);
        ScriptedToolkit boxes;
        ChampionshipStore championship(refusing, boxes);
        AccountList loaded;
        ::testing::internal::CaptureStderr();
        // Only the load runs while stderr is captured, so the single newline counted below is its
        // own.
        championship.loadAccounts(loaded);
        const std::string line = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        EXPECT_NE(line.find((folder.path() / "sp\\x1b[31mace" / "championship.db").string()),
                  std::string::npos)
            << line;
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
        EXPECT_NE(line.find(c.cause), std::string::npos) << line;
    }
}

TEST_F(ChampionshipStoreTest, AFailedSaveLeavesThePreviousChampionshipIntact)
{
    Account *a = accounts.add("A", "pw");
    Account *b = accounts.add("B", "pw");
    // The first save gives the file a known state, 1 and 2 victories, to compare with after the
    // failure.
    a->totals.victories = 1;
    b->totals.victories = 2;
    ASSERT_TRUE(store.saveAccounts(accounts));

    // The disk "fills up" while the second account is being written.
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
        // The trigger makes SQLite reject one exact update, B's victories becoming 20. The save
        // therefore breaks in the middle, after A's 10 has been written and before C is complete.
        ASSERT_EQ(sqlite3_exec(raw,
                               "CREATE TRIGGER fail_second BEFORE UPDATE ON registry_value "
                               "WHEN NEW.name = 'Victories' AND NEW.data = 20 "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    a->totals.victories = 10;
    b->totals.victories = 20;
    accounts.add("C", "pw");
    EXPECT_FALSE(store.saveAccounts(accounts));
    EXPECT_TRUE(lastBoxIs("Ошибка при записи в реестр", BoxIcon::Error));
    // The save succeeds or fails as a whole: the new count, A's value and the added account C all
    // go back together when B is rejected.
    EXPECT_EQ(stored(std::string(accountKeyPath), "NPlayers"), Value(2));
    EXPECT_EQ(stored(userKey(0), "Victories"), Value(1)); // written before the failure, undone
    EXPECT_EQ(stored(userKey(1), "Victories"), Value(2));
    EXPECT_FALSE(stored(userKey(2), "Name").has_value());
    EXPECT_EQ(a->totals.victories, 10); // memory keeps its values for the next try

    // The trigger is still in the database but matches 20 only, so a value of 21 lets this save
    // finish.
    b->totals.victories = 21;
    EXPECT_TRUE(store.saveAccounts(accounts)); // and the next save starts again from scratch
    EXPECT_EQ(stored(std::string(accountKeyPath), "NPlayers"), Value(3));
    EXPECT_EQ(stored(userKey(0), "Victories"), Value(10));
}

TEST_F(ChampionshipStoreTest, ASaveBlockedByAnotherInstanceFailsWithoutChangingAnything)
{
    accounts.add("A", "pw")->totals.score = 5;
    ASSERT_TRUE(store.saveAccounts(accounts));
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, as another copy in the middle of its save
    // would. The store cannot write while the lock is held and has to report an error.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    accounts.at(0)->totals.score = 6;
    EXPECT_FALSE(store.saveAccounts(accounts));
    EXPECT_TRUE(lastBoxIs("Ошибка при записи в реестр", BoxIcon::Error));
    // The other handle changed nothing, and rolling back gives up its lock before the file is read
    // again. A stored score of 5 then shows that the 6 never got in.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(stored(userKey(0), "Score"), Value(5));
}

TEST_F(ChampionshipStoreTest, AStoredPasswordThatIsNoHashOpensNothingAndIsKept)
{
    put(std::string(accountKeyPath), "NPlayers", 2);
    putAccount(0, "digits", 1, 1);
    put(userKey(0), "EP", std::string("017518100"));
    putAccount(1, "broken", 1, 1);
    put(userKey(1), "EP", std::string("12x45678901234"));

    store.loadAccounts(accounts);
    ASSERT_EQ(accounts.count(), 2);
    // The stored texts themselves are among the passwords tried, so a check that simply compared
    // them with the input would be caught here.
    for (const char *typed : {"A", "017518100", "12x45678901234"}) {
        EXPECT_FALSE(accounts.at(0)->checkPassword(typed)) << typed;
        EXPECT_FALSE(accounts.at(1)->checkPassword(typed)) << typed;
    }

    // The list carries each text as it was loaded, and the save writes it back without blanking or
    // hashing what it could not use.
    ASSERT_TRUE(store.saveAccounts(accounts));
    EXPECT_EQ(stored(userKey(0), "EP"), Value(std::string("017518100")));
    EXPECT_EQ(stored(userKey(1), "EP"), Value(std::string("12x45678901234")));
}

TEST_F(ChampionshipStoreTest, MatchResultsUpdateThePlayerAndSave)
{
    struct Case {
        const char *name;
        // The values come in this order: result, number caught, score, whether it was a debug
        // match, and whether there was nothing to catch.
        FinishedMatch outcome;
        std::int32_t scoreBefore;
        std::vector<std::string> boxTexts;
        std::int32_t victories, defeats, tribunals, caught, score;
        // Tells whether a database file exists at the end. Each case starts without one, so its
        // presence proves a save.
        bool saved;
    };
    // The score is a best value and not a sum: 900 replaces 500 after a victory, while 400 or an
    // equal 500 leaves it and shows no record box. The number caught counts for victories only, so
    // a defeat with 6 caught still gives 0. The last three cases change no totals, show no box and
    // write no file.
    const Case cases[] = {
        {"victory with a record",
         {MatchResult::Victory, 4, 900, false, false},
         500,
         {"ПОБЕДА", kRecordText},
         1,
         0,
         0,
         4,
         900,
         true},
        {"victory below the record",
         {MatchResult::Victory, 4, 400, false, false},
         500,
         {"ПОБЕДА"},
         1,
         0,
         0,
         4,
         500,
         true},
        {"victory equal to the record",
         {MatchResult::Victory, 2, 500, false, false},
         500,
         {"ПОБЕДА"},
         1,
         0,
         0,
         2,
         500,
         true},
        {"victory scoring 0 from 0",
         {MatchResult::Victory, 1, 0, false, false},
         0,
         {"ПОБЕДА"},
         1,
         0,
         0,
         1,
         0,
         true},
        {"defeat",
         {MatchResult::Defeat, 6, 900, false, false},
         500,
         {"Поражение"},
         0,
         1,
         0,
         0,
         500,
         true},
        {"tribunal",
         {MatchResult::Tribunal, 6, 900, false, false},
         500,
         {"Трибунал"},
         0,
         0,
         1,
         0,
         500,
         true},
        {"no result", {MatchResult::None, 6, 900, false, false}, 500, {}, 0, 0, 0, 0, 500, false},
        {"debug victory", {MatchResult::Victory, 6, 900, true, false}, 500, {}, 0, 0, 0, 0, 500, false},
        {"victory with nothing to catch",
         {MatchResult::Victory, 0, 900, false, true},
         500,
         {},
         0,
         0,
         0,
         0,
         500,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto path = folder.path() / "c.db";
        AccountStore fresh(path);
        ScriptedToolkit boxes;
        AccountList list(PasswordHashCost::minimum());
        ChampionshipStore championship(fresh, boxes);
        Account *player = list.addEncoded("p", "");
        player->totals.score = c.scoreBefore;
        // The result is counted and on disk before the outcome box shows: a
        // game killed while it is up has kept it.
        std::int32_t victoriesAtFirstBox = -1;
        std::int32_t storedVictoriesAtFirstBox = -1;
        boxes.onBox = [&](const MessageBoxRequest &) {
            // The count is -1 until the first box. The record box that can follow must not replace
            // what was noted then.
            if (victoriesAtFirstBox >= 0)
                return;
            victoriesAtFirstBox = player->totals.victories;
            // This runs while applyMatchResult is still inside its box call. Reading through a new
            // handle and a new store shows only what had been saved by that moment, whatever the
            // player object in memory says.
            AccountStore again(path);
            ScriptedToolkit quiet;
            ChampionshipStore reread(again, quiet);
            AccountList stored(PasswordHashCost::minimum());
            reread.loadAccounts(stored);
            // A result of -2 means that the file held no account, which differs from -1, where no
            // box came at all.
            storedVictoriesAtFirstBox = stored.count() > 0 ? stored.at(0)->totals.victories : -2;
        };

        championship.applyMatchResult(c.outcome, player, list);

        std::vector<std::string> texts;
        for (const auto &box : boxes.boxes)
            texts.push_back(box.text);
        // Comparing the whole vector checks the order too: the outcome comes first and the record
        // second.
        EXPECT_EQ(texts, c.boxTexts);
        if (!boxes.boxes.empty()) {
            EXPECT_EQ(boxes.boxes[0].caption, "Исход матча");
            EXPECT_EQ(boxes.boxes[0].icon, BoxIcon::None);
            EXPECT_EQ(victoriesAtFirstBox, c.victories);
            EXPECT_EQ(storedVictoriesAtFirstBox, c.victories);
        }
        if (boxes.boxes.size() == 2) {
            EXPECT_EQ(boxes.boxes[1].caption, "ПОЗДРАВЛЯЮ");
            EXPECT_EQ(boxes.boxes[1].icon, BoxIcon::Information);
        }
        EXPECT_EQ(player->totals.victories, c.victories);
        EXPECT_EQ(player->totals.defeats, c.defeats);
        EXPECT_EQ(player->totals.tribunals, c.tribunals);
        EXPECT_EQ(player->totals.caught, c.caught);
        EXPECT_EQ(player->totals.score, c.score);
        // A match that does not count must not even create the database.
        EXPECT_EQ(std::filesystem::exists(path), c.saved);
        if (c.saved) {
            AccountStore reader(path);
            ASSERT_TRUE(reader.openKeyReadOnly(userKey(0)));
            EXPECT_EQ(reader.readInteger("Victories"), c.victories);
            EXPECT_EQ(reader.readInteger("Score"), c.score);
        }
    }
}

TEST_F(ChampionshipStoreTest, CountersStopAtTheLargestValue)
{
    Account *player = accounts.addEncoded("p", "");
    player->totals.victories = INT32_MAX;
    player->totals.caught = INT32_MAX - 1;
    // One more victory has no room left, and 5 more caught would pass the limit by 4. Both must
    // stop at INT32_MAX, since going past it would overflow a signed integer.
    store.applyMatchResult({MatchResult::Victory, 5, 1, false, false}, player, accounts);
    EXPECT_EQ(player->totals.victories, INT32_MAX);
    EXPECT_EQ(player->totals.caught, INT32_MAX);
}

// One running copy of the game: its own handle on the shared file, its own
// list of accounts, its own championship store.
struct GameCopy {
    // All members are built before this body runs, in declared order, so store already has its
    // handle and toolkit. The copy starts from what the file holds at this moment, and accounts
    // that another copy adds later are unknown to it until a save merges them.
    explicit GameCopy(const std::filesystem::path &file) : handle(file, 2000)
    {
        store.loadAccounts(accounts);
    }
    AccountStore handle;
    ScriptedToolkit toolkit;
    AccountList accounts{PasswordHashCost::minimum()};
    ChampionshipStore store{handle, toolkit};

    // An ASSERT macro leaves only the function it stands in, so a failure here ends this helper
    // while the calling test goes on.
    void registerPlayer(const std::string &login)
    {
        // This asks the copy's own list only. Another copy may already have stored the same login.
        ASSERT_FALSE(accounts.contains(login));
        ASSERT_NE(accounts.add(login, "pw-" + login), nullptr);
        ASSERT_TRUE(store.saveAccounts(accounts));
    }
    void play(const std::string &login, const FinishedMatch &outcome)
    {
        // The player is looked up again for each match instead of keeping a pointer across saves,
        // which can bring other copies' accounts into the list.
        Account *player = accounts.find(login);
        ASSERT_NE(player, nullptr) << login;
        store.applyMatchResult(outcome, player, accounts);
    }
};

TEST_F(ChampionshipStoreTest, TwoCopiesInterleavingRegistrationsAndResultsLoseNothing)
{
    put(std::string(accountKeyPath), "NPlayers", 1);
    putAccount(0, "Общий", 5, 300); // 10 caught, 5 victories, 2 defeats, 3 tribunals

    // Both copies load before either of them writes, so each begins with the same single account
    // and knows nothing of what the other will add.
    GameCopy first(file), second(file);
    ASSERT_EQ(first.accounts.count(), 1);
    ASSERT_EQ(second.accounts.count(), 1);

    struct Step {
        GameCopy *copy;
        const char *login;
        std::optional<FinishedMatch> outcome; // none: the player registers
    };
    // Gains from both copies must add up. The shared account starts with 10 caught and gets 4 from
    // first and 1 from second, which makes 15; its victories go from 5 to 7, and one defeat and
    // one tribunal bring those to 3 and 4. The score is the highest reached, 900 from second, and
    // later saves by first must not bring back the 300 it had loaded.
    const Step steps[] = {
        {&first, "Аня", std::nullopt},
        {&second, "Борис", std::nullopt},
        {&first, "Общий", FinishedMatch{MatchResult::Victory, 4, 200, false, false}},
        {&second, "Общий", FinishedMatch{MatchResult::Victory, 1, 900, false, false}},
        {&first, "Аня", FinishedMatch{MatchResult::Victory, 3, 500, false, false}},
        {&second, "Борис", FinishedMatch{MatchResult::Defeat, 0, 0, false, false}},
        {&first, "Вера", std::nullopt},
        {&second, "Общий", FinishedMatch{MatchResult::Tribunal, 0, 0, false, false}},
        {&first, "Общий", FinishedMatch{MatchResult::Defeat, 0, 0, false, false}},
        {&second, "Борис", FinishedMatch{MatchResult::Victory, 2, 100, false, false}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.login);
        if (step.outcome)
            step.copy->play(step.login, *step.outcome);
        else
            step.copy->registerPlayer(step.login);
    }
    // Outcome and record boxes are expected here. Only the store's error text would mean that a
    // load or a save had failed.
    for (GameCopy *copy : {&first, &second})
        for (const auto &box : copy->toolkit.boxes)
            EXPECT_NE(box.text, kStoreError) << box.caption;

    struct Expected {
        const char *login;
        PlayerTotals totals; // caught, victories, defeats, tribunals, score
    };
    const Expected expected[] = {
        {"Общий", {15, 7, 3, 4, 900}},
        {"Аня", {3, 1, 0, 0, 500}},
        {"Борис", {2, 1, 1, 0, 100}},
        {"Вера", {0, 0, 0, 0, 0}},
    };
    AccountList fresh(PasswordHashCost::minimum());
    ChampionshipStore(accountStore, toolkit).loadAccounts(fresh);
    ASSERT_EQ(fresh.count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].login);
        EXPECT_EQ(fresh.at(i)->login, expected[i].login); // the stored places are kept
        EXPECT_EQ(fresh.at(i)->totals, expected[i].totals);
        // The shared account was stored with an empty EP and accepts no password, so index 0 is
        // let through. The other three must still accept their own, even after saves by the copy
        // that did not register them.
        EXPECT_TRUE(fresh.at(i)->checkPassword(std::string("pw-") + expected[i].login) || i == 0);
    }
    // The copy that saved last knows every account, with the merged totals.
    ASSERT_NE(second.accounts.find("Вера"), nullptr);
    EXPECT_EQ(second.accounts.find("Общий")->totals, expected[0].totals);
    EXPECT_EQ(second.accounts.find("Аня")->totals, expected[1].totals);
}

TEST_F(ChampionshipStoreTest, TheSameLoginRegisteredByTwoCopiesStaysTwoAccounts)
{
    // Both lists are empty after loading, so the second registration passes its own check for the
    // login although the first is already on disk.
    GameCopy first(file), second(file);
    first.registerPlayer("Двойник");
    second.registerPlayer("Двойник");
    AccountList fresh(PasswordHashCost::minimum());
    ChampionshipStore(accountStore, toolkit).loadAccounts(fresh);
    ASSERT_EQ(fresh.count(), 2);
    // Both accounts were given the same password, so it is the salt that makes the two texts
    // differ. Equal texts would mean that one account had been stored twice and the other lost.
    EXPECT_NE(fresh.at(0)->encodedPassword, fresh.at(1)->encodedPassword);
}

TEST_F(ChampionshipStoreTest, AStoreInAFolderThatCannotBeWrittenLoadsAndRefusesOnlyWrites)
{
    const std::filesystem::path folder = temp.path() / "shared";
    std::filesystem::create_directories(folder);
    const std::filesystem::path shared = folder / "championship.db";
    // Permission bits do not hold back root, so everything that depends on them runs inside this
    // wrapper.
    testing::asUnprivileged(folder, [&] {
        {
            // The inner scope closes the owner's handle before the checks. SQLite removes the -wal
            // and -shm files when the last connection to a WAL database closes cleanly, and the
            // test needs them gone.
            GameCopy owner(shared);
            owner.registerPlayer("Аня");
            owner.play("Аня", FinishedMatch{MatchResult::Victory, 3, 500, false, false});
        }
        // A WAL store (header bytes 18 and 19 are 2) whose -shm file went
        // with the last copy.
        std::ifstream header(shared, std::ios::binary);
        // Twenty bytes reach just past offset 19. The buffer starts as zeros, so a read that came
        // up short would fail the checks below.
        char bytes[20] = {};
        header.read(bytes, sizeof bytes);
        ASSERT_EQ(bytes[18], 2);
        ASSERT_EQ(bytes[19], 2);
        ASSERT_FALSE(std::filesystem::exists(folder / "championship.db-shm"));
        // Without write permission on the folder, files in it can be opened but none can be
        // created. SQLite normally wants a -shm file to read a WAL database, so the load has to
        // manage without making one.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);

        GameCopy reader(shared);
        EXPECT_TRUE(reader.toolkit.boxes.empty());
        EXPECT_FALSE(reader.store.loadFailed());
        ASSERT_EQ(reader.accounts.count(), 1);
        EXPECT_EQ(reader.accounts.at(0)->totals, (PlayerTotals{3, 1, 0, 0, 500}));
        EXPECT_TRUE(reader.accounts.at(0)->checkPassword("pw-Аня"));

        // The player still learns the outcome when it cannot be stored, and the refusal does not
        // stop the match from being handled to its end.
        reader.play("Аня", FinishedMatch{MatchResult::Defeat, 0, 0, false, false});
        ASSERT_EQ(reader.toolkit.boxes.size(), 2u); // the outcome, then the write error
        EXPECT_EQ(reader.toolkit.boxes[1].text, kStoreError);
        EXPECT_EQ(reader.toolkit.boxes[1].caption, "Ошибка при записи в реестр");
        EXPECT_EQ(reader.toolkit.boxes[1].icon, BoxIcon::Error);
        EXPECT_EQ(std::filesystem::directory_iterator(folder)->path(), shared); // nothing made
    });
    // Write permission comes back so that a normal handle can open the store and the temporary
    // folder can be emptied afterwards.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    AccountStore handle(shared);
    AccountList fresh(PasswordHashCost::minimum());
    ChampionshipStore(handle, toolkit).loadAccounts(fresh);
    ASSERT_EQ(fresh.count(), 1);
    EXPECT_EQ(fresh.at(0)->totals.defeats, 0); // the refused write changed nothing
}

} // namespace
} // namespace equilo

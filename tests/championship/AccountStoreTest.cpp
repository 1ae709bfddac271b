// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/AccountStore.h"
#include "championship/AccountStoreSchema.h"

#include "tests/support/RawStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace equilo {
namespace {

using testing::RawStore;
using testing::TempFolder;

// Runs AccountStore on real SQLite files in temporary folders and checks the outcome both through
// the store and from outside it, with RawStore's direct SQL, file modes, sizes and bytes. The
// store is used as a tree of keys with typed values: a key is opened, reads and writes go to it,
// and it is closed again. Later tests add transactions, a competing writer, unreadable files, and
// the step from earlier formats to the newest one. modeOf keeps just the permission bits, so its
// result compares directly with values such as 0600.
mode_t modeOf(const std::filesystem::path &path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// GoogleTest builds a new fixture for each test, so no test sees another's data. The two folders
// above the file do not exist at first, which leaves their creation to the store. temp must stay
// declared before file, whose initializer uses it.
class AccountStoreTest : public ::testing::Test {
protected:
    TempFolder temp;
    std::filesystem::path file = temp.path() / "data" / "equilo" / "championship.db";
};

TEST_F(AccountStoreTest, ReadingCreatesNothingAndTheFirstWriteCreatesAPrivateStore)
{
    AccountStore accountStore(file);
    EXPECT_FALSE(accountStore.keyExists("Software"));
    EXPECT_FALSE(accountStore.openKeyReadOnly("Software"));
    EXPECT_TRUE(accountStore.subkeyNames("Software").empty());
    // Checks the folder and not just the file: the three reads above must not even prepare a place
    // for the database.
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));

    // With true, openKey creates the missing key together with its ancestors, which the loop below
    // looks up one by one.
    accountStore.openKey("Software\\Zelvan\\Equilo\\User0", true);
    accountStore.writeString("Name", "Игрок");
    accountStore.closeKey();
    // Both folder levels were made by the store, so both must be closed to everyone but the owner,
    // as the file is.
    EXPECT_EQ(modeOf(file.parent_path()), 0700u);
    EXPECT_EQ(modeOf(file.parent_path().parent_path()), 0700u);
    EXPECT_EQ(modeOf(file), 0600u);
    // The last name is in lower case: key lookup ignores ASCII case, as value names do.
    for (const char *key :
         {"Software", "Software\\Zelvan", "Software\\Zelvan\\Equilo", "software\\zelvan\\equilo\\user0"})
        EXPECT_TRUE(accountStore.keyExists(key)) << key;
    EXPECT_FALSE(accountStore.keyExists("Software\\Zelvan\\Equilo\\User1"));
    // Just the direct child comes back, by its own name without the path and in the spelling it
    // was created with.
    EXPECT_EQ(accountStore.subkeyNames("Software\\Zelvan\\Equilo"), std::vector<std::string>{"User0"});

    AccountStore reopened(file); // another run sees the same data
    ASSERT_TRUE(reopened.openKeyReadOnly("Software\\Zelvan\\Equilo\\User0"));
    EXPECT_EQ(reopened.readString("Name"), "Игрок");
}

TEST_F(AccountStoreTest, ValuesKeepTheirType)
{
    AccountStore accountStore(file);
    accountStore.openKey("K", true);
    // The smallest 32-bit integer. It is written as a subtraction because the literal 2147483648
    // does not fit an int.
    accountStore.writeInteger("Int", -2147483647 - 1);
    // Text that looks like a number must stay text: readInteger on it throws below.
    accountStore.writeString("Text", "42");
    // An empty string is a stored value, unlike a missing one, whose reading throws.
    accountStore.writeString("Empty", "");
    EXPECT_TRUE(accountStore.valueExists("Int"));
    EXPECT_TRUE(accountStore.valueExists("int")); // value names ignore ASCII case
    EXPECT_FALSE(accountStore.valueExists("Missing"));
    EXPECT_EQ(accountStore.readInteger("Int"), -2147483647 - 1);
    EXPECT_EQ(accountStore.readString("Text"), "42");
    EXPECT_EQ(accountStore.readString("Empty"), "");
    // Nothing is converted and no default is supplied: a wrong type and a missing value both
    // throw.
    EXPECT_THROW(accountStore.readString("Int"), AccountStoreError);
    EXPECT_THROW(accountStore.readInteger("Text"), AccountStoreError);
    EXPECT_THROW(accountStore.readInteger("Missing"), AccountStoreError);

    accountStore.writeInteger("Text", 7); // rewriting may change the type
    EXPECT_EQ(accountStore.readInteger("Text"), 7);

    accountStore.closeKey();
    // Without an open key both directions fail. A key opened read-only, as below, still refuses
    // writing but can be read.
    EXPECT_THROW(accountStore.readInteger("Int"), AccountStoreError);
    EXPECT_THROW(accountStore.writeInteger("Int", 1), AccountStoreError);
    ASSERT_TRUE(accountStore.openKeyReadOnly("K"));
    EXPECT_THROW(accountStore.writeInteger("Int", 1), AccountStoreError);
    // The refused write of 1 left the old value in place.
    EXPECT_EQ(accountStore.readInteger("Int"), -2147483647 - 1);
}

TEST_F(AccountStoreTest, TheDatabaseRefusesOtherTypesAndWideIntegers)
{
    {
        // The row V must exist before the raw updates, since an UPDATE that touches no row breaks
        // no constraint. The scope closes the store first.
        AccountStore accountStore(file);
        accountStore.openKey("K", true);
        accountStore.writeInteger("V", 1);
    }
    RawStore raw(file);
    // 4294967296 is 2^32, too wide for 32 bits; the next two try a real number and a blob. The SQL
    // bypasses AccountStore, so the refusals come from the database itself.
    EXPECT_NE(raw.exec("UPDATE registry_value SET data = 4294967296"), SQLITE_OK);
    EXPECT_NE(raw.exec("UPDATE registry_value SET data = 1.5"), SQLITE_OK);
    EXPECT_NE(raw.exec("UPDATE registry_value SET data = x'00'"), SQLITE_OK);
    // The same statement with text succeeds, which shows that the refusals above were about the
    // value and not about the table or column.
    EXPECT_EQ(raw.exec("UPDATE registry_value SET data = 'text'"), SQLITE_OK);
}

TEST_F(AccountStoreTest, AWriteTransactionLandsWholeOrNotAtAll)
{
    AccountStore accountStore(file);
    {
        AccountStoreTransaction save(accountStore, AccountStoreTransaction::Kind::Write);
        accountStore.openKey("K", true);
        accountStore.writeInteger("V", 1);
        save.commit();
    }
    {
        // Changes an existing value and adds a key, so that the rollback has to undo both kinds of
        // write.
        AccountStoreTransaction save(accountStore, AccountStoreTransaction::Kind::Write);
        accountStore.openKey("K", true);
        accountStore.writeInteger("V", 2);
        accountStore.openKey("K\\New", true);
        // No commit: leaving the scope rolls everything back.
    }
    // The rollback also closes the key opened inside the transaction, so a caller has to open it
    // again before reading.
    EXPECT_FALSE(accountStore.hasOpenKey());
    EXPECT_FALSE(accountStore.keyExists("K\\New"));
    ASSERT_TRUE(accountStore.openKeyReadOnly("K"));
    EXPECT_EQ(accountStore.readInteger("V"), 1);
}

TEST_F(AccountStoreTest, AWriteWaitsForAnotherInstanceThenFails)
{
    AccountStore accountStore(file, 50);
    // Creates the database and the key first, so that the read made under the lock has something
    // to find.
    accountStore.openKey("K", true);
    accountStore.closeKey();
    RawStore other(file);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first change, and still
    // lets other connections read.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    EXPECT_THROW(accountStore.beginWrite(), AccountStoreError);
    EXPECT_TRUE(accountStore.keyExists("K")); // reading goes on meanwhile
    other.exec("COMMIT");
    // The failed attempt leaves the same store object usable: once the lock is released, it can
    // begin and commit.
    accountStore.beginWrite();
    accountStore.commit();
}

TEST_F(AccountStoreTest, AnUnreadableFileIsReportedAndLeftAlone)
{
    struct Case {
        const char *name;
        std::function<void(const std::filesystem::path &)> prepare;
    };
    // Three kinds of refusal: no SQLite file at all, a valid database with someone else's table,
    // and one whose user_version is above what the store knows.
    const Case cases[] = {
        {"garbage",
         [](const std::filesystem::path &path) { std::ofstream(path) << std::string(4096, 'x'); }},
        {"a foreign database",
         [](const std::filesystem::path &path) { RawStore(path).exec("CREATE TABLE t(x)"); }},
        {"a newer format",
         [](const std::filesystem::path &path) { RawStore(path).exec("PRAGMA user_version = 9"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so one prepared file cannot affect the next.
        TempFolder folder;
        const auto path = folder.path() / "championship.db";
        c.prepare(path);
        // Taken before the store touches the file, to show at the end that nothing was added or
        // replaced by an empty database.
        const auto size = std::filesystem::file_size(path);
        AccountStore accountStore(path);
        // Each entry point must throw, reads as well as writes. A read that returned nothing would
        // make a damaged store look like an empty one.
        EXPECT_THROW(accountStore.keyExists("K"), AccountStoreError);
        EXPECT_THROW(accountStore.openKey("K", true), AccountStoreError);
        EXPECT_THROW(accountStore.beginWrite(), AccountStoreError);
        EXPECT_THROW(accountStore.readSettings(), AccountStoreError);
        EXPECT_THROW(accountStore.writeSettings({{"Sound", std::int64_t(0)}}), AccountStoreError);
        EXPECT_THROW(accountStore.storedMatches("p", 100), AccountStoreError);
        EXPECT_THROW(accountStore.keepMatch(StoredMatch{}, "replay", 100), AccountStoreError);
        EXPECT_EQ(std::filesystem::file_size(path), size);
    }
}

// Reads the whole file in binary, so that two states can be compared byte for byte; a file that
// cannot be opened gives an empty string.
std::string fileBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// For each earlier format, in order: reading leaves the file as it is, a refused match leaves
// format and tables as they were, and the first match kept raises the format without losing
// accounts or settings.
TEST_F(AccountStoreTest, EarlierFormatsAreReadUntouchedAndGainTheMatchesWithTheFirstKept)
{
    StoredMatch match{
        0,
        "Аня",
        "2026-12-15T13:45:00Z",
        {.result = MatchResult::Victory, .caught = 3, .score = 900, .leftEarly = false, .ticks = 179},
        true,
        false,
        "",
        ""};
    for (const int version : {1, 2}) {
        SCOPED_TRACE(version);
        TempFolder folder;
        const auto path = folder.path() / "championship.db";
        testing::makeEarlierStore(path, version);
        {
            AccountStore writer(path);
            writer.openKey("Software\\Zelvan\\Equilo\\User0", true);
            writer.writeString("Name", "Аня");
            writer.writeInteger("Score", 500);
            writer.closeKey();
        }
        // Only format 2 is given settings here, yet after the upgrade both must have the setting
        // table.
        if (version == 2) {
            ASSERT_EQ(RawStore(path).exec("INSERT INTO setting VALUES ('Sound', 0), ('Who', 'Аня')"),
                      SQLITE_OK);
        }
        const std::vector<std::string> before = RawStore(path).accountsAndSettings();
        // Taken after all preparation, so that only the reader below could cause a difference.
        const std::string bytes = fileBytes(path);
        // Queries the file anew at each call, so the same lambda serves before and after the
        // refused match.
        const auto tables = [&] {
            return RawStore(path).texts("SELECT name FROM sqlite_schema ORDER BY name");
        };
        const std::vector<std::string> tablesBefore = tables();
        {
            // Asking an earlier format for matches gives empty results and does not throw.
            AccountStore reader(path);
            EXPECT_TRUE(reader.storedMatches("Аня", 100).empty());
            EXPECT_FALSE(reader.matchReplayText(1));
            EXPECT_FALSE(reader.recordReplayText("Аня", 900));
        }
        EXPECT_EQ(fileBytes(path), bytes) << "reading rewrites nothing";

        // A match the database refuses takes the new table back with it.
        AccountStore accountStore(path);
        StoredMatch refused = match;
        refused.match.result = MatchResult(7); // no result the game knows
        EXPECT_THROW(accountStore.keepMatch(refused, "replay", 100), AccountStoreError);
        // Upgrade and insert stand or fall together: with the insert refused, the version number
        // and the list of tables are the earlier ones again.
        EXPECT_EQ(RawStore(path).version(), version);
        EXPECT_EQ(tables(), tablesBefore);

        // The store assigns the id; match takes it over because the comparison and the replay
        // lookup below depend on it.
        match.id = accountStore.keepMatch(match, "the replay's text", 100);
        RawStore raw(path);
        EXPECT_EQ(raw.version(), accountschema::kNewest);
        EXPECT_TRUE(raw.hasSettingTable());
        EXPECT_EQ(raw.accountsAndSettings(), before);
        EXPECT_EQ(accountStore.storedMatches("Аня", 100), std::vector<StoredMatch>{match});
        EXPECT_EQ(accountStore.matchReplayText(match.id), "the replay's text");
        // The replay is found by player and exact score: 900 is the kept match's score, while 500
        // is the account's Score, for which no match was kept.
        EXPECT_EQ(accountStore.recordReplayText("Аня", 900), "the replay's text");
        EXPECT_FALSE(accountStore.recordReplayText("Аня", 500));

        // Settings and accounts go on being read and written in the new format.
        accountStore.writeSettings({{"Sound", std::int64_t(1)}});
        // For format 2 this overwrites the stored 0, for format 1 it adds a first setting.
        EXPECT_EQ(accountStore.readSettings().at("Sound"), AccountStore::Setting(std::int64_t(1)));
        ASSERT_TRUE(accountStore.openKeyReadOnly("Software\\Zelvan\\Equilo\\User0"));
        EXPECT_EQ(accountStore.readInteger("Score"), 500);
        EXPECT_EQ(raw.version(), accountschema::kNewest);
    }
}

TEST_F(AccountStoreTest, DefaultFileFollowsXdgDataHome)
{
    const char *savedXdg = std::getenv("XDG_DATA_HOME");
    const char *savedHome = std::getenv("HOME");
    // Copied before the first setenv, which may invalidate what getenv returned; after that the
    // pointers are only tested for null.
    const std::string restoreXdg = savedXdg ? savedXdg : "";
    const std::string restoreHome = savedHome ? savedHome : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(AccountStore::defaultDatabaseFile(), "/data/home/equilo/championship.db");
    ::setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored
    ::setenv("HOME", "/home/player", 1);
    // With the relative path ignored, the file falls back to .local/share under HOME.
    EXPECT_EQ(AccountStore::defaultDatabaseFile(), "/home/player/.local/share/equilo/championship.db");
    // A variable that was not set is removed again, not left empty. The checks above are EXPECT,
    // so this restoring runs even when one fails.
    savedXdg ? ::setenv("XDG_DATA_HOME", restoreXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    savedHome ? ::setenv("HOME", restoreHome.c_str(), 1) : ::unsetenv("HOME");
}

} // namespace
} // namespace equilo

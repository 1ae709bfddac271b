// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SqliteDatabase.h"
#include "platform/SqliteStatement.h"
#include "tests/support/AsUnprivileged.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

#include <stdexcept>
#include <string>

namespace equilo {
namespace {

using equilo::testing::TempFolder;
namespace fs = std::filesystem;

// Checks the SQLite wrapper against real files in temporary folders: how a file is opened or made,
// how failures are reported and how transactions end. Each test gives SqliteDatabase a path, a
// name for its messages and raiseAs<StoreError>, and failures are then expected as StoreError, a
// type of the tests' own that no other error can be mistaken for. Building the object makes no
// file; openForWriting does. A callback handed to whenOpened is registered before openExisting,
// because it runs within that call and its failure comes out there. Results are read back through
// count.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Returns the first column of the first row, whatever the query selects, so it also serves for
// SELECT x. The outcome of step is not looked at, so the query has to yield a row.
int count(const SqliteDatabase &database, const char *sql)
{
    SqliteStatement statement(database, sql);
    statement.step();
    return int(statement.integer(0));
}

// Masking with perms::all keeps the nine read, write and execute bits and drops setuid, setgid and
// sticky, which a folder may inherit and which would upset an exact comparison.
fs::perms permissionsOf(const fs::path &path) { return fs::status(path).permissions() & fs::perms::all; }

TEST(SqliteDatabase, AMissingFileIsMadeOnlyForWritingAndOnlyForItsUser)
{
    const TempFolder temp;
    // Two folder levels are missing, so the test also covers the folders made on the way to the
    // file.
    const fs::path file = temp.path() / "a" / "b" / "store.db";
    SqliteDatabase database(file, "test store", 1000, raiseAs<StoreError>);
    // A missing file is an answer of false, not an error, and not even the parent folder may
    // appear.
    EXPECT_FALSE(database.openExisting());
    EXPECT_FALSE(fs::exists(temp.path() / "a"));

    ::umask(022); // as a player's session usually has it
    database.openForWriting();
    EXPECT_TRUE(database.isOpen());
    EXPECT_FALSE(database.readOnly());
    // Under umask 022 an ordinary new file would be 0644 and a folder 0755. The 0600 and 0700
    // expected here therefore cannot come from the umask.
    EXPECT_EQ(permissionsOf(file), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(permissionsOf(temp.path() / "a"), fs::perms::owner_all);
    EXPECT_EQ(permissionsOf(temp.path() / "a" / "b"), fs::perms::owner_all);
}

TEST(SqliteDatabase, FailuresAreTheStoresOwnErrorLedByItsName)
{
    const TempFolder temp;
    SqliteDatabase database(temp.path() / "store.db", "test store", 1000, raiseAs<StoreError>);
    database.openForWriting();
    // Gives the message of a StoreError. Another type of exception passes through and fails the
    // test, while the text for no exception matches none of the expected messages.
    const auto messageOf = [](const auto &action) -> std::string {
        try {
            action();
        } catch (const StoreError &error) {
            return error.what();
        }
        return "nothing raised";
    };
    // rfind with position 0 can match at the very start alone, so a result of 0 means the message
    // begins with the prefix.
    EXPECT_EQ(messageOf([&] { database.exec("SELECT nonsense FROM nowhere"); }).rfind("test store: ", 0),
              0u);
    EXPECT_EQ(messageOf([&] { SqliteStatement bad(database, "NOT SQL"); }).rfind("test store: ", 0), 0u);
    // The write transaction is still open when beginRead is refused, and the refusal does not
    // close it, hence the rollback.
    database.beginWrite();
    EXPECT_EQ(messageOf([&] { database.beginRead(); }), "test store: a transaction is already open");
    database.rollback();

    // A file that is not SQLite's is refused when first read.
    fs::create_directories(temp.path() / "other");
    const fs::path junk = temp.path() / "other" / "junk.db";
    {
        std::FILE *out = std::fopen(junk.c_str(), "w");
        std::fputs("this is no database at all, only some text long enough to read", out);
        std::fclose(out);
    }
    SqliteDatabase other(junk, "other store", 1000, raiseAs<StoreError>);
    // SQLite does not look at a file's header until the first read. The query forces that read
    // during opening, so the error comes out of openExisting.
    other.whenOpened([&other] { count(other, "SELECT count(*) FROM sqlite_schema"); });
    EXPECT_EQ(messageOf([&] { other.openExisting(); }).rfind("other store: ", 0), 0u);
}

TEST(SqliteDatabase, ALinkInPlaceOfTheFileIsNotFollowed)
{
    const TempFolder temp;
    // The target is a valid database, closed before the link is made, so the link is the one thing
    // left to refuse.
    const fs::path target = temp.path() / "target.db";
    {
        SqliteDatabase real(target, "test store", 1000, raiseAs<StoreError>);
        real.openForWriting();
        real.exec("CREATE TABLE t (x INTEGER)");
    }
    const fs::path link = temp.path() / "link.db";
    fs::create_symlink(target, link);
    SqliteDatabase database(link, "test store", 1000, raiseAs<StoreError>);
    EXPECT_THROW(database.openExisting(), StoreError);
    EXPECT_THROW(database.openForWriting(), StoreError);
}

TEST(SqliteDatabase, ATransactionLandsWholeOrNotAtAll)
{
    const TempFolder temp;
    const fs::path file = temp.path() / "store.db";
    SqliteDatabase database(file, "test store", 1000, raiseAs<StoreError>);
    database.openForWriting();
    database.exec("CREATE TABLE t (x INTEGER)");
    {
        SqliteTransaction transaction(database, SqliteTransaction::Kind::Write);
        database.exec("INSERT INTO t VALUES (1)");
        EXPECT_TRUE(database.inTransaction());
    } // no commit: rolled back
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(count(database, "SELECT count(*) FROM t"), 0);
    {
        SqliteTransaction transaction(database, SqliteTransaction::Kind::Write);
        database.exec("INSERT INTO t VALUES (2)");
        transaction.commit();
    }
    // A second connection reads what reached the file, not the first one's own view. Row 1 was
    // rolled back and row 2 committed, so it must count 1.
    SqliteDatabase again(file, "test store", 1000, raiseAs<StoreError>);
    ASSERT_TRUE(again.openExisting());
    EXPECT_EQ(count(again, "SELECT count(*) FROM t"), 1);

    // A read transaction on a file that does not exist does nothing.
    SqliteDatabase missing(temp.path() / "missing.db", "test store", 1000, raiseAs<StoreError>);
    missing.beginRead();
    EXPECT_FALSE(missing.inTransaction());
    EXPECT_FALSE(fs::exists(temp.path() / "missing.db"));
}

TEST(SqliteDatabase, AFileWhereTheUserCannotWriteIsReadAndNeverWritten)
{
    const TempFolder temp;
    const fs::path folder = temp.path() / "shared";
    const fs::path file = folder / "store.db";
    {
        SqliteDatabase database(file, "test store", 1000, raiseAs<StoreError>);
        database.openForWriting();
        // WAL mode is recorded in the database file, so the later connection finds it there.
        // Closing the last connection normally moves the log into the main file and removes the
        // -wal and -shm files, which leaves the row in store.db itself.
        database.exec("PRAGMA journal_mode = WAL");
        database.exec("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (7)");
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder becomes 0505: others can enter and read it, but no -shm or journal file can be
    // made beside the database.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // Permission bits do not hold root back, so this part is only meaningful without root's
    // privileges.
    equilo::testing::asUnprivileged(folder, [&] {
        SqliteDatabase database(file, "test store", 1000, raiseAs<StoreError>);
        // As a store checks its format: a read, which in WAL mode needs the
        // -shm file that cannot be made in this folder.
        database.whenOpened([&database] { count(database, "SELECT count(*) FROM sqlite_schema"); });
        // A failed ASSERT returns from this lambda alone, so the folder's permissions are still
        // restored below.
        ASSERT_TRUE(database.openExisting());
        EXPECT_TRUE(database.readOnly());
        EXPECT_EQ(count(database, "SELECT x FROM t"), 7);
        try {
            database.openForWriting();
            ADD_FAILURE() << "a store that can only be read was opened for writing";
        } catch (const StoreError &error) {
            // The message is compared whole, which EXPECT_THROW could not do: store name, path,
            // then the reason.
            EXPECT_EQ(std::string(error.what()),
                      "test store: " + file.string() + " can only be read here");
        }
        // The refused openForWriting must leave no way to write, so a write transaction is turned
        // down as well.
        EXPECT_THROW(database.beginWrite(), StoreError);
    });
    fs::permissions(folder, fs::perms::owner_all); // for the temporary folder's removal
}

} // namespace
} // namespace equilo

/*
 * Drives a store of keys and values, laid out like a registry, that lives in one SQLite file. A
 * test works through one current key: openKey or openKeyReadOnly selects it, reads and writes go
 * to it, and closeKey drops it. Where the file itself matters, a RawStore opens the same path and
 * runs SQL past the Registry class. The fixture hands each test a new temporary folder, so no data
 * passes from one test to another.
 */
#include "platform/Registry.h"

#include "RawStore.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace equilo {
namespace {

using testing::RawStore;
using testing::TempFolder;

// The mask drops the file type bits, so the result compares directly with values such as 0700. If
// stat fails, the zeroed struct yields 0, which matches none of the expected modes.
mode_t modeOf(const std::filesystem::path &path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

class RegistryTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Built from temp, so temp has to stay declared above it. The two folders below temp do not
    // exist yet.
    std::filesystem::path file = temp.path() / "data" / "equilo" / "championship.db";
};

TEST_F(RegistryTest, ReadingCreatesNothingAndTheFirstWriteCreatesAPrivateStore)
{
    Registry registry(file);
    EXPECT_FALSE(registry.keyExists("Software"));
    EXPECT_FALSE(registry.openKeyReadOnly("Software"));
    EXPECT_TRUE(registry.subkeyNames("Software").empty());
    // The folder is checked rather than the file, because the three reads may not create even
    // that.
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));

    // One call creates the whole chain, four keys from Software down to User0.
    registry.openKey("Software\\Zelvan\\Equilo\\User0", true);
    registry.writeString("Name", "Игрок");
    registry.closeKey();
    EXPECT_EQ(modeOf(file.parent_path()), 0700u);
    EXPECT_EQ(modeOf(file.parent_path().parent_path()), 0700u);
    EXPECT_EQ(modeOf(file), 0600u);
    // The last spelling is in lower case: keys are found whatever their ASCII case.
    for (const char *key :
         {"Software", "Software\\Zelvan", "Software\\Zelvan\\Equilo", "software\\zelvan\\equilo\\user0"})
        EXPECT_TRUE(registry.keyExists(key)) << key;
    EXPECT_FALSE(registry.keyExists("Software\\Zelvan\\Equilo\\User1"));
    // Names come back without the parent path and with the case used at creation.
    EXPECT_EQ(registry.subkeyNames("Software\\Zelvan\\Equilo"), std::vector<std::string>{"User0"});

    Registry reopened(file); // another run sees the same data
    ASSERT_TRUE(reopened.openKeyReadOnly("Software\\Zelvan\\Equilo\\User0"));
    EXPECT_EQ(reopened.readString("Name"), "Игрок");
}

TEST_F(RegistryTest, ValuesKeepTheirType)
{
    Registry registry(file);
    registry.openKey("K", true);
    // The smallest 32-bit int. It is written as a subtraction because 2147483648 does not fit an
    // int.
    registry.writeInteger("Int", -2147483647 - 1);
    // Digits kept as text must stay text: readString returns them and readInteger throws below
    // instead of converting.
    registry.writeString("Text", "42");
    registry.writeString("Empty", "");
    EXPECT_TRUE(registry.valueExists("Int"));
    EXPECT_TRUE(registry.valueExists("int")); // value names ignore ASCII case
    EXPECT_FALSE(registry.valueExists("Missing"));
    EXPECT_EQ(registry.readInteger("Int"), -2147483647 - 1);
    EXPECT_EQ(registry.readString("Text"), "42");
    EXPECT_EQ(registry.readString("Empty"), "");
    EXPECT_THROW(registry.readString("Int"), RegistryError);
    EXPECT_THROW(registry.readInteger("Text"), RegistryError);
    EXPECT_THROW(registry.readInteger("Missing"), RegistryError);

    registry.writeInteger("Text", 7); // rewriting may change the type
    EXPECT_EQ(registry.readInteger("Text"), 7);

    registry.closeKey();
    EXPECT_THROW(registry.readInteger("Int"), RegistryError);
    EXPECT_THROW(registry.writeInteger("Int", 1), RegistryError);
    ASSERT_TRUE(registry.openKeyReadOnly("K"));
    // A key opened read-only refuses writes but still reads, and the refused write must leave the
    // old value in place.
    EXPECT_THROW(registry.writeInteger("Int", 1), RegistryError);
    EXPECT_EQ(registry.readInteger("Int"), -2147483647 - 1);
}

TEST_F(RegistryTest, TheDatabaseRefusesOtherTypesAndWideIntegers)
{
    {
        // One row has to exist first, since an UPDATE that matches no rows succeeds without
        // testing any constraint. The scope closes this connection before the raw one opens.
        Registry registry(file);
        registry.openKey("K", true);
        registry.writeInteger("V", 1);
    }
    RawStore raw(file);
    // 4294967296 is 2 to the power 32, too wide for a 32-bit integer. These statements bypass
    // Registry, so the refusals come from the database itself.
    EXPECT_NE(raw.exec("UPDATE registry_value SET data = 4294967296"), SQLITE_OK);
    EXPECT_NE(raw.exec("UPDATE registry_value SET data = 1.5"), SQLITE_OK);
    EXPECT_NE(raw.exec("UPDATE registry_value SET data = x'00'"), SQLITE_OK);
    // Text is accepted in a row that held an integer, which is what lets a rewrite change a
    // value's type.
    EXPECT_EQ(raw.exec("UPDATE registry_value SET data = 'text'"), SQLITE_OK);
}

TEST_F(RegistryTest, AWriteTransactionLandsWholeOrNotAtAll)
{
    Registry registry(file);
    {
        RegistryTransaction save(registry, RegistryTransaction::Kind::Write);
        registry.openKey("K", true);
        registry.writeInteger("V", 1);
        save.commit();
    }
    {
        RegistryTransaction save(registry, RegistryTransaction::Kind::Write);
        registry.openKey("K", true);
        registry.writeInteger("V", 2);
        registry.openKey("K\\New", true);
        // No commit: leaving the scope rolls everything back.
    }
    // The rollback also drops the current key. That key was K\New, which no longer exists once the
    // transaction is undone.
    EXPECT_FALSE(registry.hasOpenKey());
    EXPECT_FALSE(registry.keyExists("K\\New"));
    ASSERT_TRUE(registry.openKeyReadOnly("K"));
    EXPECT_EQ(registry.readInteger("V"), 1);
}

TEST_F(RegistryTest, AWriteWaitsForAnotherInstanceThenFails)
{
    Registry registry(file, 50);
    // K is created before the lock is taken, because the read during the lock needs it.
    registry.openKey("K", true);
    registry.closeKey();
    RawStore other(file);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without any write having to follow.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    EXPECT_THROW(registry.beginWrite(), RegistryError);
    EXPECT_TRUE(registry.keyExists("K")); // reading goes on meanwhile
    other.exec("COMMIT");
    // Succeeds once the lock is gone, which also shows that the failed attempt left no transaction
    // half open.
    registry.beginWrite();
    registry.commit();
}

TEST_F(RegistryTest, AnUnreadableFileIsReportedAndLeftAlone)
{
    struct Case {
        const char *name;
        std::function<void(const std::filesystem::path &)> prepare;
    };
    // The first file has no SQLite header, the second is a valid database with a table of another
    // kind, and the third differs from an empty database by its version number.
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
        TempFolder folder;
        const auto path = folder.path() / "championship.db";
        c.prepare(path);
        const auto size = std::filesystem::file_size(path);
        // Construction is expected to succeed even on a bad file. The error comes with the first
        // use and again with every later call below.
        Registry registry(path);
        EXPECT_THROW(registry.keyExists("K"), RegistryError);
        EXPECT_THROW(registry.openKey("K", true), RegistryError);
        EXPECT_THROW(registry.beginWrite(), RegistryError);
        EXPECT_THROW(registry.readSettings(), RegistryError);
        EXPECT_THROW(registry.writeSettings({{"Sound", std::int64_t(0)}}), RegistryError);
        EXPECT_EQ(std::filesystem::file_size(path), size);
    }
}

TEST_F(RegistryTest, DefaultFileFollowsXdgDataHome)
{
    const char *savedXdg = std::getenv("XDG_DATA_HOME");
    const char *savedHome = std::getenv("HOME");
    // Copied because setenv may invalidate the pointers getenv returned. From here on those
    // pointers only tell whether a variable was set.
    const std::string restoreXdg = savedXdg ? savedXdg : "";
    const std::string restoreHome = savedHome ? savedHome : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(Registry::defaultDatabaseFile(), "/data/home/equilo/championship.db");
    ::setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Registry::defaultDatabaseFile(), "/home/player/.local/share/equilo/championship.db");
    // A variable that was unset is removed again rather than left as an empty string.
    savedXdg ? ::setenv("XDG_DATA_HOME", restoreXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    savedHome ? ::setenv("HOME", restoreHome.c_str(), 1) : ::unsetenv("HOME");
}

} // namespace
} // namespace equilo

// SPDX-License-Identifier: GPL-3.0-or-later
// A file replaced whole or not at all, with the permissions asked for, and
// nothing left beside it whatever step fails.
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace equilo::test {
namespace {

namespace fs = std::filesystem;

// Each test works in its own fresh directory and resolves every name inside it, so entries() sees
// just what the test and the replacement left there.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the trailing X characters in place, so it needs a writable string,
        // and folder_ may be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "equilo-atomic-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string &name) const { return (folder_ / name).string(); }
    std::string read(const std::string &name) const
    {
        // Binary and unformatted, so a NUL byte comes through. A file that can't be opened reads
        // as empty text.
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void write(const std::string &name, const std::string &text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::size_t entries() const
    {
        // Counts direct children only: a folder with a file inside it is one entry.
        return std::size_t(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }
    static mode_t modeOf(const std::string &file)
    {
        struct stat info {};
        // lstat, not stat, so a link left at the path would report its own mode and not its
        // target's. The mask drops the file type bits.
        EXPECT_EQ(::lstat(file.c_str(), &info), 0);
        return info.st_mode & 07777;
    }

    fs::path folder_;
};

TEST_F(AtomicFileTest, ANewAndAnOldFileGetTheBytesAndTheirPermissions)
{
    // The umask belongs to the whole process. Fixing it makes the default mode predictable, 0666 &
    // ~022 = 0644, and the old value is put back at the end.
    const mode_t mask = ::umask(022);
    const FileReplacement created = replaceFileAtomically(path("new.txt"), "fresh\n");
    EXPECT_EQ(created.error, 0);
    EXPECT_TRUE(created.temporaryMade);
    EXPECT_EQ(read("new.txt"), "fresh\n");
    EXPECT_EQ(modeOf(path("new.txt")), mode_t(0644)) << "0666 without the umask";

    write("old.txt", "a much longer text that must leave no tail behind\n");
    struct stat before {};
    ASSERT_EQ(::stat(path("old.txt").c_str(), &before), 0);
    // The length is given because a plain C string would stop at the NUL: 3 + 1 + 3 = 7 bytes.
    // Mode 0640 differs from the 0644 that old.txt has under this umask, so it can only come from
    // the argument.
    const FileReplacement replaced = replaceFileAtomically(path("old.txt"), std::string("bin\0ary", 7),
                                                           {mode_t(0640), true, {}});
    EXPECT_EQ(replaced.error, 0);
    EXPECT_EQ(read("old.txt"), std::string("bin\0ary", 7));
    EXPECT_EQ(modeOf(path("old.txt")), mode_t(0640));
    struct stat after {};
    ASSERT_EQ(::stat(path("old.txt").c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file renamed over the old one";
    EXPECT_EQ(entries(), 2u) << "no temporary file left";
    ::umask(mask);
}

TEST_F(AtomicFileTest, ALinkAtThePathIsReplacedNotFollowed)
{
    write("target.txt", "kept\n");
    fs::create_symlink(path("target.txt"), path("link.txt"));
    EXPECT_EQ(replaceFileAtomically(path("link.txt"), "new\n").error, 0);
    EXPECT_FALSE(fs::is_symlink(path("link.txt")));
    EXPECT_EQ(read("link.txt"), "new\n");
    EXPECT_EQ(read("target.txt"), "kept\n");
}

TEST_F(AtomicFileTest, EachFailureSaysWhyAndLeavesNothingBeside)
{
    // No folder to make the new file in: nothing written at all.
    const FileReplacement noFolder = replaceFileAtomically(path("missing/file.txt"), "x");
    EXPECT_FALSE(noFolder.temporaryMade);
    EXPECT_EQ(noFolder.error, ENOENT);
    // 252 characters fit the usual limit of 255 for one name, so this error has to come from a
    // longer temporary name beside the target.
    const FileReplacement longName = replaceFileAtomically(path(std::string(252, 'n')), "x");
    EXPECT_FALSE(longName.temporaryMade);
    EXPECT_EQ(longName.error, ENAMETOOLONG);

    // The rename fails (a folder stands at the path): the folder stays, and
    // the written file is removed again.
    fs::create_directory(path("folder"));
    // Shows that the folder's contents survive too; entries() below doesn't count this file, so 1
    // means the folder alone.
    write("folder/inside.txt", "inside\n");
    const FileReplacement overFolder = replaceFileAtomically(path("folder"), "x");
    EXPECT_TRUE(overFolder.temporaryMade);
    EXPECT_EQ(overFolder.error, EISDIR);
    EXPECT_EQ(read("folder/inside.txt"), "inside\n");
    EXPECT_EQ(entries(), 1u) << "no temporary file left";
}

} // namespace
} // namespace equilo::test

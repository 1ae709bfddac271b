// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a replay replaces only a regular file (or the link to one) or makes
// a new one: a device, a pipe, a socket, a folder or a dangling link at the
// path is refused by what it is and left exactly as it stood.
#include "platform/FileAccess.h"
#include "world/ReplayFile.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace equilo {
namespace {

namespace fs = std::filesystem;

Replay smallReplay()
{
    Replay r;
    r.rulesVersion = "0.2.1";
    r.player = "Вася";
    r.date = "2026-12-15T13:45:00Z";
    r.seed = 7;
    r.match.ticks = 3;
    r.match.elapsedMs = 300;
    r.keys = {{2, 39}};
    return r;
}

std::string readWhole(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ReplaySave : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/equilo-replay-save-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // Nothing but the names given is left in the folder (no part-written file).
    std::size_t entries() const
    {
        return std::size_t(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }
    fs::path folder_;
};

TEST_F(ReplaySave, ANewPathARegularFileAndALinkToOneAreWritten)
{
    const std::string text = writeReplay(smallReplay());
    const fs::path fresh = folder_ / "new.eqr";
    EXPECT_EQ(saveTargetOf(fresh), SaveTarget::New);
    EXPECT_EQ(saveReplayFile(smallReplay(), fresh), "");
    EXPECT_EQ(readWhole(fresh), text);

    const fs::path old = folder_ / "old.eqr";
    std::ofstream(old) << "something else";
    EXPECT_EQ(saveTargetOf(old), SaveTarget::RegularFile);
    EXPECT_EQ(saveReplayFile(smallReplay(), old), "");
    EXPECT_EQ(readWhole(old), text);

    // The link is replaced by the file; what it pointed to stays as it was.
    const fs::path pointed = folder_ / "pointed.eqr";
    std::ofstream(pointed) << "kept";
    const fs::path link = folder_ / "link.eqr";
    fs::create_symlink(pointed, link);
    EXPECT_EQ(saveTargetOf(link), SaveTarget::RegularFile);
    EXPECT_EQ(saveReplayFile(smallReplay(), link), "");
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(readWhole(link), text);
    EXPECT_EQ(readWhole(pointed), "kept");
    EXPECT_EQ(entries(), 4u);
}

TEST_F(ReplaySave, AnythingButARegularFileIsRefusedAndLeftStanding)
{
    struct Case {
        const char *name;
        std::function<void(const fs::path &)> make;
        SaveTarget target;
        fs::file_type standing; // what the path still is afterwards (links not followed)
    };
    const Case cases[] = {
        {"folder", [](const fs::path &p) { fs::create_directory(p); }, SaveTarget::Folder,
         fs::file_type::directory},
        {"fifo", [](const fs::path &p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         SaveTarget::NamedPipe, fs::file_type::fifo},
        {"device-link", [](const fs::path &p) { fs::create_symlink("/dev/null", p); },
         SaveTarget::Device, fs::file_type::symlink},
        {"folder-link", [](const fs::path &p) { fs::create_directory_symlink("/tmp", p); },
         SaveTarget::Folder, fs::file_type::symlink},
        {"dangling", [](const fs::path &p) { fs::create_symlink("nowhere", p); },
         SaveTarget::DanglingLink, fs::file_type::symlink},
        {"loop", [](const fs::path &p) { fs::create_symlink(p.filename(), p); },
         SaveTarget::DanglingLink, fs::file_type::symlink},
        {"socket",
         [](const fs::path &p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(fd, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
             ::close(fd);
         },
         SaveTarget::Socket, fs::file_type::socket},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder_ / c.name;
        c.make(path);
        EXPECT_EQ(saveTargetOf(path), c.target);
        EXPECT_FALSE(saveTargetAccepted(c.target));
        const std::string problem = saveReplayFile(smallReplay(), path);
        EXPECT_EQ(problem, saveTargetRefusal(c.target));
        EXPECT_FALSE(problem.empty());
        EXPECT_EQ(fs::symlink_status(path).type(), c.standing);
    }
    EXPECT_EQ(entries(), std::size(cases));
}

} // namespace
} // namespace equilo

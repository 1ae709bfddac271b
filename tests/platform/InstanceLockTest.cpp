// SPDX-License-Identifier: GPL-3.0-or-later
// One running copy per account store: the second copy is refused while the
// first runs, and a copy that was killed leaves no lock behind.

#include "platform/InstanceLock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>

namespace equilo {
namespace {

using Outcome = InstanceLock::Outcome;

TEST(InstanceLock, ASecondCopyIsRefusedUntilTheFirstEnds)
{
    const testing::TempFolder temp;
    // The store's folder need not exist yet: it is made, private to the user.
    const auto lockFile = InstanceLock::besideDatabase(temp.path() / "data" / "equilo" /
                                                       "championship.db");
    EXPECT_EQ(lockFile.filename(), "championship.db.lock");
    auto first = std::make_unique<InstanceLock>(lockFile);
    ASSERT_EQ(first->outcome(), Outcome::Acquired) << first->problem();
    struct stat folder {};
    ASSERT_EQ(::stat(lockFile.parent_path().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    const InstanceLock second(lockFile);
    EXPECT_EQ(second.outcome(), Outcome::HeldElsewhere);
    EXPECT_TRUE(second.problem().empty());

    first.reset();
    const InstanceLock third(lockFile);
    EXPECT_EQ(third.outcome(), Outcome::Acquired) << third.problem();
}

TEST(InstanceLock, ACopyKilledWhileHoldingTheLockLeavesNoLock)
{
    const testing::TempFolder temp;
    const auto lockFile = temp.path() / "championship.db.lock";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t copy = ::fork();
    ASSERT_GE(copy, 0);
    if (copy == 0) {
        // The other copy: takes the lock, says so, and waits to be killed.
        ::close(ready[0]);
        const InstanceLock lock(lockFile);
        const char held = lock.outcome() == Outcome::Acquired ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(InstanceLock(lockFile).outcome(), Outcome::HeldElsewhere);

    ASSERT_EQ(::kill(copy, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(copy, &status, 0), copy);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(std::filesystem::exists(lockFile)); // the file stays, its lock does not
    const InstanceLock next(lockFile);
    EXPECT_EQ(next.outcome(), Outcome::Acquired) << next.problem();
}

TEST(InstanceLock, WhatIsNoPlainFileIsNeitherLockedNorWaitedOn)
{
    const testing::TempFolder temp;
    const auto folder = temp.path() / "a-folder.lock";
    std::filesystem::create_directory(folder);
    const auto fifo = temp.path() / "a-fifo.lock";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto link = temp.path() / "a-link.lock";
    std::filesystem::create_symlink(temp.path() / "elsewhere", link);
    // A plain file where the store's folder should be.
    std::ofstream(temp.path() / "a-file") << "x";
    const auto blockedFolder = temp.path() / "a-file" / "championship.db.lock";

    for (const auto &path : {folder, fifo, link, blockedFolder}) {
        const InstanceLock lock(path);
        EXPECT_EQ(lock.outcome(), Outcome::Unavailable) << path;
        EXPECT_FALSE(lock.problem().empty()) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "elsewhere")); // the link was not followed
}

} // namespace
} // namespace equilo

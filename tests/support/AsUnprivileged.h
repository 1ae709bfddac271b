// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a check as a user who has only the rights a folder grants. The
// superuser may write every folder, so under root the check runs in a child
// process that has given up root for the unprivileged "nobody" (the folder
// handed to it is given to that user first, and the folder holding it,
// a test's own temporary folder, is opened for passing through); any other
// user runs it here.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace equilo::testing {

inline void asUnprivileged(const std::filesystem::path &folder, const std::function<void()> &check)
{
    if (::geteuid() != 0) {
        check();
        return;
    }
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0) << folder;
    std::filesystem::permissions(folder.parent_path(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 &&
                             ::setuid(kNobody) == 0 && ::geteuid() == kNobody;
        if (dropped)
            check();
        std::fflush(nullptr);
        ::_exit(!dropped ? 2 : ::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged check did not end normally";
    EXPECT_NE(WEXITSTATUS(status), 2) << "could not give up root";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged check failed (see its output above)";
}

} // namespace equilo::testing

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running copy of the game per account store: the game holds an
// exclusive lock on a file beside the database for as long as it runs. Saves
// merge, so a defeated lock loses no account; it spares the player a second
// window. The lock is the kernel's (flock): it goes with the process however
// the process ends, so a lock file left behind by a crash blocks nothing.
// The file itself is never removed, because removing it would let two copies
// lock two different files of the same name.

#include <filesystem>
#include <string>

namespace equilo {

class InstanceLock {
public:
    enum class Outcome {
        Acquired,      // this copy holds the lock
        HeldElsewhere, // another running copy holds it
        Unavailable,   // no lock could be taken (see problem())
    };

    // Creates the lock file and its missing folders (readable by the user
    // alone) and tries to lock it without waiting.
    explicit InstanceLock(const std::filesystem::path &lockFile);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // The lock file that guards databaseFile: its name with ".lock" added.
    static std::filesystem::path besideDatabase(const std::filesystem::path &databaseFile);

    Outcome outcome() const { return outcome_; }
    // Why the lock is Unavailable; empty otherwise.
    const std::string &problem() const { return problem_; }

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
    std::string problem_;
};

} // namespace equilo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a second copy of the game brings the first one's window to the front:
// the copy holding the instance lock listens on a local socket beside it,
// and a copy that finds the lock held connects there once before it says
// so and exits. The socket lives in the store's private folder; what it
// carries is one fixed word, and the only thing it can do is raise a window.

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace equilo {

class RaiseListener : public QObject {
public:
    // The socket beside the lock file: its name with ".raise" added.
    static std::filesystem::path besideLock(const std::filesystem::path &lockFile);

    // Listens on socketFile, which only the copy holding the lock may use:
    // a socket left there by a copy that crashed is removed first. raise is
    // called on the user-interface thread for every request.
    RaiseListener(const std::filesystem::path &socketFile, std::function<void()> raise);
    ~RaiseListener() override;

    bool listening() const;

private:
    struct Connection;
    void takeConnections();
    void readFrom(Connection &connection);
    void drop(Connection &connection);

    std::filesystem::path socketFile_;
    int listenFd_ = -1;
    std::function<void()> raise_;
    std::vector<std::unique_ptr<Connection>> connections_;
};

// Asks the copy listening on socketFile to raise its window; waits at most
// timeoutMs. False when nobody listens or answers.
bool askToRaise(const std::filesystem::path &socketFile, int timeoutMs = 1000);

} // namespace equilo

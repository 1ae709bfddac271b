// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RaiseChannel.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Plain Unix sockets watched by the event loop: the game needs no network
// library for one word between two copies of itself on one machine.

namespace equilo {

namespace {

constexpr char kRaiseRequest[] = "raise\n";
constexpr std::size_t kRequestLength = sizeof kRaiseRequest - 1;
// More than this many copies asking at once are turned away.
constexpr std::size_t kMostConnections = 16;

// False when the path does not fit in a socket address.
bool addressOf(const std::filesystem::path &socketFile, sockaddr_un &address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    const std::string name = socketFile.string();
    if (name.empty() || name.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.data(), name.size());
    return true;
}

// Waits until fd is ready for events or the deadline passes.
bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, int(std::max<long long>(left, 0)));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

struct RaiseListener::Connection {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::string received;
};

std::filesystem::path RaiseListener::besideLock(const std::filesystem::path &lockFile)
{
    std::filesystem::path socketFile = lockFile;
    socketFile += ".raise";
    return socketFile;
}

RaiseListener::RaiseListener(const std::filesystem::path &socketFile, std::function<void()> raise)
    : raise_(std::move(raise))
{
    sockaddr_un address;
    if (!addressOf(socketFile, address))
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    // Only the copy holding the lock gets here: a file left at the path is
    // a crashed copy's socket.
    ::unlink(address.sun_path);
    // Nobody can connect before listen(), by when only the user may.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    socketFile_ = socketFile;
    listenFd_ = fd;
    auto *notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &RaiseListener::takeConnections);
}

RaiseListener::~RaiseListener()
{
    while (!connections_.empty())
        drop(*connections_.back());
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        std::error_code ignored;
        std::filesystem::remove(socketFile_, ignored);
    }
}

bool RaiseListener::listening() const { return listenFd_ >= 0; }

void RaiseListener::takeConnections()
{
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (connections_.size() >= kMostConnections) {
            ::close(fd);
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->notifier = std::make_unique<QSocketNotifier>(qintptr(fd), QSocketNotifier::Read);
        Connection *taken = connection.get();
        connect(taken->notifier.get(), &QSocketNotifier::activated, this,
                [this, taken] { readFrom(*taken); });
        connections_.push_back(std::move(connection));
    }
}

void RaiseListener::readFrom(Connection &connection)
{
    // Whatever arrives, at most one raise per connection, and only for the
    // one line the other copy sends; the connection ends after its first
    // line, at its end, or once more than that line has come without one.
    char bytes[64];
    const ssize_t got = ::read(connection.fd, bytes, sizeof bytes);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got <= 0) {
        drop(connection);
        return;
    }
    connection.received.append(bytes, std::size_t(got));
    const std::size_t end = connection.received.find('\n');
    if (end == std::string::npos && connection.received.size() <= kRequestLength)
        return;
    const bool asked = end == kRequestLength - 1 &&
                       connection.received.compare(0, kRequestLength, kRaiseRequest) == 0;
    drop(connection);
    if (asked && raise_)
        raise_();
}

void RaiseListener::drop(Connection &connection)
{
    connection.notifier.reset();
    ::close(connection.fd);
    const auto at = std::find_if(connections_.begin(), connections_.end(),
                                 [&connection](const auto &c) { return c.get() == &connection; });
    if (at != connections_.end())
        connections_.erase(at);
}

bool askToRaise(const std::filesystem::path &socketFile, int timeoutMs)
{
    sockaddr_un address;
    if (!addressOf(socketFile, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A full queue of connections is tried again until the deadline.
    bool connected = false;
    for (;;) {
        connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        if (connected || (errno != EAGAIN && errno != EINTR) ||
            std::chrono::steady_clock::now() >= deadline)
            break;
        ::usleep(5000);
    }
    std::size_t sent = 0;
    while (connected && sent < kRequestLength) {
        const ssize_t n = ::send(fd, kRaiseRequest + sent, kRequestLength - sent, MSG_NOSIGNAL);
        if (n > 0)
            sent += std::size_t(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
        else if (!waitFor(fd, POLLOUT, deadline))
            break;
    }
    // What was sent stays readable by the other copy after the close.
    ::close(fd);
    return sent == kRequestLength;
}

} // namespace equilo

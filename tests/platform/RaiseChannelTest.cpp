// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RaiseChannel.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace equilo {
namespace {

// Runs a raise request from one end of a local socket to the other within a single process. The
// fixture derives the socket path from a lock name in a fresh temporary folder. Tests put a
// RaiseListener on that path, then call askToRaise or write raw bytes through a QLocalSocket. The
// listener's callback just counts, and the count is checked after processEventsUntil has turned
// the event loop. That loop needs the application object, so it is made on first use, before any
// listener, and is never deleted.
QCoreApplication &application()
{
    // QCoreApplication keeps referring to argc and argv for its whole life, so they are static
    // too.
    static int argc = 1;
    static char name[] = "raise_channel_tests";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = new QCoreApplication(argc, argv);
    return *app;
}

// Runs the event loop until done() or two seconds have passed.
template <typename Done>
void processEventsUntil(Done done)
{
    // The condition is tested before the clock, so one that already holds returns at once. Running
    // out of time is not reported; callers check the result themselves.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 2000)
        application().processEvents(QEventLoop::AllEvents, 20);
}

// A socket file nobody listens on, as a copy that crashed leaves it.
bool leaveDeadSocket(const std::filesystem::path &file)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed buffer and the limit of one byte less than its size keep the path terminated. A
    // longer path would be cut short, and is_socket on the full path would then be false.
    std::strncpy(address.sun_path, file.c_str(), sizeof address.sun_path - 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    // Closing the descriptor does not unlink the name, so the file stays with no process behind
    // it.
    return bound && std::filesystem::is_socket(file);
}

class RaiseChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        socketFile = RaiseListener::besideLock(folder / "championship.db.lock");
    }

    const testing::TempFolder temp{"equilo-raise"};
    // Declared after temp, because members are initialised in declaration order and this one calls
    // into temp.
    const std::filesystem::path &folder = temp.path();
    std::filesystem::path socketFile;
};

TEST_F(RaiseChannelTest, TheSocketLiesBesideTheLock)
{
    EXPECT_EQ(socketFile, folder / "championship.db.lock.raise");
}

TEST_F(RaiseChannelTest, ASecondCopyRaisesTheFirstOnceForEachRequest)
{
    struct Case {
        const char *name;
        bool staleFileFirst; // a crashed copy left its socket file behind
    };
    // Each round's listener is destroyed before the next round starts. The stale round needs the
    // path free, since bind fails on a name that exists.
    for (const Case &c : {Case{"fresh folder", false}, Case{"stale socket file", true}}) {
        SCOPED_TRACE(c.name);
        if (c.staleFileFirst) {
            ASSERT_TRUE(leaveDeadSocket(socketFile));
        }
        int raised = 0;
        RaiseListener listener(socketFile, [&raised] { ++raised; });
        ASSERT_TRUE(listener.listening());
        EXPECT_TRUE(askToRaise(socketFile));
        // Listener and asker share this thread, so the callback is awaited through the event loop.
        // The second request below shows that the listener goes on serving after the first.
        processEventsUntil([&] { return raised == 1; });
        EXPECT_EQ(raised, 1);
        EXPECT_TRUE(askToRaise(socketFile));
        processEventsUntil([&] { return raised == 2; });
        EXPECT_EQ(raised, 2);
    }
}

TEST_F(RaiseChannelTest, NobodyListeningIsAnsweredAtOnce)
{
    EXPECT_FALSE(askToRaise(socketFile, 200));
    // Now the path exists but is an ordinary file, which must give the same answer as no file.
    std::ofstream(socketFile) << "not a socket";
    EXPECT_FALSE(askToRaise(socketFile, 200));
}

TEST_F(RaiseChannelTest, AnythingButTheOneWordRaisesNothing)
{
    int raised = 0;
    RaiseListener listener(socketFile, [&raised] { ++raised; });
    ASSERT_TRUE(listener.listening());
    // A wrong word, the right word without its newline, a long run without a newline, and the word
    // twice in one write. Just the last may raise, and once, which gives the total of 1 below.
    for (const QByteArray &message : {QByteArray("hello\n"), QByteArray("raise"), QByteArray(4096, 'r'),
                                      QByteArray("raise\nraise\n")}) {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(socketFile.string()));
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(message);
        ASSERT_TRUE(socket.waitForBytesWritten(1000));
        processEventsUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; });
        socket.abort();
    }
    // A condition that never holds lets the full two seconds pass, so a late extra raise would
    // still be counted.
    processEventsUntil([] { return false; });
    EXPECT_EQ(raised, 1) << "only the line \"raise\" counts, once per connection";
}

} // namespace
} // namespace equilo

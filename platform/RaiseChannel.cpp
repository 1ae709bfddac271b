// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RaiseChannel.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace equilo {

namespace {

constexpr char kRaiseRequest[] = "raise\n";

QString socketName(const std::filesystem::path &socketFile)
{
    return QString::fromStdString(socketFile.string());
}

} // namespace

std::filesystem::path RaiseListener::besideLock(const std::filesystem::path &lockFile)
{
    std::filesystem::path socketFile = lockFile;
    socketFile += ".raise";
    return socketFile;
}

RaiseListener::RaiseListener(const std::filesystem::path &socketFile, std::function<void()> raise)
    : server_(new QLocalServer(this)), raise_(std::move(raise))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketName(socketFile));
    if (server_->listen(socketName(socketFile)))
        connect(server_, &QLocalServer::newConnection, this, &RaiseListener::takeConnections);
}

RaiseListener::~RaiseListener() { server_->close(); }

bool RaiseListener::listening() const { return server_->isListening(); }

void RaiseListener::takeConnections()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Whatever arrives, at most one raise per connection, and only for
        // the one word the other copy sends.
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > qint64(sizeof kRaiseRequest))
                    socket->abort();
                return;
            }
            const QByteArray line = socket->readLine(sizeof kRaiseRequest);
            socket->disconnectFromServer();
            if (line == kRaiseRequest && raise_)
                raise_();
        });
    }
}

bool askToRaise(const std::filesystem::path &socketFile, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketName(socketFile));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRaiseRequest);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return sent;
}

} // namespace equilo

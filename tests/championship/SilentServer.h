// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A club's address where a server seems to be and never says a word.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace equilo::testing {

// A TCP port on the loopback that takes connections (the kernel completes
// them) and never says a word.
class SilentServer {
public:
    SilentServer()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(fd_, 64), 0);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr *>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    std::string conninfo() const
    {
        return "host=127.0.0.1 port=" + std::to_string(port_) +
               " dbname=club user=equilo_club sslmode=disable";
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace equilo::testing

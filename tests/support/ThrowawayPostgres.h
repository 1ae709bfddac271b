// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PostgreSQL 15 cluster of its own for one test program: initdb into a
// temporary folder, a server listening only on a Unix socket in that folder,
// run as `nobody` when the tests run as root. A watchdog process stops the
// server and removes the folder when this object goes away, and also when
// the test program dies in any way (its end of a pipe closes).
//
// With Tls::On the server also listens on a free loopback TCP port and takes
// connections there only over TLS, with a certificate for localhost and
// 127.0.0.1 signed by an authority made for this cluster alone.

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace equilo::testing {

class ThrowawayPostgres {
public:
    enum class Tls { Off, On };

    // Creates and starts the cluster with an empty database "club"; raises
    // std::runtime_error (with the server's log) when it cannot.
    explicit ThrowawayPostgres(Tls tls = Tls::Off);
    ~ThrowawayPostgres();
    ThrowawayPostgres(const ThrowawayPostgres &) = delete;
    ThrowawayPostgres &operator=(const ThrowawayPostgres &) = delete;

    // The superuser's connection string for a database of this cluster.
    std::string adminConninfo(const std::string &database = "club") const;
    // A connection string for another role with its password.
    std::string conninfo(const std::string &role, const std::string &password,
                         const std::string &database = "club") const;
    // The same address with no server behind it.
    std::string deadConninfo() const;

    // Over TLS on the loopback port (Tls::On), the server's certificate
    // checked against rootCertificate and the name host (verify-full),
    // whatever host resolves to.
    std::string tlsConninfo(const std::string &role, const std::string &password,
                            const std::filesystem::path &rootCertificate,
                            const std::string &host = "localhost",
                            const std::string &database = "club") const;
    // The authority that signed the server's certificate, and one that did not.
    std::filesystem::path certificateAuthority() const;
    std::filesystem::path strangerAuthority() const;

    // A standby made with pg_basebackup, streaming from this server through
    // a physical replication slot, listening on a port of its own; the
    // same cluster, so the same roles and passwords.
    void startStandby();
    void stopStandby(); // pg_ctl stop -m fast: its changes so far are kept
    void restartStandby();
    void promoteStandby(); // the standby becomes a primary (after a fail-over)
    // A connection string of both servers that reaches the one that writes.
    std::string failoverConninfo(const std::string &role, const std::string &password,
                                 const std::string &database = "club") const;
    std::string standbyAdminConninfo(const std::string &database = "club") const;

    void createDatabase(const std::string &name);
    // pg_ctl stop -m immediate: the server dies as in a crash.
    void stopImmediately();
    void start();

    const std::filesystem::path &folder() const { return folder_; }
    std::string log() const;

private:
    void run(const std::string &program, const std::vector<std::string> &args) const;
    void makeCertificates();
    void startListening();

    std::filesystem::path folder_;
    bool tls_ = false;
    std::string port_;
    std::string adminPassword_;
    pid_t watchdog_ = -1;
    int watchdogPipe_ = -1;
};

} // namespace equilo::testing

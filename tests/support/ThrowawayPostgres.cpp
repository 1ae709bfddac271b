// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ThrowawayPostgres.h"

#include "championship/PgConnection.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace equilo::testing {

namespace {

const std::filesystem::path kBin = "/usr/lib/postgresql/15/bin";
constexpr const char *kPort = "5432"; // only a socket file in our folder carries it
constexpr const char *kStandbyPort = "5433";

// The unprivileged user the server runs as when we are root.
struct ServerUser {
    uid_t uid;
    gid_t gid;
};

ServerUser serverUser()
{
    if (::geteuid() != 0)
        return {::geteuid(), ::getegid()};
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        throw std::runtime_error("no user nobody to run PostgreSQL as");
    return {nobody->pw_uid, nobody->pw_gid};
}

// Runs a program as the server's user, its output appended to log; true when
// it exited with 0.
bool runAs(const ServerUser &user, const std::string &program, const std::vector<std::string> &args,
           const std::filesystem::path &log)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0))
            ::_exit(126);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        std::vector<char *> argv;
        std::string path = (kBin / program).string();
        argv.push_back(path.data());
        std::vector<std::string> copies = args;
        for (std::string &a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string randomPassword()
{
    std::ifstream urandom("/dev/urandom", std::ios::binary);
    std::string out;
    for (int i = 0; i < 16; ++i)
        out += "0123456789abcdef"[static_cast<unsigned char>(urandom.get()) % 16];
    return out;
}

} // namespace

ThrowawayPostgres::ThrowawayPostgres()
{
    // The watchdog removes it, so no TempFolder owns it.
    folder_ = makeTempFolder("equilo-pg");
    const ServerUser user = serverUser();
    if (::chown(folder_.c_str(), user.uid, user.gid) != 0)
        throw std::runtime_error("cannot hand the PostgreSQL folder to its user");
    std::filesystem::create_directory(folder_ / "socket");
    if (::chown((folder_ / "socket").c_str(), user.uid, user.gid) != 0)
        throw std::runtime_error("cannot hand the socket folder to its user");

    // The watchdog outlives us only as long as it takes to clean up.
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("cannot create the watchdog's pipe");
    watchdog_ = ::fork();
    if (watchdog_ == 0) {
        ::close(fds[1]);
        std::signal(SIGINT, SIG_IGN);
        std::signal(SIGTERM, SIG_IGN);
        std::signal(SIGHUP, SIG_IGN);
        char byte;
        for (;;) {
            const ssize_t n = ::read(fds[0], &byte, 1);
            if (n == 0 || (n < 0 && errno != EINTR))
                break;
        }
        for (const char *data : {"data", "standby"})
            if (std::filesystem::exists(folder_ / data))
                runAs(user, "pg_ctl", {"stop", "-D", (folder_ / data).string(), "-m", "immediate", "-w"},
                      folder_ / "stop.log");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        ::_exit(0);
    }
    ::close(fds[0]);
    watchdogPipe_ = fds[1];
    // No program we start may hold the pipe open, or the watchdog would wait
    // for it.
    ::fcntl(watchdogPipe_, F_SETFD, FD_CLOEXEC);

    adminPassword_ = randomPassword();
    {
        std::ofstream pw(folder_ / "admin-password");
        pw << adminPassword_ << '\n';
    }
    if (::chown((folder_ / "admin-password").c_str(), user.uid, user.gid) != 0)
        throw std::runtime_error("cannot hand the password file to its user");
    run("initdb",
        {"-D", (folder_ / "data").string(), "-U", "equilo_admin", "--auth=scram-sha-256",
         "--pwfile=" + (folder_ / "admin-password").string(), "-E", "UTF8", "--locale=C.UTF-8", "-N"});
    start();
    createDatabase("club");
}

ThrowawayPostgres::~ThrowawayPostgres()
{
    if (watchdogPipe_ >= 0)
        ::close(watchdogPipe_);
    if (watchdog_ > 0) {
        int status;
        while (::waitpid(watchdog_, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

void ThrowawayPostgres::run(const std::string &program, const std::vector<std::string> &args) const
{
    if (!runAs(serverUser(), program, args, folder_ / "tools.log"))
        throw std::runtime_error(program + " failed:\n" + log());
}

void ThrowawayPostgres::start()
{
    // fsync is off: the tests kill the server, never the machine.
    run("pg_ctl",
        {"start", "-D", (folder_ / "data").string(), "-l", (folder_ / "server.log").string(), "-w", "-o",
         "-c listen_addresses='' -k " + (folder_ / "socket").string() + " -p " + kPort +
             " -c fsync=off -c max_connections=120"});
}

void ThrowawayPostgres::startStandby()
{
    // -R writes the standby's primary_conninfo (with the password) and
    // primary_slot_name; -C -S makes the slot on this server.
    run("pg_basebackup", {"-d", adminConninfo("postgres"), "-D", (folder_ / "standby").string(), "-R",
                          "-C", "-S", "equilo_standby", "-X", "stream", "-c", "fast"});
    restartStandby();
}

void ThrowawayPostgres::restartStandby()
{
    run("pg_ctl", {"start", "-D", (folder_ / "standby").string(), "-l",
                   (folder_ / "standby.log").string(), "-w", "-o",
                   "-c listen_addresses='' -k " + (folder_ / "socket").string() + " -p " + kStandbyPort +
                       " -c fsync=off -c max_connections=120"});
}

void ThrowawayPostgres::stopStandby()
{
    run("pg_ctl", {"stop", "-D", (folder_ / "standby").string(), "-m", "fast", "-w"});
}

void ThrowawayPostgres::promoteStandby()
{
    run("pg_ctl", {"promote", "-D", (folder_ / "standby").string(), "-w"});
}

std::string ThrowawayPostgres::failoverConninfo(const std::string &role, const std::string &password,
                                                const std::string &database) const
{
    const std::string socket = (folder_ / "socket").string();
    return "host=" + socket + "," + socket + " port=" + kPort + "," + kStandbyPort +
           " dbname=" + database + " user=" + role + " password=" + password +
           " target_session_attrs=read-write";
}

std::string ThrowawayPostgres::standbyAdminConninfo(const std::string &database) const
{
    return "host=" + (folder_ / "socket").string() + " port=" + kStandbyPort + " dbname=" + database +
           " user=equilo_admin password=" + adminPassword_;
}

void ThrowawayPostgres::stopImmediately()
{
    run("pg_ctl", {"stop", "-D", (folder_ / "data").string(), "-m", "immediate", "-w"});
}

std::string ThrowawayPostgres::conninfo(const std::string &role, const std::string &password,
                                        const std::string &database) const
{
    return "host=" + (folder_ / "socket").string() + " port=" + kPort + " dbname=" + database +
           " user=" + role + " password=" + password;
}

std::string ThrowawayPostgres::adminConninfo(const std::string &database) const
{
    return conninfo("equilo_admin", adminPassword_, database);
}

std::string ThrowawayPostgres::deadConninfo() const
{
    return "host=" + folder_.string() + " port=5999 dbname=club user=nobody connect_timeout=2";
}

void ThrowawayPostgres::createDatabase(const std::string &name)
{
    PgConnection db(adminConninfo("postgres"));
    if (!db.ok())
        throw std::runtime_error("cannot connect to the new cluster: " + db.errorMessage() + log());
    // A database name cannot be a parameter; ours are constants of the tests.
    db.exec(("CREATE DATABASE \"" + name + "\"").c_str());
}

std::string ThrowawayPostgres::log() const
{
    std::stringstream text;
    for (const char *name : {"tools.log", "server.log", "standby.log"}) {
        std::ifstream in(folder_ / name);
        text << in.rdbuf();
    }
    return text.str();
}

} // namespace equilo::testing

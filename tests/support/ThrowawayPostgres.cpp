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
#include <netinet/in.h>
#include <pwd.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace equilo::testing {

namespace {

// Runs a private PostgreSQL cluster through its command-line tools and builds the connection
// strings that reach it. The constructor makes the folder, forks the watchdog, and only then runs
// initdb, makes certificates if asked, starts the server and creates the first database. External
// programs go through runAs(), which gives up root and appends their output to a log; run() turns
// a failure into an exception carrying that log. The folder, the port and the administrator's
// password are the state the methods share. The watchdog waits on a pipe, and the closing of its
// write end sets off the clean-up.
const std::filesystem::path kBin = "/usr/lib/postgresql/15/bin";
// Only a socket file in our folder carries it, unless the server also
// listens on TCP (Tls::On), on a free port instead.
constexpr const char *kPort = "5432";
// Both servers put their sockets in the same folder, and a socket's file name contains the port,
// so the standby needs a number of its own.
constexpr const char *kStandbyPort = "5433";

// The unprivileged user the server runs as when we are root.
struct ServerUser {
    uid_t uid;
    gid_t gid;
};

ServerUser serverUser()
{
    // Without root the answer is our own ids, so the chown calls elsewhere change nothing.
    if (::geteuid() != 0)
        return {::geteuid(), ::getegid()};
    // PostgreSQL refuses to run as root, so root has to hand over to another account.
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        throw std::runtime_error("no user nobody to run PostgreSQL as");
    return {nobody->pw_uid, nobody->pw_gid};
}

// Runs a program (a path, or a name looked up in PATH) as the server's user,
// its output appended to log; true when it exited with 0.
bool runAs(const ServerUser &user, const std::string &program, const std::vector<std::string> &args,
           const std::filesystem::path &log)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The order matters: groups, then gid, then uid, because giving up the uid also gives up
        // the right to change the other two. If a step fails the child leaves with 126, so the
        // program never runs as root.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0))
            ::_exit(126);
        // Opened after the change of user, so the log belongs to that user and later runs can
        // append to it despite mode 0600.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        std::vector<char *> argv;
        std::string path = program;
        argv.push_back(path.data());
        // execvp wants writable strings and a closing null pointer. The copies are complete before
        // their addresses are taken, so no pointer goes stale. execvp returns only on failure, and
        // the child then leaves with 127.
        std::vector<std::string> copies = args;
        for (std::string &a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(path.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait; without the retry the child's status would be lost.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A program killed by a signal counts as failed, as do the child's own codes 126 and 127.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string randomPassword()
{
    std::ifstream urandom("/dev/urandom", std::ios::binary);
    std::string out;
    // 256 is a multiple of 16, so the remainder favours no digit: byte 171 gives 11, the digit b.
    // Hex digits need no quoting in a connection string.
    for (int i = 0; i < 16; ++i)
        out += "0123456789abcdef"[static_cast<unsigned char>(urandom.get()) % 16];
    return out;
}

// A loopback TCP port nothing listens on just now. Another process may take
// it before the server does; startListening() then tries another.
std::string freeLoopbackPort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0)
        throw std::runtime_error("cannot open a socket to find a free port");
    // The port stays 0 here, which asks the kernel to choose a free one at bind; getsockname then
    // writes the chosen port back into the same structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool found = ::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length) == 0;
    ::close(probe);
    if (!found)
        throw std::runtime_error("cannot find a free loopback port");
    return std::to_string(ntohs(address.sin_port));
}

} // namespace

ThrowawayPostgres::ThrowawayPostgres(Tls tls) : tls_(tls == Tls::On), port_(kPort)
{
    // The watchdog removes it, so no TempFolder owns it.
    folder_ = makeTempFolder("equilo-pg");
    const ServerUser user = serverUser();
    // mkdtemp makes the folder with mode 0700, so a server running as another user could not even
    // enter it without this.
    if (::chown(folder_.c_str(), user.uid, user.gid) != 0)
        throw std::runtime_error("cannot hand the PostgreSQL folder to its user");
    std::filesystem::create_directory(folder_ / "socket");
    if (::chown((folder_ / "socket").c_str(), user.uid, user.gid) != 0)
        throw std::runtime_error("cannot hand the socket folder to its user");

    // The watchdog outlives us only as long as it takes to clean up.
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("cannot create the watchdog's pipe");
    // Forked before any server exists, so whatever is started later already has its clean-up
    // waiting. An exception further down skips the destructor; the pipe then closes when the test
    // program ends.
    watchdog_ = ::fork();
    if (watchdog_ == 0) {
        ::close(fds[1]);
        // Ctrl-C and a terminal's hang-up reach the whole process group; the watchdog must outlive
        // them to clean up after the test program.
        std::signal(SIGINT, SIG_IGN);
        std::signal(SIGTERM, SIG_IGN);
        std::signal(SIGHUP, SIG_IGN);
        char byte;
        for (;;) {
            // Nothing is ever written to the pipe: read returns 0 once the write end is closed. An
            // interrupted read is tried again, and other errors lead to the clean-up too.
            const ssize_t n = ::read(fds[0], &byte, 1);
            if (n == 0 || (n < 0 && errno != EINTR))
                break;
        }
        // The result is ignored because a server may already be down, for instance after
        // stopImmediately(). -w waits for the stop, so the folder is not removed under a running
        // server.
        for (const char *data : {"data", "standby"})
            if (std::filesystem::exists(folder_ / data))
                runAs(user, (kBin / "pg_ctl").string(),
                      {"stop", "-D", (folder_ / data).string(), "-m", "immediate", "-w"},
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
        // The block closes the stream, so the password is on file before initdb reads it.
        std::ofstream pw(folder_ / "admin-password");
        pw << adminPassword_ << '\n';
    }
    if (::chown((folder_ / "admin-password").c_str(), user.uid, user.gid) != 0)
        throw std::runtime_error("cannot hand the password file to its user");
    // The scram setting covers socket connections too, so even local ones need a password. The
    // fixed locale keeps sorting the same on every machine, and -N skips the wait for the disk.
    run("initdb",
        {"-D", (folder_ / "data").string(), "-U", "equilo_admin", "--auth=scram-sha-256",
         "--pwfile=" + (folder_ / "admin-password").string(), "-E", "UTF8", "--locale=C.UTF-8", "-N"});
    // After initdb, because pg_hba.conf must exist to be rewritten, and before the start, which
    // reads that file and the certificates.
    if (tls_)
        makeCertificates();
    startListening();
    createDatabase("club");
}

ThrowawayPostgres::~ThrowawayPostgres()
{
    // Must come before the wait: the watchdog sits in read until this end closes, so waiting first
    // would hang. Once the wait is over the watchdog has finished its clean-up.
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
    if (!runAs(serverUser(), (kBin / program).string(), args, folder_ / "tools.log"))
        throw std::runtime_error(program + " failed:\n" + log());
}

void ThrowawayPostgres::makeCertificates()
{
    const std::filesystem::path dir = folder_ / "tls";
    std::filesystem::create_directory(dir);
    const ServerUser user = serverUser();
    if (::chown(dir.c_str(), user.uid, user.gid) != 0)
        throw std::runtime_error("cannot hand the certificates' folder to its user");
    // Running as the server's user makes the key files belong to the account that has to read
    // them.
    const auto openssl = [&](const std::vector<std::string> &args) {
        if (!runAs(user, "openssl", args, folder_ / "tools.log"))
            throw std::runtime_error("openssl failed:\n" + log());
    };
    // Elliptic-curve keys: made in milliseconds.
    const auto authority = [&](const std::string &name, const std::string &commonName) {
        openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                 "-keyout", (dir / (name + ".key")).string(), "-out", (dir / (name + ".crt")).string(),
                 "-days", "2", "-subj", "/CN=" + commonName, "-addext",
                 "basicConstraints=critical,CA:TRUE", "-addext",
                 "keyUsage=critical,keyCertSign,cRLSign"});
    };
    authority("ca", "Equilo test club authority");
    // Signs nothing, so a client that trusts only this authority must reject the server's
    // certificate.
    authority("stranger-ca", "Equilo test stranger authority");
    openssl({"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-keyout", (dir / "server.key").string(), "-out", (dir / "server.csr").string(), "-subj",
             "/CN=localhost"});
    {
        // verify-full compares the client's host with these names. The block closes the file
        // before openssl reads it.
        std::ofstream extensions(dir / "server.ext");
        extensions << "subjectAltName=DNS:localhost,IP:127.0.0.1\n";
    }
    openssl({"x509", "-req", "-in", (dir / "server.csr").string(), "-CA", (dir / "ca.crt").string(),
             "-CAkey", (dir / "ca.key").string(), "-CAcreateserial", "-days", "2", "-extfile",
             (dir / "server.ext").string(), "-out", (dir / "server.crt").string()});
    // The server refuses a key others may read.
    ::chmod((dir / "server.key").c_str(), S_IRUSR | S_IWUSR);

    // Loopback TCP only over TLS; the first matching line wins.
    const std::filesystem::path hba = folder_ / "data" / "pg_hba.conf";
    // The old rules are read into memory first because opening the file for writing empties it.
    // Rewriting it in place keeps its owner.
    std::stringstream rest;
    rest << std::ifstream(hba).rdbuf();
    std::ofstream(hba, std::ios::trunc) << "hostssl all all 127.0.0.1/32 scram-sha-256\n"
                                           "hostnossl all all 127.0.0.1/32 reject\n"
                                        << rest.str();
}

void ThrowawayPostgres::startListening()
{
    if (!tls_) {
        start();
        return;
    }
    // A port may be taken between the probe and the start, so attempts 1 and 2 go round again with
    // a new port and a failure of attempt 3 is passed on. Other causes of failure are retried as
    // well, since start() does not tell them apart.
    for (int attempt = 1;; ++attempt) {
        port_ = freeLoopbackPort();
        try {
            start();
            return;
        } catch (const std::runtime_error &) {
            if (attempt == 3)
                throw;
        }
    }
}

// Also brings the server back after stopImmediately(), on the same port_, so connection strings
// handed out earlier still fit.
void ThrowawayPostgres::start()
{
    // fsync is off: the tests kill the server, never the machine.
    std::string options = "-k " + (folder_ / "socket").string() + " -p " + port_ +
                          " -c fsync=off -c max_connections=120";
    if (tls_) {
        const std::filesystem::path dir = folder_ / "tls";
        options += " -c listen_addresses=127.0.0.1 -c ssl=on -c ssl_cert_file=" +
                   (dir / "server.crt").string() + " -c ssl_key_file=" + (dir / "server.key").string();
    } else {
        // pg_ctl passes the options through a shell, so the quotes are needed to deliver an empty
        // value, which turns TCP off.
        options += " -c listen_addresses=''";
    }
    run("pg_ctl", {"start", "-D", (folder_ / "data").string(), "-l", (folder_ / "server.log").string(),
                   "-w", "-o", options});
}

// Works once per cluster: a second call would find the slot and the standby's folder already there
// and fail. Later starts go through restartStandby().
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
    // A standby needs max_connections no lower than its primary's, so the 120 here goes with the
    // 120 in start().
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
    // libpq pairs the two lists by position, so the folder is named twice, once for each port.
    // read-write turns down a server still in recovery, so the primary is chosen first and the
    // standby only after its promotion.
    const std::string socket = (folder_ / "socket").string();
    return "host=" + socket + "," + socket + " port=" + port_ + "," + kStandbyPort +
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
    // No checkpoint is made, so the next start() recovers from the write-ahead log.
    run("pg_ctl", {"stop", "-D", (folder_ / "data").string(), "-m", "immediate", "-w"});
}

std::string ThrowawayPostgres::conninfo(const std::string &role, const std::string &password,
                                        const std::string &database) const
{
    // A host beginning with a slash is taken by libpq as the folder of the socket, not as a name
    // to resolve.
    return "host=" + (folder_ / "socket").string() + " port=" + port_ + " dbname=" + database +
           " user=" + role + " password=" + password;
}

// Only fits a cluster made with Tls::On; otherwise nothing listens on TCP at port_.
std::string ThrowawayPostgres::tlsConninfo(const std::string &role, const std::string &password,
                                           const std::filesystem::path &rootCertificate,
                                           const std::string &host, const std::string &database) const
{
    // hostaddr: the address reached; host: the name the certificate must bear.
    return "host=" + host + " hostaddr=127.0.0.1 port=" + port_ +
           " sslmode=verify-full sslrootcert=" + rootCertificate.string() +
           " connect_timeout=5 dbname=" + database + " user=" + role + " password=" + password;
}

std::filesystem::path ThrowawayPostgres::certificateAuthority() const
{
    return folder_ / "tls" / "ca.crt";
}

std::filesystem::path ThrowawayPostgres::strangerAuthority() const
{
    return folder_ / "tls" / "stranger-ca.crt";
}

std::string ThrowawayPostgres::adminConninfo(const std::string &database) const
{
    return conninfo("equilo_admin", adminPassword_, database);
}

std::string ThrowawayPostgres::deadConninfo() const
{
    // Names the cluster's folder, not its socket subfolder, so there is no socket file to connect
    // to.
    return "host=" + folder_.string() + " port=5999 dbname=club user=nobody connect_timeout=2";
}

void ThrowawayPostgres::createDatabase(const std::string &name)
{
    // CREATE DATABASE needs a connection to a database that already exists; initdb makes
    // "postgres".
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

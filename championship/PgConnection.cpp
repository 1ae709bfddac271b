// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/PgConnection.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace equilo {

// Runs SQL over one libpq connection and turns the answers into C++ values. query() returns a
// PgRows that owns its PGresult, while a failed call goes to raise(), which frees the result and
// throws PgError. A failed connection does not throw in the constructor, so ok() has to be asked
// first.
std::string PgRows::text(int row, int column) const
{
    return std::string(libPq().PQgetvalue(result_.get(), row, column),
                       std::size_t(libPq().PQgetlength(result_.get(), row, column)));
}

// A NULL or a text that does not begin with a number reads as 0; isNull() tells a NULL from a real
// zero.
long long PgRows::number(int row, int column) const
{
    return std::strtoll(libPq().PQgetvalue(result_.get(), row, column), nullptr, 10);
}

std::string PgRows::bytes(int row, int column) const
{
    std::size_t length = 0;
    unsigned char *raw = libPq().PQunescapeBytea(
        reinterpret_cast<const unsigned char *>(libPq().PQgetvalue(result_.get(), row, column)),
        &length);
    if (!raw)
        throw PgError("", "bytea value cannot be decoded", false);
    std::string out(reinterpret_cast<const char *>(raw), length);
    // The buffer belongs to libpq and must go back through PQfreemem, after its bytes have been
    // copied.
    libPq().PQfreemem(raw);
    return out;
}

PgConnection::PgConnection(const std::string &conninfo, PgTimeouts timeouts) : timeouts_(timeouts)
{
    // The application name shows our sessions in pg_stat_activity; the
    // conninfo may set its own, which then wins (expand_dbname). A server
    // that lets no connection in is given up after connect_timeout; the
    // keepalives (after 10 s of silence, every 3 s, 3 times) and
    // tcp_user_timeout (10 s for unacknowledged data) notice a connection
    // whose packets are dropped long before the system's own minutes.
    const std::string connectSeconds = std::to_string(timeouts.connectSeconds);
    const char *keys[] = {"application_name",
                          "connect_timeout",
                          "keepalives",
                          "keepalives_idle",
                          "keepalives_interval",
                          "keepalives_count",
                          "tcp_user_timeout",
                          "dbname",
                          nullptr};
    const char *values[] = {"equilo", connectSeconds.c_str(), "1",    "10", "3", "3",
                            "10000",  conninfo.c_str(),       nullptr};
    // Without libpq there is no connection, as without a server.
    conn_ = loadLibPq() ? libPq().PQconnectdbParams(keys, values, 1) : nullptr;
    // Sending never blocks: a long replay waits in libpq's buffer while
    // query() watches the deadline.
    if (ok())
        libPq().PQsetnonblocking(conn_, 1);
}

PgConnection::~PgConnection()
{
    if (conn_)
        libPq().PQfinish(conn_);
}

bool PgConnection::ok() const { return conn_ && libPq().PQstatus(conn_) == CONNECTION_OK; }

std::string PgConnection::errorMessage() const
{
    // Asked before any use of libPq(), because without the library there is no function to fetch a
    // message with.
    if (!loadLibPq())
        return "libpq.so.5 cannot be loaded";
    return conn_ ? libPq().PQerrorMessage(conn_) : "out of memory";
}

// PQexec accepts several statements in one text and returns the result of the last one run; a
// failing statement ends the script.
void PgConnection::runScript(const std::string &sql)
{
    PGresult *result = libPq().PQexec(conn_, sql.c_str());
    const ExecStatusType status = result ? libPq().PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        libPq().PQclear(result);
        return;
    }
    raise(result);
}

void PgConnection::raise(PGresult *result)
{
    const char *state = result ? libPq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string sqlState = state ? state : "";
    std::string message = result && *libPq().PQresultErrorMessage(result)
                              ? libPq().PQresultErrorMessage(result)
                              : errorMessage();
    libPq().PQclear(result);
    // A broken socket, a connection error class (08) or the server shutting
    // down (57P01..57P03) all mean this connection is gone.
    const bool lost = !conn_ || libPq().PQstatus(conn_) != CONNECTION_OK || sqlState.empty() ||
                      sqlState.starts_with("08") || sqlState.starts_with("57P");
    throw PgError(std::move(sqlState), message, lost);
}

bool PgConnection::awaitSocket(bool forWriting, std::chrono::steady_clock::time_point deadline)
{
    pollfd watched{libPq().PQsocket(conn_), short(POLLIN | (forWriting ? POLLOUT : 0)), 0};
    if (watched.fd < 0)
        return true; // broken: libpq says so at its next call
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        const int ready = ::poll(&watched, 1, int(std::min<long long>(left.count(), 1 << 30)));
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return true;
    }
}

void PgConnection::giveUp()
{
    const std::string message = "no answer from the server within " +
                                std::to_string(timeouts_.request.count()) + " ms";
    // Closing the socket is the only sure way to stop waiting; the server
    // ends the statement (and rolls back its transaction) when it sees it.
    libPq().PQfinish(conn_);
    conn_ = nullptr;
    throw PgError("", message, true, true);
}

PgRows PgConnection::query(const char *sql, const std::vector<PgParam> &params)
{
    if (!ok())
        throw PgError("", "not connected", true);
    std::vector<const char *> values;
    std::vector<int> lengths, formats;
    for (const PgParam &p : params) {
        values.push_back(p.value ? p.value->data() : nullptr);
        lengths.push_back(p.value ? int(p.value->size()) : 0);
        formats.push_back(p.binary ? 1 : 0);
    }
    const auto deadline = std::chrono::steady_clock::now() + timeouts_.request;
    if (!libPq().PQsendQueryParams(conn_, sql, int(params.size()), nullptr, values.data(),
                                   lengths.data(), formats.data(), 0))
        raise(nullptr);
    // Out to the server, then its whole answer in, each within the deadline.
    for (int flushing; (flushing = libPq().PQflush(conn_)) != 0;) {
        if (flushing < 0)
            raise(nullptr);
        if (!awaitSocket(true, deadline))
            giveUp();
        if (!libPq().PQconsumeInput(conn_))
            raise(nullptr);
    }
    // One statement, one result; a failure after it wins. PQgetResult
    // would block while libpq still waits for bytes, so it is asked only
    // once they are in.
    PGresult *result = nullptr;
    for (;;) {
        while (libPq().PQisBusy(conn_)) {
            if (!awaitSocket(false, deadline)) {
                if (result)
                    libPq().PQclear(result);
                giveUp();
            }
            if (!libPq().PQconsumeInput(conn_))
                break; // the connection broke: PQgetResult says how
        }
        PGresult *next = libPq().PQgetResult(conn_);
        if (!next)
            break;
        if (!result || libPq().PQresultStatus(next) == PGRES_FATAL_ERROR) {
            if (result)
                libPq().PQclear(result);
            result = next;
        } else {
            libPq().PQclear(next);
        }
    }
    const ExecStatusType status = result ? libPq().PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return PgRows(result);
    raise(result);
}

} // namespace equilo

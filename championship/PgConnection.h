// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One libpq connection and its queries. Every value reaches the server as a
// bound parameter; a query's text is always a constant of ours.

#include "championship/LibPq.h"

#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace equilo {

// A failed query: its SQLSTATE (empty when the connection broke before the
// server answered) and the server's message, for logs and administrators.
class PgError : public std::runtime_error {
public:
    PgError(std::string sqlState, const std::string &message, bool connectionLost, bool timedOut = false)
        : std::runtime_error(message), sqlState_(std::move(sqlState)), connectionLost_(connectionLost),
          timedOut_(timedOut)
    {
    }
    // No answer within the request's time: the connection was given up.
    bool timedOut() const { return timedOut_; }
    const std::string &sqlState() const { return sqlState_; }
    bool connectionLost() const { return connectionLost_; }
    // A serialization failure or a deadlock: the same transaction may succeed
    // when run again.
    bool retryable() const { return sqlState_ == "40001" || sqlState_ == "40P01"; }

private:
    std::string sqlState_;
    bool connectionLost_;
    bool timedOut_;
};

// How long a club's server may take: to let a connection in (libpq's
// connect_timeout, for each address) and to answer one request. TCP
// keepalives and TCP_USER_TIMEOUT end a connection whose packets vanish.
struct PgTimeouts {
    int connectSeconds = 5;
    std::chrono::milliseconds request{10000};
};

// A parameter: text, or bytes sent in binary form (bytea); nullopt is NULL.
struct PgParam {
    std::optional<std::string> value;
    bool binary = false;

    static PgParam text(std::string_view v) { return {std::string(v), false}; }
    static PgParam bytes(std::string_view v) { return {std::string(v), true}; }
    static PgParam number(long long v) { return {std::to_string(v), false}; }
};

class PgRows {
public:
    explicit PgRows(PGresult *result) : result_(result, libPq().PQclear) {}
    int count() const { return libPq().PQntuples(result_.get()); }
    int columns() const { return libPq().PQnfields(result_.get()); }
    bool isNull(int row, int column) const
    {
        return libPq().PQgetisnull(result_.get(), row, column) != 0;
    }
    std::string text(int row, int column) const;
    long long number(int row, int column) const;
    bool boolean(int row, int column) const { return text(row, column) == "t"; }
    // A bytea column (text form \x...) as its bytes.
    std::string bytes(int row, int column) const;

private:
    std::unique_ptr<PGresult, decltype(&::PQclear)> result_;
};

class PgConnection {
public:
    // Never raises; ok() tells whether the connection was made.
    explicit PgConnection(const std::string &conninfo, PgTimeouts timeouts = {});
    ~PgConnection();
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    bool ok() const;
    PGconn *raw() const { return conn_; }
    // libpq's own message for the last failure.
    std::string errorMessage() const;

    // Runs one statement with its parameters; raises PgError on failure,
    // and after the request's time without an answer (the connection is
    // then closed, and the server ends the statement when it sees that).
    PgRows query(const char *sql, const std::vector<PgParam> &params = {});
    void exec(const char *sql) { query(sql); }
    // Runs a script of several statements that takes no parameters (the
    // club's own schema).
    void runScript(const std::string &sql);

private:
    [[noreturn]] void raise(PGresult *result);
    // Waits for the socket until the deadline; false when it passed.
    bool awaitSocket(bool forWriting, std::chrono::steady_clock::time_point deadline);
    [[noreturn]] void giveUp();

    PGconn *conn_ = nullptr;
    PgTimeouts timeouts_;
};

} // namespace equilo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/PgConnection.h"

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

PgConnection::PgConnection(const std::string &conninfo)
{
    // The application name shows our sessions in pg_stat_activity; the
    // conninfo may set its own, which then wins (expand_dbname).
    const char *keys[] = {"application_name", "connect_timeout", "dbname", nullptr};
    // A short timeout: the menu waits for it when a club's server is away.
    const char *values[] = {"equilo", "5", conninfo.c_str(), nullptr};
    // Without libpq there is no connection, as without a server.
    conn_ = loadLibPq() ? libPq().PQconnectdbParams(keys, values, 1) : nullptr;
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
    // state points into the result, so it is copied to a string before PQclear frees it.
    const char *state = result ? libPq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string sqlState = state ? state : "";
    std::string message = result && *libPq().PQresultErrorMessage(result)
                              ? libPq().PQresultErrorMessage(result)
                              : errorMessage();
    libPq().PQclear(result);
    // A broken socket, a connection error class (08) or the server shutting
    // down (57P01..57P03) all mean this connection is gone.
    const bool lost = libPq().PQstatus(conn_) != CONNECTION_OK || sqlState.empty() ||
                      sqlState.starts_with("08") || sqlState.starts_with("57P");
    // A unique violation, 23505, on a working connection gives lost = false; 57P01 or an empty
    // state gives true.
    throw PgError(std::move(sqlState), message, lost);
}

PgRows PgConnection::query(const char *sql, const std::vector<PgParam> &params)
{
    std::vector<const char *> values;
    std::vector<int> lengths, formats;
    for (const PgParam &p : params) {
        // These pointers borrow from params, which outlives the call. A null pointer sends NULL.
        values.push_back(p.value ? p.value->data() : nullptr);
        lengths.push_back(p.value ? int(p.value->size()) : 0);
        formats.push_back(p.binary ? 1 : 0);
    }
    // The nullptr leaves the parameter types to the server. The last 0 asks for results as text,
    // which number(), boolean() and bytes() rely on.
    PGresult *result = libPq().PQexecParams(conn_, sql, int(params.size()), nullptr, values.data(),
                                            lengths.data(), formats.data(), 0);
    const ExecStatusType status = result ? libPq().PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return PgRows(result);
    raise(result);
}

} // namespace equilo

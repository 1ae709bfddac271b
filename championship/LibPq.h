// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libpq, loaded when the club is first used rather than with the program:
// with the libraries it pulls in (TLS, Kerberos, LDAP, SASL) it is a dozen
// libraries whose loading would delay the main menu, for a club most players
// never join. Only the functions the club's client calls are looked up.

#include <libpq-fe.h>

namespace equilo {

#define EQUILO_LIBPQ_FUNCTIONS(X)                                                                       \
    X(PQclear)                                                                                          \
    X(PQconsumeInput)                                                                                   \
    X(PQconnectdbParams)                                                                                \
    X(PQconnectionNeedsPassword)                                                                        \
    X(PQconnectionUsedPassword)                                                                         \
    X(PQconninfoFree)                                                                                   \
    X(PQconninfoParse)                                                                                  \
    X(PQerrorMessage)                                                                                   \
    X(PQexec)                                                                                           \
    X(PQexecParams)                                                                                     \
    X(PQfinish)                                                                                         \
    X(PQflush)                                                                                          \
    X(PQfreemem)                                                                                        \
    X(PQgetResult)                                                                                      \
    X(PQgetisnull)                                                                                      \
    X(PQgetlength)                                                                                      \
    X(PQgetvalue)                                                                                       \
    X(PQisBusy)                                                                                         \
    X(PQnfields)                                                                                        \
    X(PQntuples)                                                                                        \
    X(PQpingParams)                                                                                     \
    X(PQresultErrorField)                                                                               \
    X(PQresultErrorMessage)                                                                             \
    X(PQresultStatus)                                                                                   \
    X(PQsendQueryParams)                                                                                \
    X(PQsetnonblocking)                                                                                 \
    X(PQsocket)                                                                                         \
    X(PQstatus)                                                                                         \
    X(PQunescapeBytea)

struct LibPq {
#define EQUILO_LIBPQ_DECLARE(name) decltype(&::name) name;
    EQUILO_LIBPQ_FUNCTIONS(EQUILO_LIBPQ_DECLARE)
#undef EQUILO_LIBPQ_DECLARE
};

// Loads libpq on the first call, from any thread; nullptr when it or one of
// the functions cannot be found.
const LibPq *loadLibPq();

// The loaded functions; only for code that runs after a connection was
// made (a PgConnection that is ok()), which needs them loaded.
inline const LibPq &libPq() { return *loadLibPq(); }

} // namespace equilo

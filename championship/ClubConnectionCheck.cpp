// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ClubConnectionCheck.h"

#include "championship/ClubStore.h"
#include "championship/LibPq.h"
#include "championship/PgConnection.h"

#include <cstring>

namespace equilo {

ClubProblem checkClubConnectionString(const std::string &conninfo)
{
    // A bare word is a database name, as for psql; anything else is parsed.
    if (!loadLibPq())
        return ClubProblem::Failed;
    char *error = nullptr;
    PQconninfoOption *options = libPq().PQconninfoParse(conninfo.c_str(), &error);
    if (!options) {
        libPq().PQfreemem(error);
        return ClubProblem::BadConnectionString;
    }
    ClubProblem problem = ClubProblem::None;
    for (PQconninfoOption *o = options; o->keyword; ++o)
        if (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val)
            problem = ClubProblem::PasswordInConnectionString;
    libPq().PQconninfoFree(options);
    return problem;
}

ClubProblem diagnoseConnection(const PgConnection &connection, const std::string &conninfo)
{
    PGconn *raw = connection.raw();
    if (!raw)
        return ClubProblem::Failed;
    if (libPq().PQconnectionNeedsPassword(raw))
        return ClubProblem::WrongPassword;
    const std::string message = connection.errorMessage();
    // libpq's words, in English or Russian; a refused certificate ends the
    // connection before any password is asked for.
    if (message.find("certificate") != std::string::npos ||
        message.find("сертификат") != std::string::npos)
        return ClubProblem::CertificateRefused;
    if (libPq().PQconnectionUsedPassword(raw) &&
        (message.find("password") != std::string::npos || message.find("парол") != std::string::npos))
        return ClubProblem::WrongPassword;
    // As long as the connection itself may wait, and no longer.
    const char *keys[] = {"connect_timeout", "dbname", nullptr};
    const char *values[] = {"5", conninfo.c_str(), nullptr};
    if (libPq().PQpingParams(keys, values, 1) == PQPING_NO_RESPONSE)
        return ClubProblem::NoServer;
    return ClubProblem::Refused;
}

ClubProblem tryClubConnection(const std::string &conninfo)
{
    if (const ClubProblem syntax = checkClubConnectionString(conninfo); syntax != ClubProblem::None)
        return syntax;
    try {
        ClubStore club(conninfo);
        return ClubProblem::None;
    } catch (const ClubUnavailable &unavailable) {
        return unavailable.problem();
    }
}

} // namespace equilo

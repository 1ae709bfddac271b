// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a club cannot be reached: the connection string before any connection,
// a failed connection's reason, and a whole trial of joining.

#include "championship/ClubProblem.h"

#include <string>

namespace equilo {

class PgConnection;

// Checks a connection string before any connection: parsable, and holding no
// password (a stored setting must not keep one). None when it is fine.
ClubProblem checkClubConnectionString(const std::string &conninfo);

// The reason a connection to conninfo failed: a password wanted or wrong, no
// server answering, or the server refusing.
ClubProblem diagnoseConnection(const PgConnection &connection, const std::string &conninfo);

// What joining the club at conninfo meets: None when it can be used. The
// connection string is checked first (a password in it is refused, since it
// would be stored in clear).
ClubProblem tryClubConnection(const std::string &conninfo);

} // namespace equilo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a club cannot be used, and the Russian text the player is shown. The
// server's own message never reaches the player: it may be in any language
// and may quote what was typed.

#include "platform/Texts.h"

#include <string>
#include <string_view>

namespace equilo {

enum class ClubProblem {
    None,
    BadConnectionString, // libpq cannot parse it
    PasswordInConnectionString,
    NoServer,           // nothing answers at that address
    CertificateRefused, // the server's certificate is not trusted here, or names another host
    WrongPassword,      // the server refused the role's password, or none was found
    Refused,            // the server answered but let us not in (pg_hba, no database)
    NotAClub,           // the database holds no club of ours
    NewerClub,          // made by a newer version of the game
    OlderClub,          // waits for `equilo-club upgrade`
    Lost,               // the connection broke during an operation
    Failed,             // the server refused an operation (a fault of ours or the server's)
    TimedOut,           // the server did not answer a request in time
};

// The message box's text in Russian (the source); empty for None.
std::string_view clubProblemText(ClubProblem problem);
inline constexpr std::string_view clubProblemCaption = markedText("ClubProblem", "Клуб");

// The same in the language chosen on this machine.
std::string clubProblemMessage(ClubProblem problem);
std::string clubProblemBoxCaption();

} // namespace equilo

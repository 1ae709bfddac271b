// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The id a client gives a club result once, so that a resend counts once.

#include <string>

namespace equilo {

// A fresh result id: a random UUID (version 4) in its text form.
std::string newClubResultId();

} // namespace equilo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key a player's password opens in a club: Argon2id of the password with
// the salt and cost the club keeps for that player. Only the key travels to
// the server, which keeps a hash of it; the password never leaves the machine.

#include <optional>
#include <string>
#include <string_view>

namespace equilo {

inline constexpr std::size_t kClubSaltBytes = 16;
inline constexpr std::size_t kClubKeyBytes = 32;

struct ClubKeyCost {
    unsigned long long opsLimit;
    unsigned long long memLimit;

    // What a login should cost: libsodium's interactive limits, as for a
    // local account.
    static ClubKeyCost interactive();
    // The cheapest the algorithm allows; for tests and benchmarks only.
    static ClubKeyCost minimum();
    // A cost handed out by a server: at least the minimum and at most four
    // times the interactive limits, so a hostile club cannot freeze a login.
    bool reasonable() const;
};

std::string randomClubSalt();

// kClubKeyBytes bytes, or nothing when the cost is unreasonable, the salt
// has the wrong size or memory runs out. The caller wipes the key.
std::optional<std::string> deriveClubKey(std::string_view password, std::string_view salt,
                                         const ClubKeyCost &cost);

} // namespace equilo

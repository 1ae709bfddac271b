// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ClubKey.h"

#include "championship/LibSodium.h"
#include "championship/WipeSecret.h"

namespace equilo {

// Sets what a player's key costs, makes a fresh salt, and derives the key from password, salt and
// cost. The cost and salt are checked before the costly hash begins.
ClubKeyCost ClubKeyCost::interactive()
{
    return {crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};
}

ClubKeyCost ClubKeyCost::minimum()
{
    return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

bool ClubKeyCost::reasonable() const
{
    const ClubKeyCost floor = minimum(), ceiling = interactive();
    // The ceiling follows libsodium: its interactive limits of 2 passes and 64 MiB allow up to 8
    // passes and 256 MiB.
    return opsLimit >= floor.opsLimit && memLimit >= floor.memLimit &&
           opsLimit <= 4 * ceiling.opsLimit && memLimit <= 4 * ceiling.memLimit;
}

std::string randomClubSalt()
{
    const LibSodium &sodium = libSodium();
    std::string salt(kClubSaltBytes, '\0');
    sodium.randombytes_buf(salt.data(), salt.size());
    return salt;
}

std::optional<std::string> deriveClubKey(std::string_view password, std::string_view salt,
                                         const ClubKeyCost &cost)
{
    // The hash call takes the salt without a length, so a shorter constant would make it read past
    // the string.
    static_assert(kClubSaltBytes == crypto_pwhash_argon2id_SALTBYTES);
    if (!cost.reasonable() || salt.size() != kClubSaltBytes)
        return std::nullopt;
    const LibSodium &sodium = libSodium();
    std::string key(kClubKeyBytes, '\0');
    if (sodium.crypto_pwhash_argon2id(
            reinterpret_cast<unsigned char *>(key.data()), key.size(), password.data(), password.size(),
            reinterpret_cast<const unsigned char *>(salt.data()), cost.opsLimit,
            std::size_t(cost.memLimit), crypto_pwhash_ALG_ARGON2ID13) != 0) {
        // A failed call may have left bytes in the buffer.
        wipeSecret(key);
        return std::nullopt;
    }
    return key;
}

} // namespace equilo

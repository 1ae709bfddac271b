// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/PasswordHash.h"

#include "championship/LibSodium.h"

#include <cstdio>

namespace equilo {

namespace {

// Makes Argon2id hash strings and checks typed passwords against them through the table from
// libSodium(). Both throw PasswordLibraryMissing when the library cannot be used, while
// recognising a hash needs nothing but its prefix.
constexpr std::string_view kHashPrefix = crypto_pwhash_argon2id_STRPREFIX;

// A stored hash names its own cost; one edited to ask for far more than any
// hash this program makes would freeze the login, so it is refused.
bool costIsReasonable(const std::string &stored)
{
    unsigned version = 0, parallelism = 0;
    unsigned long memoryKiB = 0, passes = 0;
    // A header from which fewer than four numbers can be read is refused.
    if (std::sscanf(stored.c_str(), "$argon2id$v=%u$m=%lu,t=%lu,p=%u$", &version, &memoryKiB, &passes,
                    &parallelism) != 4)
        return false;
    const PasswordHashCost ceiling = PasswordHashCost::interactive();
    // m counts KiB and memLimit bytes, hence the division: a limit of 64 MiB is 65536 KiB, so m
    // may reach 262144.
    return memoryKiB <= 4 * (ceiling.memLimit / 1024) && passes <= 4 * ceiling.opsLimit;
}

} // namespace

PasswordHashCost PasswordHashCost::interactive()
{
    return {crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};
}

PasswordHashCost PasswordHashCost::minimum()
{
    return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

std::optional<std::string> hashPassword(std::string_view plain, const PasswordHashCost &cost)
{
    const LibSodium &sodium = libSodium();
    // The size includes the closing zero byte, where the std::string below ends.
    char out[crypto_pwhash_argon2id_STRBYTES];
    if (sodium.crypto_pwhash_argon2id_str(out, plain.data(), plain.size(), cost.opsLimit,
                                          cost.memLimit) != 0)
        return std::nullopt;
    return std::string(out);
}

bool isPasswordHash(std::string_view stored) { return stored.starts_with(kHashPrefix); }

bool verifyPasswordHash(const std::string &stored, std::string_view typed)
{
    // These checks read only the text, so a refused one costs no hashing.
    if (!isPasswordHash(stored) || !costIsReasonable(stored))
        return false;
    return libSodium().crypto_pwhash_argon2id_str_verify(stored.c_str(), typed.data(), typed.size()) ==
           0;
}

} // namespace equilo

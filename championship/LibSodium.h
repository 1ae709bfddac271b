// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libsodium, loaded when a password is first hashed or checked (or a club's
// result is first given an id) rather than with the program: most starts
// never need it, and loading it would delay the main menu. Only the
// functions the championship calls are looked up; memory is wiped with
// explicit_bzero, which needs no library.

#include <sodium.h>

#include <stdexcept>

namespace equilo {

#define EQUILO_LIBSODIUM_FUNCTIONS(X)                                                                   \
    X(sodium_init)                                                                                      \
    X(randombytes_buf)                                                                                  \
    X(crypto_pwhash_argon2id)                                                                           \
    X(crypto_pwhash_argon2id_str)                                                                       \
    X(crypto_pwhash_argon2id_str_verify)                                                                \
    X(crypto_hash_sha256)

struct LibSodium {
#define EQUILO_LIBSODIUM_DECLARE(name) decltype(&::name) name;
    EQUILO_LIBSODIUM_FUNCTIONS(EQUILO_LIBSODIUM_DECLARE)
#undef EQUILO_LIBSODIUM_DECLARE
};

// The library is missing, lacks a function, or cannot start (no source of
// random bytes): no password can be hashed or checked. what() is the
// player's text.
class PasswordLibraryMissing : public std::runtime_error {
public:
    PasswordLibraryMissing();
};

// Loads libsodium and starts it on the first call, from any thread; nullptr
// when that fails.
const LibSodium *loadLibSodium();

// The loaded and started library; throws PasswordLibraryMissing when there
// is none.
const LibSodium &libSodium();

} // namespace equilo

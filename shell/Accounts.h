#pragma once
// Player accounts: one mUser per player, all of them in one mUserList in
// insertion order. The list owns its accounts; a pointer to an account stays
// valid until the list is cleared or destroyed.
//
// An account keeps no plain password: encodedPassword (stored as EP) holds a
// salted hash, or for accounts saved by older versions the reversible digit
// encoding, which the next save replaces by a hash.

#include "shell/PasswordHash.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace equilo {

class mUser {
public:
    std::string login;           // UTF-8; the key of every lookup
    std::string encodedPassword; // EP: hash, older encoding, or empty
    std::int32_t badguysCaptured = 0;
    std::int32_t victories = 0;
    std::int32_t defeats = 0;
    std::int32_t tribunals = 0;
    std::int32_t score = 0; // best matchScore of a victory

    // True when typed (UTF-8, as entered) is this account's password. An
    // empty typed password, an empty or unusable EP never match.
    bool checkPassword(std::string_view typed) const;
};

class mUserList {
public:
    mUserList() = default;
    explicit mUserList(PasswordHashCost cost) : hashCost(cost) {}
    mUserList(const mUserList &) = delete;
    mUserList &operator=(const mUserList &) = delete;

    // Appends a new account whose EP is the hash of password (empty for an
    // empty password). Nothing is added, and the result is null, when memory
    // or hashing fails. The caller wipes its own copy of the password.
    mUser *add(std::string_view login, std::string_view password);
    // Appends an account with EP taken as given; for the store's loader.
    mUser *addEncoded(std::string_view login, std::string_view encodedPassword);

    // The last account whose login equals login byte for byte, or null.
    mUser *find(std::string_view login) const;
    bool contains(std::string_view login) const;
    void clear();

    int count() const { return int(items_.size()); }
    bool empty() const { return items_.empty(); }
    mUser *at(int index) const { return items_.at(std::size_t(index)).get(); }

    // The cost of the hashes this list makes (registrations and the upgrade
    // of older encodings at save).
    PasswordHashCost hashCost = PasswordHashCost::interactive();

private:
    mUser *append(std::unique_ptr<mUser> user);
    std::vector<std::unique_ptr<mUser>> items_;
};

} // namespace equilo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Player accounts: one Account per player, all of them in one AccountList in
// insertion order. The list owns its accounts; a pointer to an account stays
// valid until the list is cleared or destroyed.
//
// An account keeps no plain password: encodedPassword (stored as EP) holds a
// salted hash.

#include "championship/PasswordHash.h"
#include "championship/PlayerTotals.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace equilo {

class Account {
public:
    std::string login;           // UTF-8; the key of every lookup
    std::string encodedPassword; // EP: hash, or empty
    PlayerTotals totals;

    // The counters as this copy of the game last read them from the store
    // or wrote them there; empty for an account registered here and not yet
    // saved. A save adds what changed since then to what the store holds
    // now, so that two copies sharing the store lose nothing.
    std::optional<PlayerTotals> lastStored;

    // True when typed (UTF-8, as entered) is this account's password. An
    // empty typed password, an empty or unusable EP never match.
    bool checkPassword(std::string_view typed) const;
};

class AccountList {
public:
    AccountList() = default;
    explicit AccountList(PasswordHashCost cost) : hashCost(cost) {}
    AccountList(const AccountList &) = delete;
    AccountList &operator=(const AccountList &) = delete;

    // Appends a new account whose EP is the hash of password (empty for an
    // empty password). Nothing is added, and the result is null, when memory
    // or hashing fails. The caller wipes its own copy of the password.
    Account *add(std::string_view login, std::string_view password);
    // Appends an account with EP taken as given; for the store's loader.
    Account *addEncoded(std::string_view login, std::string_view encodedPassword);

    // The last account whose login equals login byte for byte, or null.
    Account *find(std::string_view login) const;
    bool contains(std::string_view login) const;
    // Takes the account out of the list (a registration whose save failed);
    // pointers to the other accounts stay valid. False when it is not here.
    bool remove(const Account *account);
    void clear();

    int count() const { return int(items_.size()); }
    bool empty() const { return items_.empty(); }
    Account *at(int index) const { return items_.at(std::size_t(index)).get(); }

    // The cost of the hashes this list makes at registration.
    PasswordHashCost hashCost = PasswordHashCost::interactive();

private:
    Account *append(std::unique_ptr<Account> user);
    std::vector<std::unique_ptr<Account>> items_;
};

} // namespace equilo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/Accounts.h"

#include "championship/StoredPassword.h"

#include <algorithm>
#include <new>

namespace equilo {

// Keeps the player accounts in memory and looks them up by login. Both ways of adding build the
// account completely, then hand it to append, so a failure on the way leaves the list as it was
// and returns null. Logins are not checked for duplicates here; find settles them by taking the
// latest.
bool Account::checkPassword(std::string_view typed) const
{
    return storedPasswordMatches(encodedPassword, typed);
}

Account *AccountList::append(std::unique_ptr<Account> user)
{
    // Growing first means a failed growth creates nothing.
    try {
        items_.reserve(items_.size() + 1);
    } catch (const std::bad_alloc &) {
        return nullptr;
    } catch (const std::length_error &) {
        return nullptr;
    }
    // The room is already reserved, so this cannot reallocate, and the account cannot be lost
    // halfway.
    items_.push_back(std::move(user));
    return items_.back().get();
}

Account *AccountList::add(std::string_view login, std::string_view password)
{
    try {
        auto user = std::make_unique<Account>();
        user->login = login;
        // An empty password is never hashed: EP stays empty, which checkPassword never matches.
        if (!password.empty()) {
            auto hash = hashPassword(password, hashCost);
            if (!hash)
                return nullptr;
            user->encodedPassword = std::move(*hash);
        }
        return append(std::move(user));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

Account *AccountList::addEncoded(std::string_view login, std::string_view encodedPassword)
{
    try {
        auto user = std::make_unique<Account>();
        user->login = login;
        user->encodedPassword = encodedPassword;
        return append(std::move(user));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

Account *AccountList::find(std::string_view login) const
{
    // Searched from the back, so of two accounts with one login the one added later is found.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if ((*it)->login == login)
            return it->get();
    return nullptr;
}

bool AccountList::contains(std::string_view login) const { return find(login) != nullptr; }

bool AccountList::remove(const Account *account)
{
    // Compares addresses, not logins, so a namesake is never removed instead.
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [account](const auto &item) { return item.get() == account; });
    if (found == items_.end())
        return false;
    items_.erase(found);
    return true;
}

void AccountList::clear()
{
    items_.clear();
    items_.shrink_to_fit();
}

} // namespace equilo

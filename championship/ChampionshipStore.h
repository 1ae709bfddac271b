// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading and saving all accounts through the AccountStore, and recording a
// finished match for the current player. Failures reach the user as the
// read or write error box; a save is one transaction, so a failed save
// leaves the stored championship as it was.

#include "championship/Accounts.h"
#include "championship/MatchOutcome.h"
#include "platform/AccountStore.h"
#include "platform/Toolkit.h"

#include <string_view>

namespace equilo {

inline constexpr std::string_view accountKeyPath = "Software\\Zelvan\\Equilo";

class ChampionshipStore {
public:
    ChampionshipStore(AccountStore &accountStore, Toolkit &toolkit)
        : accountStore_(accountStore), toolkit_(toolkit)
    {
    }

    // Replaces users' contents with the stored accounts (a store without
    // the account key or its count leaves users as it is). After a failed
    // load every save is refused, so a store that could not be read whole
    // is never overwritten.
    void loadAccounts(AccountList &users);

    // Merges users into the store in one transaction: the stored accounts
    // are read again, keep their places (User0, User1, ...) and gain what
    // this copy changed since it last read or wrote them; accounts
    // registered here are added after them. users then holds the merged
    // totals and the accounts other copies added. False, after the write
    // error box, when nothing was saved.
    bool saveAccounts(AccountList &users);

    // Announces the outcome, updates player's statistics and saves. A run
    // without a result, a debug victory, a victory on a level with nothing
    // to catch or a missing player change nothing and show nothing.
    void applyMatchResult(const MatchOutcome &outcome, Account *player, AccountList &users);

    bool loadFailed() const { return loadFailed_; }

private:
    void showReadError();
    void showWriteError();
    void readAccounts(AccountList &users);
    void mergeAndWrite(AccountList &users);
    void writeAccounts(const AccountList &users);

    AccountStore &accountStore_;
    Toolkit &toolkit_;
    bool loadFailed_ = false;
};

} // namespace equilo

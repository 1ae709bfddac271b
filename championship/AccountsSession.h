// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The accounts of one main menu: the list loaded from the store and the
// player logged in. The game's session owns it; the menu hands it to the dialogs
// that read or change it; nothing else keeps accounts.

#include "championship/Accounts.h"

namespace equilo {

struct AccountsSession {
    AccountList accounts;
    // The player logged in: a non-owning pointer into accounts, or null.
    Account *current = nullptr;

    // Forgets the player first, so that no pointer outlives its account.
    void clear()
    {
        current = nullptr;
        accounts.clear();
    }
};

} // namespace equilo

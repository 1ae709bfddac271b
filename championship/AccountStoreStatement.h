// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The account store's prepared statements: their failures are the store's
// own AccountStoreError, so callers catch one type whatever failed.

#include "championship/AccountStore.h"
#include "platform/SqliteStatement.h"

namespace equilo {

class AccountStoreStatement : public BasicSqliteStatement<AccountStoreError> {
public:
    AccountStoreStatement(sqlite3 *db, const char *sql) : BasicSqliteStatement(db, sql, "account store")
    {
    }
};

} // namespace equilo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The account store's prepared statements: their failures are the store's
// own AccountStoreError (its database raises them), so callers catch one
// type whatever failed.

#include "championship/AccountStore.h"
#include "platform/SqliteStatement.h"

namespace equilo {

using AccountStoreStatement = SqliteStatement;

} // namespace equilo

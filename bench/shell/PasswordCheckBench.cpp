// SPDX-License-Identifier: GPL-3.0-or-later
// One login: verifying a typed password against a hash made with the
// interactive limits, and the registration that makes such a hash.

#include "championship/Accounts.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoginCheck(benchmark::State &state)
{
    equilo::AccountList accounts(equilo::PasswordHashCost::interactive());
    equilo::Account *user = accounts.add("player", "Пароль игрока");
    for (auto _ : state)
        if (!user->checkPassword("Пароль игрока"))
            state.SkipWithError("the right password was refused");
}
BENCHMARK(BM_LoginCheck)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Registration(benchmark::State &state)
{
    for (auto _ : state) {
        equilo::AccountList accounts(equilo::PasswordHashCost::interactive());
        benchmark::DoNotOptimize(accounts.add("player", "Пароль игрока"));
    }
}
BENCHMARK(BM_Registration)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

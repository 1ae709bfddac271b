// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A club on a throw-away server for each test: the cluster, a club created
// by the administrator's code, one machine of it and its connection string.
// Password hashing runs at libsodium's minimum cost to keep tests quick.

#include "championship/ClubStore.h"
#include "championship/PgConnection.h"
#include "tests/championship/ClubReplays.h"
#include "tests/support/ThrowawayPostgres.h"
#include "tools/club/ClubAdmin.h"
#include "tools/club/ClubSchema.h"
#include "tools/club/ClubVerify.h"

#include <gtest/gtest.h>

#include <memory>

namespace equilo::testing {

// A club as it stood before the schema step `next`: the steps before it run
// in admin's open transaction, and their version stored.
inline void runStepsBefore(PgConnection &admin, std::string_view next)
{
    const auto steps = clubSchemaSteps();
    std::size_t step = 0;
    for (; step < steps.size() && steps[step] != next; ++step)
        admin.runScript(std::string(steps[step]));
    if (step == steps.size())
        ADD_FAILURE() << "no such schema step";
    admin.query("UPDATE equilo.schema_version SET version = $1", {PgParam::number((long long)step)});
}

class ClubFixture : public ::testing::Test {
protected:
    static constexpr const char *kRole = "equilo_club";
    static constexpr const char *kRolePassword = "role-secret-7";

    explicit ClubFixture(ThrowawayPostgres::Tls tls = ThrowawayPostgres::Tls::Off) : tls_(tls) {}

    void SetUp() override
    {
        server = std::make_unique<ThrowawayPostgres>(tls_);
        ClubInitOptions options;
        options.clubName = "Клуб «Кварц»";
        const ClubAdminOutcome made = initClub(server->adminConninfo(), options);
        ASSERT_TRUE(made.ok) << made.message;
        // The towns the tests' matches play count as the club's own.
        registerTestTowns(server->adminConninfo());
        // The tests' clients all share this machine, so it may hold as many
        // connections as they open at once.
        addMachineNamed(kRole, kRolePassword, 100);
    }

    void addMachineNamed(const std::string &name, const std::string &password,
                         int connectionLimit = kDefaultMachineConnections)
    {
        MachineOptions machine;
        machine.name = name;
        machine.password = password;
        machine.connectionLimit = connectionLimit;
        const ClubAdminOutcome added = addMachine(server->adminConninfo(), machine);
        ASSERT_TRUE(added.ok) << added.message;
    }

    std::string machineConninfo() const { return server->conninfo(kRole, kRolePassword); }

    std::unique_ptr<ClubStore> openClub() const
    {
        return std::make_unique<ClubStore>(machineConninfo(), ClubKeyCost::minimum());
    }

    // The problem opening conninfo meets, or None.
    static ClubProblem problemOpening(const std::string &conninfo)
    {
        try {
            ClubStore club(conninfo, ClubKeyCost::minimum());
            return ClubProblem::None;
        } catch (const ClubUnavailable &unavailable) {
            return unavailable.problem();
        }
    }

    // A logged-in player's session, registering the player first.
    std::string sessionOf(ClubStore &club, const std::string &login, const std::string &password = "pw")
    {
        club.registerPlayer(login, password);
        ClubLogin in = club.logIn(login, password);
        EXPECT_EQ(in.outcome, ClubLogin::Outcome::LoggedIn) << login;
        return in.session;
    }

    static ChampionshipEntry rowOf(ClubStore &club, const std::string &login)
    {
        for (ChampionshipEntry &row : club.table())
            if (row.login == login)
                return row;
        ADD_FAILURE() << "no row for " << login;
        return {};
    }

    // The administrator's verifier, run once over every waiting result.
    ClubVerifyOutcome verifyNow()
    {
        ClubVerifyOutcome outcome = verifyClub(server->adminConninfo());
        EXPECT_TRUE(outcome.ok) << outcome.message;
        return outcome;
    }

    long long adminNumber(const char *sql)
    {
        PgConnection admin(server->adminConninfo());
        return admin.query(sql).number(0, 0);
    }

    std::unique_ptr<ThrowawayPostgres> server;

private:
    ThrowawayPostgres::Tls tls_;
};

} // namespace equilo::testing

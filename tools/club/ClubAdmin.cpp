// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/club/ClubAdmin.h"

#include "championship/ClubSchemaVersion.h"
#include "championship/PgConnection.h"
#include "tools/club/ClubLevels.h"
#include "tools/club/ClubSchema.h"

#include <sodium.h>

namespace equilo {

namespace {

// Serialises init and upgrade of one database against each other.
constexpr const char *kLockSql = "SELECT pg_advisory_xact_lock(7145203)";

ClubAdminOutcome fail(std::string message) { return {false, std::move(message)}; }

std::optional<std::string> connectionProblem(PgConnection &db)
{
    if (db.ok())
        return std::nullopt;
    return "Не удалось подключиться к базе данных:\n" + db.errorMessage();
}

// The stored version, or nothing when the database holds no club.
std::optional<long long> storedVersion(PgConnection &db)
{
    PgRows schema = db.query("SELECT to_regclass('equilo.schema_version') IS NOT NULL");
    if (!schema.boolean(0, 0))
        return std::nullopt;
    PgRows rows = db.query("SELECT version FROM equilo.schema_version");
    if (rows.count() != 1)
        return std::nullopt;
    return rows.number(0, 0);
}

void runSteps(PgConnection &db, long long from)
{
    const auto steps = clubSchemaSteps();
    for (auto step = std::size_t(from); step < steps.size(); ++step) {
        db.runScript(std::string(steps[step]));
        db.query("UPDATE equilo.schema_version SET version = $1",
                 {PgParam::number((long long)(step + 1))});
    }
}

void grantMachines(PgConnection &db, const std::string &role, const std::optional<std::string> &password)
{
    std::optional<std::string> verifier;
    if (password) {
        // The server receives only the SCRAM verifier, never the password.
        char *encrypted = PQencryptPasswordConn(db.raw(), password->c_str(), role.c_str(),
                                                "scram-sha-256");
        if (!encrypted)
            throw PgError("", "the role's password cannot be encrypted: " + db.errorMessage(), false);
        verifier = encrypted;
        sodium_memzero(encrypted, verifier->size());
        PQfreemem(encrypted);
    }
    db.query("SELECT equilo.grant_machines($1, $2)",
             {PgParam::text(role), verifier ? PgParam::text(*verifier) : PgParam{}});
}

// Runs work in one transaction; any failure rolls everything back.
template <typename Work>
ClubAdminOutcome inTransaction(const std::string &conninfo, Work work)
{
    PgConnection db(conninfo);
    if (auto problem = connectionProblem(db))
        return fail(*problem);
    try {
        db.exec("BEGIN");
        db.exec(kLockSql);
        ClubAdminOutcome outcome = work(db);
        db.exec(outcome.ok ? "COMMIT" : "ROLLBACK");
        return outcome;
    } catch (const PgError &error) {
        if (!error.connectionLost())
            PQclear(PQexec(db.raw(), "ROLLBACK"));
        return fail(std::string("Ничего не изменено: сервер отказал.\n") + error.what());
    }
}

} // namespace

ClubAdminOutcome initClub(const std::string &conninfo, const ClubInitOptions &options)
{
    if (options.role.empty())
        return fail("Не указано имя роли для машин клуба.");
    const ShippedLevels shipped = readShippedLevels(options.levelsFolder);
    return inTransaction(conninfo, [&](PgConnection &db) {
        if (db.query("SELECT to_regnamespace('equilo') IS NOT NULL").boolean(0, 0))
            return fail("В этой базе данных уже есть схема equilo; ничего не изменено.\n"
                        "Для обновления клуба: equilo-club upgrade.");
        runSteps(db, 0);
        db.query("INSERT INTO equilo.club (name) VALUES (COALESCE(NULLIF($1, ''), current_database()))",
                 {PgParam::text(options.clubName)});
        grantMachines(db, options.role, options.rolePassword);
        const int registered = registerShippedLevels(db, shipped);
        return ClubAdminOutcome{true, "Клуб создан (версия схемы " + std::to_string(kClubSchemaVersion) +
                                          "); роль машин: " + options.role + ".\n" +
                                          shippedLevelsReport(shipped, registered)};
    });
}

ClubAdminOutcome upgradeClub(const std::string &conninfo, const std::string &role,
                             const std::filesystem::path &levelsFolder)
{
    const ShippedLevels shipped = readShippedLevels(levelsFolder);
    return inTransaction(conninfo, [&](PgConnection &db) {
        const std::optional<long long> version = storedVersion(db);
        if (!version)
            return fail("В этой базе данных нет клуба Эквило; ничего не изменено.\nСоздать клуб: "
                        "equilo-club init.");
        if (*version > kClubSchemaVersion)
            return fail("Клуб создан более новой версией Эквило (версия схемы " +
                        std::to_string(*version) + ", эта программа знает " +
                        std::to_string(kClubSchemaVersion) + "); ничего не изменено.");
        if (*version == kClubSchemaVersion)
            return ClubAdminOutcome{true, "Клуб уже последней версии (" + std::to_string(*version) +
                                              "); ничего не изменено."};
        runSteps(db, *version);
        grantMachines(db, role, std::nullopt);
        const int registered = registerShippedLevels(db, shipped);
        return ClubAdminOutcome{true, "Клуб обновлён до версии " + std::to_string(kClubSchemaVersion) +
                                          ".\n" + shippedLevelsReport(shipped, registered)};
    });
}

} // namespace equilo

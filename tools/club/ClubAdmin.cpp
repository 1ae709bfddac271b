// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/club/ClubAdmin.h"

#include "championship/ClubSchemaVersion.h"
#include "championship/PgConnection.h"
#include "tools/club/ClubConfusables.h"
#include "tools/club/ClubLevels.h"
#include "tools/club/ClubSchema.h"

#include <sodium.h>

namespace equilo {

namespace {

// In a database of its own, the club's machines need none of these, which
// PostgreSQL lets everybody call: large objects outlive the connection that
// wrote them and fill the disk, and advisory locks fill the server's lock
// table. Only a superuser may take them back.
constexpr const char *kRevokeFromPublicSql = R"sql(
DO $$
DECLARE
    routine regprocedure;
BEGIN
    FOR routine IN SELECT p.oid::regprocedure FROM pg_proc p
                   WHERE p.pronamespace = 'pg_catalog'::regnamespace
                     AND (p.proname LIKE 'lo\_%' OR p.proname IN ('loread', 'lowrite')
                          OR p.proname LIKE 'pg\_advisory\_%' OR p.proname LIKE 'pg\_try\_advisory\_%') LOOP
        EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', routine);
    END LOOP;
END
$$
)sql";

// The other connections that hold a lock on a table of the club.
constexpr const char *kLockHoldersSql =
    "SELECT DISTINCT a.pid, coalesce(a.usename::text, '?') FROM pg_locks l "
    "JOIN pg_stat_activity a ON a.pid = l.pid "
    "WHERE l.granted AND l.pid <> pg_backend_pid() "
    "AND l.database = (SELECT d.oid FROM pg_database d WHERE d.datname = current_database()) "
    "AND l.relation IN (SELECT c.oid FROM pg_class c WHERE c.relnamespace = 'equilo'::regnamespace) "
    "ORDER BY 1";

ClubAdminOutcome fail(std::string message) { return {false, std::move(message)}; }

// A refusal of the server that changes nothing, with its reason.
ClubAdminOutcome refusedByServer(const PgError &error)
{
    // The reason comes after a line break, because a server message may itself run over several
    // lines.
    return fail(std::string("Ничего не изменено: сервер отказал.\n") + error.what());
}

// Returns the problem as text and not as an outcome, so that removeMachine can put its own
// sentence in front of it.
std::optional<std::string> connectionProblem(PgConnection &db)
{
    if (db.ok())
        return std::nullopt;
    return "Не удалось подключиться к базе данных:\n" + db.errorMessage();
}

// The stored version, or nothing when the database holds no club.
std::optional<long long> storedVersion(PgConnection &db)
{
    // Asks through to_regclass because selecting from a missing table would raise an error and
    // abort the surrounding transaction.
    PgRows schema = db.query("SELECT to_regclass('equilo.schema_version') IS NOT NULL");
    if (!schema.boolean(0, 0))
        return std::nullopt;
    PgRows rows = db.query("SELECT version FROM equilo.schema_version");
    // The version table must hold exactly one row. None, or several, counts as no club, so the
    // callers refuse and do not go by an arbitrary row.
    if (rows.count() != 1)
        return std::nullopt;
    return rows.number(0, 0);
}

// steps[i] takes the schema from version i to i + 1. From version 3 with five steps, steps[3] and
// steps[4] run and the stored version becomes 4, then 5. Version 0 means an empty database, so the
// first step has to create schema_version and its row, which the UPDATE after it changes. Callers
// run this inside a transaction, so a failing step also undoes the steps before it.
void runSteps(PgConnection &db, long long from)
{
    const auto steps = clubSchemaSteps();
    for (auto step = std::size_t(from); step < steps.size(); ++step) {
        db.runScript(std::string(steps[step]));
        db.query("UPDATE equilo.schema_version SET version = $1",
                 {PgParam::number((long long)(step + 1))});
    }
}

// Roles belong to the whole PostgreSQL server and not to one database, so a name can be taken by a
// role that has nothing to do with this club.
bool roleExists(PgConnection &db, const std::string &name)
{
    return db.query("SELECT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = $1)", {PgParam::text(name)})
        .boolean(0, 0);
}

// Takes back from everybody what the machines need not call; when this
// administrator may not, says what a superuser should run.
std::string revokeFromPublic(PgConnection &db)
{
    // Lacking superuser rights is no failure: the caller's transaction still commits, and the
    // returned text is appended to its success message. An empty string means the revocation was
    // done.
    if (db.query("SELECT rolsuper FROM pg_roles WHERE rolname = current_user").boolean(0, 0)) {
        db.runScript(kRevokeFromPublicSql);
        return "";
    }
    return "\nВнимание: только суперпользователь может запретить машинам большие объекты (lo_*) и\n"
           "рекомендательные блокировки (pg_advisory_*). Выполните equilo-club upgrade от имени\n"
           "суперпользователя (например, sudo -u postgres).";
}

// The group's name given, or the database's name and "_machines"; empty
// with the reason in problem when it cannot be a role's name.
std::string machinesGroupName(PgConnection &db, const std::string &given, std::string &problem)
{
    // A long database name can make the default too long: 60 bytes plus the 9 of "_machines" is
    // 69, over the limit below, and the message then asks for --group.
    const std::string name = given.empty()
                                 ? db.query("SELECT current_database() || '_machines'").text(0, 0)
                                 : given;
    bool control = false;
    // The bytes must be read as unsigned. Where char is signed, a UTF-8 byte such as 0xD0 would be
    // negative, count as less than 0x20, and rule out names in Cyrillic.
    for (const unsigned char c : name)
        control = control || c < 0x20 || c == 0x7f;
    // 63 bytes is PostgreSQL's usual limit for an identifier, beyond which it cuts names short,
    // and it reserves the prefix "pg_" for its own roles. The server is asked about the role only
    // after the name has passed these tests.
    if (name.empty() || name.size() > 63 || control || name.starts_with("pg_"))
        problem = "Имя группы машин «" + name +
                  "» не годится для роли (1–63 байта, без управляющих символов, не pg_...).\n"
                  "Укажите другое: --group ИМЯ. Ничего не изменено.";
    else if (roleExists(db, name))
        problem = "Роль «" + name +
                  "» уже существует (может быть, это группа машин другого клуба).\n"
                  "equilo-club не меняет ролей, которых не создавал; ничего не изменено.\n"
                  "Укажите для машин этого клуба новую группу: --group ИМЯ.";
    // The caller has to pass problem in empty: text left in it from before would make a good name
    // come back as "".
    return problem.empty() ? name : "";
}

// An empty string stands for a club that has no machines group yet; upgradeLocked relies on this
// to decide whether to make one.
std::string machinesGroup(PgConnection &db)
{
    return db.query("SELECT coalesce(machines_group, '') FROM equilo.club").text(0, 0);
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
        // A work that returns a refusal is rolled back just like one that throws, so it may refuse
        // at any point, even after it has changed tables.
        ClubAdminOutcome outcome = work(db);
        db.exec(outcome.ok ? "COMMIT" : "ROLLBACK");
        return outcome;
    } catch (const PgError &error) {
        // On a lost connection there is nobody to send ROLLBACK to, and the server drops the
        // unfinished transaction by itself. Otherwise it goes through plain PQexec, which reports
        // failure in its result and does not throw, so the first error stays the one reported. The
        // result must be freed with PQclear.
        if (!error.connectionLost())
            PQclear(PQexec(db.raw(), "ROLLBACK"));
        return refusedByServer(error);
    } catch (const std::runtime_error &error) {
        PQclear(PQexec(db.raw(), "ROLLBACK"));
        return fail(std::string("Ничего не изменено: ") + error.what());
    }
}

// The club's version is this build's; otherwise why not, for the
// administrator.
std::optional<ClubAdminOutcome> notCurrent(PgConnection &db)
{
    // For commands that need exactly this build's schema. upgradeLocked does its own comparison
    // instead, since an older version is the very case it handles.
    const std::optional<long long> version = storedVersion(db);
    if (!version)
        return fail("В этой базе данных нет клуба Эквило; ничего не изменено.");
    if (*version < kClubSchemaVersion)
        return fail("Клуб создан более старой версией Эквило; сначала: equilo-club upgrade.");
    if (*version > kClubSchemaVersion)
        return fail("Клуб создан более новой версией Эквило; ничего не изменено.");
    return std::nullopt;
}

std::optional<std::string> scramVerifier(PgConnection &db, const std::string &role,
                                         const std::optional<std::string> &password)
{
    // No password means no verifier, and addMachine then passes an empty parameter in its place.
    if (!password)
        return std::nullopt;
    // The server receives only the SCRAM verifier, never the password.
    char *encrypted = PQencryptPasswordConn(db.raw(), password->c_str(), role.c_str(), "scram-sha-256");
    // Thrown as PgError with an empty SQLSTATE and the connection marked as not lost, so
    // inTransaction rolls back and reports it like a refusal of the server.
    if (!encrypted)
        throw PgError("", "the role's password cannot be encrypted: " + db.errorMessage(), false);
    std::string verifier = encrypted;
    // The wipe has to come before PQfreemem, after which the buffer is no longer ours. The
    // verifier's size is the C string's length, so it covers all the characters before the
    // terminating zero.
    sodium_memzero(encrypted, verifier.size());
    PQfreemem(encrypted);
    return verifier;
}

// A lock another connection holds longer than the administrator waits:
// who holds it, and what the administrator may do.
ClubAdminOutcome busyClub(PgConnection &db, const ClubUpgradeOptions &options)
{
    // After the lock timeout the transaction is in a failed state and PostgreSQL refuses further
    // queries. Going back to the savepoint makes the query for the lock holders possible, and also
    // undoes the upgrade steps that had already run.
    db.exec("ROLLBACK TO SAVEPOINT before_upgrade");
    std::string holders;
    // Column 0 is the process id, which pg_terminate_backend takes, and column 1 the role name.
    // The list can be empty if the holder has finished in the meantime.
    PgRows rows = db.query(kLockHoldersSql);
    for (int row = 0; row < rows.count(); ++row)
        holders += "\n  роль " + rows.text(row, 1) + ", процесс " + rows.text(row, 0);
    // Being a refusal, this outcome makes inTransaction roll back the rest of the transaction as
    // well.
    return fail("Клуб занят: подключение держит его таблицы дольше " +
                std::to_string(options.lockTimeout.count()) + " мс; ничего не изменено." + holders +
                "\nПовторите upgrade позже или завершите эти подключения:\n"
                "  equilo-club machine remove ИМЯ, или SELECT pg_terminate_backend(ПРОЦЕСС).");
}

ClubAdminOutcome upgradeLocked(PgConnection &db, const ClubUpgradeOptions &options)
{
    // No machine may lock this table (it cannot read it), so no machine
    // can hold upgrade off but by a transaction left open, which the lock
    // timeout bounds.
    db.exec("LOCK TABLE equilo.schema_version IN ACCESS EXCLUSIVE MODE");
    // Read after the lock is taken. A second upgrade waits at the lock and then, under
    // PostgreSQL's default isolation, sees the version the first one stored and ends with nothing
    // to do, instead of running the same steps twice.
    const std::optional<long long> version = storedVersion(db);
    if (!version)
        return fail("В этой базе данных нет клуба Эквило; ничего не изменено.");
    if (*version > kClubSchemaVersion)
        return fail("Клуб создан более новой версией Эквило (версия схемы " + std::to_string(*version) +
                    ", эта программа знает " + std::to_string(kClubSchemaVersion) +
                    "); ничего не изменено.");
    // Counts as success, so a repeated upgrade is harmless and ends with ok set.
    if (*version == kClubSchemaVersion)
        return ClubAdminOutcome{true, "Клуб уже последней версии (" + std::to_string(*version) +
                                          "); ничего не изменено."};
    runSteps(db, *version);
    fillConfusables(db);
    // The folder is read only once the version shows that there is work to do; a club that is
    // already current never gets here.
    const ShippedLevels shipped = readShippedLevels(options.levelsFolder);
    std::string next = "\n" + shippedLevelsReport(shipped, registerShippedLevels(db, shipped));
    // Only a club without a group gets one. If it has a group already, that group stays and
    // options.machinesGroup is not looked at.
    if (machinesGroup(db).empty()) {
        std::string problem;
        const std::string group = machinesGroupName(db, options.machinesGroup, problem);
        // The schema steps have already run at this point. The refusal makes inTransaction roll
        // them back, so the message that nothing was changed holds.
        if (group.empty())
            return fail(problem);
        db.query("SELECT equilo.make_machines_group($1)", {PgParam::text(group)});
        // Comes after the group is made. Each row names in column 0 a role that machines shared
        // until now; it goes on working, and the message tells how to replace it.
        PgRows shared = db.query("SELECT * FROM equilo.adopt_shared_roles()");
        next += "\nМашины клуба входят теперь в группу " + group + ", у каждой своя роль.";
        for (int row = 0; row < shared.count(); ++row) {
            const std::string role = shared.text(row, 0);
            next += "\nОбщая роль " + role +
                    " стала машиной клуба и работает, как прежде.\n"
                    "Дальше: дайте каждой машине свою роль (equilo-club machine add ИМЯ СТРОКА),\n"
                    "впишите её в строку подключения машины (user=ИМЯ) и её пароль в ~/.pgpass;\n"
                    "когда все машины перейдут на свои роли: equilo-club machine remove " +
                    role + ".";
        }
    }
    // Runs after the steps and after the group is made, when both the group and the schema's new
    // objects exist.
    db.exec("SELECT equilo.grant_machines()");
    next += revokeFromPublic(db);
    return ClubAdminOutcome{true, "Клуб обновлён до версии " + std::to_string(kClubSchemaVersion) + "." +
                                      next};
}

} // namespace

// Stricter than PostgreSQL itself, so that the name needs no quoting in SQL or in a connection
// string: "hall_2" passes, while "2hall", "Hall" and "pg_hall" do not. The test for empty stands
// first because name[0] is read right after it.
bool isMachineName(const std::string &name)
{
    if (name.empty() || name.size() > 63 || name[0] < 'a' || name[0] > 'z' || name.starts_with("pg_"))
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

ClubAdminOutcome initClub(const std::string &conninfo, const ClubInitOptions &options)
{
    // Read before the connection opens, so no transaction waits for the disk.
    const ShippedLevels shipped = readShippedLevels(options.levelsFolder);
    return inTransaction(conninfo, [&](PgConnection &db) {
        // Tests for the schema and not for the version table, so an equilo schema of any other
        // content is left alone too.
        if (db.query("SELECT to_regnamespace('equilo') IS NOT NULL").boolean(0, 0))
            return fail("В этой базе данных уже есть схема equilo; ничего не изменено.\n"
                        "Для обновления клуба: equilo-club upgrade.");
        std::string problem;
        // The name is settled before any step runs, since a refusal here is cheaper than rolling
        // back a whole schema.
        const std::string group = machinesGroupName(db, options.machinesGroup, problem);
        if (group.empty())
            return fail(problem);
        // The steps come first because the statements after them use the tables and functions they
        // create. From version 0 all the steps run.
        runSteps(db, 0);
        fillConfusables(db);
        // An empty club name becomes NULL through NULLIF, and COALESCE then puts the database's
        // name in its place.
        db.query("INSERT INTO equilo.club (name) VALUES (COALESCE(NULLIF($1, ''), current_database()))",
                 {PgParam::text(options.clubName)});
        db.query("SELECT equilo.make_machines_group($1)", {PgParam::text(group)});
        db.exec("SELECT equilo.grant_machines()");
        const std::string warning = revokeFromPublic(db);
        const int registered = registerShippedLevels(db, shipped);
        return ClubAdminOutcome{true, "Клуб создан (версия схемы " + std::to_string(kClubSchemaVersion) +
                                          "); группа машин: " + group +
                                          ".\nДальше: для каждой машины клуба "
                                          "equilo-club machine add ИМЯ СТРОКА_ПОДКЛЮЧЕНИЯ." +
                                          "\n" + shippedLevelsReport(shipped, registered) + warning};
    });
}

ClubAdminOutcome upgradeClub(const std::string &conninfo, const ClubUpgradeOptions &options)
{
    return inTransaction(conninfo, [&](PgConnection &db) {
        // The third argument, true, limits the setting to this transaction. set_config is used
        // because SET takes no bound parameters. A timeout of 5000 is passed as "5000ms".
        db.query("SELECT set_config('lock_timeout', $1, true)",
                 {PgParam::text(std::to_string(options.lockTimeout.count()) + "ms")});
        // Set after the lock timeout, so that going back to this savepoint in busyClub keeps the
        // timeout in force.
        db.exec("SAVEPOINT before_upgrade");
        // Asked before upgradeLocked, whose LOCK TABLE would raise an error on a missing table
        // instead of giving this advice.
        if (!db.query("SELECT to_regclass('equilo.schema_version') IS NOT NULL").boolean(0, 0))
            return fail("В этой базе данных нет клуба Эквило; ничего не изменено.\nСоздать клуб: "
                        "equilo-club init.");
        try {
            return upgradeLocked(db, options);
        } catch (const PgError &error) {
            // 55P03 is PostgreSQL's code for a lock that was not available, here because the
            // timeout ran out. Any other error goes on to inTransaction, which rolls back and
            // reports it.
            if (error.sqlState() != "55P03")
                throw;
            return busyClub(db, options);
        }
    });
}

ClubAdminOutcome addMachine(const std::string &conninfo, const MachineOptions &machine)
{
    // Name and connection limit are both checked before connecting, so a typing mistake never
    // reaches the server.
    if (!isMachineName(machine.name))
        return fail("Имя машины «" + machine.name +
                    "» не годится: латинские строчные буквы, цифры и _, с буквы, не больше 63, не "
                    "pg_....\nНичего не изменено.");
    if (machine.connectionLimit < 1 || machine.connectionLimit > kMaxMachineConnections)
        return fail("Число подключений машины — от 1 до " + std::to_string(kMaxMachineConnections) +
                    "; ничего не изменено.");
    return inTransaction(conninfo, [&](PgConnection &db) {
        if (std::optional<ClubAdminOutcome> problem = notCurrent(db))
            return *problem;
        if (roleExists(db, machine.name))
            return fail("Роль «" + machine.name +
                        "» уже существует; ничего не изменено.\n"
                        "Каждой машине нужна своя новая роль: выберите другое имя.");
        // Made on the open connection, because PQencryptPasswordConn needs one, and after the role
        // check, so that no verifier is computed for a name that is taken.
        const std::optional<std::string> verifier = scramVerifier(db, machine.name, machine.password);
        db.query("SELECT equilo.add_machine($1, $2, $3)",
                 {PgParam::text(machine.name), verifier ? PgParam::text(*verifier) : PgParam{},
                  PgParam::number(machine.connectionLimit)});
        return ClubAdminOutcome{
            true, "Машина " + machine.name + " добавлена в группу " + machinesGroup(db) +
                      " (не больше " + std::to_string(machine.connectionLimit) +
                      " подключений).\nЕё строка подключения: ... user=" + machine.name + "."};
    });
}

ClubAdminOutcome removeMachine(const std::string &conninfo, const std::string &name)
{
    // This transaction commits on its own. New logins read the committed state of the role, so the
    // machine has to be shut out for good before its connections are ended; otherwise it could
    // reconnect between the two.
    const ClubAdminOutcome shut = inTransaction(conninfo, [&](PgConnection &db) {
        if (std::optional<ClubAdminOutcome> problem = notCurrent(db))
            return *problem;
        if (!db.query("SELECT equilo.shut_out_machine($1)", {PgParam::text(name)}).boolean(0, 0))
            return fail("Роль «" + name + "» не машина этого клуба; ничего не изменено.");
        return ClubAdminOutcome{true, ""};
    });
    if (!shut.ok)
        return shut;
    // The role can no longer log in; its connections end before it goes,
    // so that none of them lives on without a role.
    PgConnection db(conninfo);
    if (auto problem = connectionProblem(db))
        return fail("Машина " + name + " больше не может подключиться, но её роль не удалена.\n" +
                    *problem);
    long long ended = 0;
    std::string note;
    try {
        // The FILTER counts the connections that really ended: pg_terminate_backend waits up to
        // 10000 ms for each and returns false if it is still there. With three connections, one of
        // them hanging on, ended is 2.
        ended = db.query("SELECT count(*) FILTER (WHERE pg_terminate_backend(a.pid, 10000)) "
                         "FROM pg_stat_activity a WHERE a.usename = $1",
                         {PgParam::text(name)})
                    .number(0, 0);
    } catch (const PgError &error) {
        // 42501 means insufficient privilege. That one case does not stop the removal: ended stays
        // 0, the note explains it, and the role is still dropped. Any other error stops here, with
        // the role shut out but present.
        if (error.sqlState() != "42501")
            return fail("Машина " + name + " больше не может подключиться, но её роль не удалена.\n" +
                        error.what());
        // Without its role, a connection left open is no longer a member of
        // the group, and may call none of the club's functions.
        note = "\nЕё открытые подключения не завершены (это может суперпользователь или член "
               "pg_signal_backend),\nно в клубе они больше ничего не могут.";
    }
    // A separate transaction, so a failure to drop the role leaves the earlier shutting out in
    // force.
    const ClubAdminOutcome dropped = inTransaction(conninfo, [&](PgConnection &again) {
        again.query("SELECT equilo.drop_machine($1)", {PgParam::text(name)});
        return ClubAdminOutcome{true, "Машина " + name + " удалена; завершено подключений: " +
                                          std::to_string(ended) + "." + note};
    });
    if (!dropped.ok)
        return fail("Машина " + name + " больше не может подключиться, но её роль не удалена.\n" +
                    dropped.message);
    return dropped;
}

ClubMachineList listMachines(const std::string &conninfo)
{
    ClubMachineList list;
    // The lambda fills list.machines by reference, while the outcome carries the verdict. A
    // refusal by notCurrent leaves the list empty, so a caller has to look at outcome.ok to tell
    // that from a club without machines.
    list.outcome = inTransaction(conninfo, [&](PgConnection &db) {
        if (std::optional<ClubAdminOutcome> problem = notCurrent(db))
            return *problem;
        PgRows rows = db.query("SELECT * FROM equilo.machines()");
        for (int row = 0; row < rows.count(); ++row)
            list.machines.push_back({rows.text(row, 0), int(rows.number(row, 1)), rows.number(row, 2),
                                     rows.boolean(row, 3)});
        return ClubAdminOutcome{true, ""};
    });
    return list;
}

} // namespace equilo

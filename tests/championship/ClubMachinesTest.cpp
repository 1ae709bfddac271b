// SPDX-License-Identifier: GPL-3.0-or-later
// Each machine of a club logs in as a role of its own. Tried here as a
// hostile machine would, in SQL: it changes nothing of another machine's,
// cannot stall the administrator, and a machine taken out loses no result.

#include "championship/ClubSchemaVersion.h"
#include "championship/ResultOutbox.h"
#include "tests/championship/ClubFixture.h"
#include "tools/club/ClubSchema.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace equilo::testing {
namespace {

using ClubMachines = ClubFixture;
using namespace std::chrono_literals;

// The SQLSTATE the statement fails with, or "" when the server ran it.
std::string refusalOf(PgConnection &db, const char *sql, const std::vector<PgParam> &params = {})
{
    // PgConnection::query throws PgError when a statement fails, so coming back from it is what
    // counts as the server having run the statement. The rows are dropped, and callers learn only
    // whether the statement was let through.
    try {
        db.query(sql, params);
        return "";
    } catch (const PgError &error) {
        // An error without an SQLSTATE gets the word "lost", because an empty string already means
        // success here. A comparison with "" or with "42501" then fails visibly.
        return error.sqlState().empty() ? "lost" : error.sqlState();
    }
}

// Reads the timeout in force for this session. PostgreSQL applies a role's stored settings at
// login, so a value set with ALTER ROLE shows only on a connection opened afterwards; "0" means no
// timeout.
std::string statementTimeoutOf(PgConnection &db)
{
    return db.query("SHOW statement_timeout").text(0, 0);
}

// A club as it was before its machines had roles of their own: every
// machine logged in as one role, granted the game's functions directly.
void makeSharedRoleClub(const ThrowawayPostgres &server, const std::string &database)
{
    PgConnection admin(server.adminConninfo(database));
    // runStepsBefore works inside a transaction its caller has opened, so the steps, the stored
    // version, the club's row and the role's rights all commit together.
    admin.exec("BEGIN");
    // Stops short of kMachinesStep and stores that step's index as the version. This is the point
    // upgradeClub starts from, and the number the upgrade test compares with clubMachinesStep().
    runStepsBefore(admin, kMachinesStep);
    admin.exec("INSERT INTO equilo.club (name) VALUES ('Старый')");
    // Here grant_machines still takes the role to grant to; the later form, called in a test
    // below, takes no argument. It has to run before the next line, because ALTER ROLE fails on a
    // role that does not exist.
    admin.exec("SELECT equilo.grant_machines('old_club', NULL)");
    admin.exec("ALTER ROLE old_club PASSWORD 'old-secret'");
    admin.exec("COMMIT");
}

// A password changed, a setting stored: each reaches its own role only.
TEST_F(ClubMachines, AMachineChangesItsOwnRoleAndNoOtherMachines)
{
    // Together with kRole from SetUp the club now has three machines: one that attacks, one added
    // the same way, and one that was there before.
    addMachineNamed("pc_a", "a-secret");
    addMachineNamed("pc_b", "b-secret");
    {
        PgConnection a(server->conninfo("pc_a", "a-secret"));
        ASSERT_TRUE(a.ok()) << a.errorMessage();
        // Each statement needs a right over another role, over the database, or over an attribute
        // of the machine's own role that it may not raise. A connection limit of -1, for example,
        // would mean no limit at all. The roles named exist, so a failure is about rights and not
        // about a missing name.
        const char *refused[] = {
            "ALTER ROLE pc_b PASSWORD 'mine-now'",
            "ALTER ROLE equilo_club PASSWORD 'mine-now'",
            "ALTER ROLE club_machines PASSWORD 'mine-now'",
            "ALTER ROLE pc_b SET statement_timeout = '1ms'",
            "ALTER ROLE equilo_club SET statement_timeout = '1ms'",
            "ALTER ROLE club_machines SET statement_timeout = '1ms'",
            "ALTER ROLE ALL SET statement_timeout = '1ms'",
            "ALTER DATABASE club SET statement_timeout = '1ms'",
            "ALTER ROLE pc_a CONNECTION LIMIT -1",
            "ALTER ROLE pc_a CREATEROLE",
            "ALTER ROLE pc_b NOLOGIN",
            "CREATE ROLE pc_extra LOGIN PASSWORD 'x'",
            "GRANT club_machines TO pc_b",
            "REVOKE club_machines FROM pc_b",
            "DROP ROLE pc_b",
        };
        // 42501 is PostgreSQL's insufficient_privilege. Asking for that exact code keeps a syntax
        // error or an unknown role from passing as a refusal.
        for (const char *sql : refused)
            EXPECT_EQ(refusalOf(a, sql), "42501") << sql;
        // What a machine may do to itself locks only itself out.
        EXPECT_EQ(refusalOf(a, "ALTER ROLE pc_a SET statement_timeout = '1ms'"), "");
        // The password is checked only at login, so this session carries on after the change. The
        // old and the new password are both tried on fresh connections below.
        EXPECT_EQ(refusalOf(a, "ALTER ROLE pc_a PASSWORD 'a-changed'"), "");
        // As the group it may store a setting there, which no login reads.
        EXPECT_EQ(refusalOf(a, "SET ROLE club_machines"), "");
        // The answers of these two are deliberately not checked: the server may accept or refuse
        // them. What matters is that settings come from the role that logs in and not from the
        // groups it belongs to, which the logins of pc_b and kRole confirm below.
        refusalOf(a, "ALTER ROLE club_machines SET statement_timeout = '1ms'");
        refusalOf(a, "ALTER ROLE club_machines SET lock_timeout = '1ms'");
    }
    // The old password failing and the new one working shows that the change really took effect.
    // Without this, the checks on the other machines would prove little.
    EXPECT_EQ(problemOpening(server->conninfo("pc_a", "a-secret")), ClubProblem::WrongPassword);
    PgConnection a(server->conninfo("pc_a", "a-changed"));
    ASSERT_TRUE(a.ok()) << a.errorMessage();
    EXPECT_EQ(statementTimeoutOf(a), "1ms");

    // Both other machines must still log in with their first passwords and see no timeout,
    // although pc_a stored one for itself and tried to store one for the group.
    for (const char *role : {"pc_b", kRole}) {
        // The loop variable is a plain C string, so one side is made a std::string to compare the
        // text and not the pointers.
        const std::string password = role == std::string(kRole) ? kRolePassword : "b-secret";
        EXPECT_EQ(problemOpening(server->conninfo(role, password)), ClubProblem::None) << role;
        PgConnection other(server->conninfo(role, password));
        EXPECT_EQ(statementTimeoutOf(other), "0") << role;
    }
    // A successful login alone would not show that the game still works, so pc_b also registers a
    // player, logs her in and reads the table, which then holds her single row.
    auto club = std::make_unique<ClubStore>(server->conninfo("pc_b", "b-secret"),
                                            ClubKeyCost::minimum());
    sessionOf(*club, "Аня");
    EXPECT_EQ(club->table().size(), 1u);
}

// PostgreSQL lets a role signal the backends of roles it is a member of. Sharing a group must not
// give one machine that power over another, over the first machine or over the administrator.
TEST_F(ClubMachines, NoMachineEndsAnotherMachinesConnections)
{
    addMachineNamed("pc_a", "a-secret");
    addMachineNamed("pc_b", "b-secret");
    PgConnection a(server->conninfo("pc_a", "a-secret"));
    PgConnection b(server->conninfo("pc_b", "b-secret"));
    PgConnection shared(machineConninfo());
    PgConnection admin(server->adminConninfo());
    ASSERT_TRUE(a.ok() && b.ok() && shared.ok() && admin.ok());
    // Three kinds of target: a machine added like the attacker, the machine made in SetUp, and the
    // administrator's own session.
    for (PgConnection *victim : {&b, &shared, &admin}) {
        // Each target reports its own backend's process id, so the attacker is given ids that
        // really exist. An id nobody has could fail to be signalled without any right being
        // tested.
        const PgParam pid = PgParam::text(victim->query("SELECT pg_backend_pid()").text(0, 0));
        // pg_terminate_backend ends a whole connection, while pg_cancel_backend stops only the
        // statement it is running. They are separate functions, so each is tried.
        EXPECT_EQ(refusalOf(a, "SELECT pg_terminate_backend($1::integer)", {pid}), "42501");
        EXPECT_EQ(refusalOf(a, "SELECT pg_cancel_backend($1::integer)", {pid}), "42501");
    }
    // Runs after every attempt has been made. A connection that had been ended would make query
    // throw here, so an answer of 1 shows that the target survived.
    for (PgConnection *victim : {&b, &shared, &admin})
        EXPECT_EQ(victim->query("SELECT 1").number(0, 0), 1);
}

// Large objects outlive the connection that writes them; advisory locks
// fill the server's lock table; temporary tables and tables of the public
// schema are the machines' to make in no club.
TEST_F(ClubMachines, AMachineWritesNothingOutsideTheGamesFunctions)
{
    PgConnection machine(machineConninfo());
    ASSERT_TRUE(machine.ok()) << machine.errorMessage();
    // The right to execute a function is checked before it runs. That is why lo_put and lo_unlink
    // can name object 1 without it existing: a call that got through would fail with another code,
    // and the comparison with 42501 would catch it.
    const char *refused[] = {
        "SELECT lo_from_bytea(0, 'x')",
        "SELECT lo_create(0)",
        "SELECT lo_creat(-1)",
        "SELECT lo_import('/etc/hostname')",
        "SELECT lo_put(1, 0, 'x')",
        "SELECT lo_unlink(1)",
        "SELECT pg_advisory_lock(1)",
        "SELECT pg_try_advisory_lock(1)",
        "SELECT pg_advisory_xact_lock(1)",
        "SELECT pg_advisory_lock_shared(1, 2)",
        "CREATE TEMP TABLE mine (x int)",
        "CREATE TABLE public.mine (x int)",
        "CREATE SCHEMA mine",
    };
    for (const char *sql : refused)
        EXPECT_EQ(refusalOf(machine, sql), "42501") << sql;
    // The catalogue has one row for each large object in the database, so zero confirms from the
    // administrator's side that nothing was left behind.
    EXPECT_EQ(adminNumber("SELECT count(*) FROM pg_largeobject_metadata"), 0);
}

// The connection limit belongs to the role. A machine that uses up its own share must therefore be
// stopped by its own limit, with room left for the others on the server.
TEST_F(ClubMachines, OneMachineHoldingItsConnectionsLeavesTheOthersIn)
{
    addMachineNamed("pc_a", "a-secret");
    addMachineNamed("pc_b", "b-secret");
    std::vector<std::unique_ptr<PgConnection>> held;
    // addMachineNamed gives kDefaultMachineConnections when no limit is passed, so this loop fills
    // pc_a's share exactly. The vector keeps the connections open; as loop locals they would close
    // on each turn and the limit would never be reached.
    for (int i = 0; i < kDefaultMachineConnections; ++i) {
        held.push_back(std::make_unique<PgConnection>(server->conninfo("pc_a", "a-secret")));
        ASSERT_TRUE(held.back()->ok()) << held.back()->errorMessage();
    }
    // A refused login does not throw from the constructor; it leaves ok() false and the reason in
    // errorMessage(). Finding the role's name in that text tells its own limit from a full server.
    PgConnection oneMore(server->conninfo("pc_a", "a-secret"));
    EXPECT_FALSE(oneMore.ok());
    EXPECT_NE(oneMore.errorMessage().find("pc_a"), std::string::npos) << oneMore.errorMessage();
    EXPECT_EQ(problemOpening(server->conninfo("pc_b", "b-secret")), ClubProblem::None);

    const ClubMachineList list = listMachines(server->adminConninfo());
    ASSERT_TRUE(list.outcome.ok) << list.outcome.message;
    // kRole from SetUp and the two added here. The checks below read the list by position, so they
    // also fix its order.
    ASSERT_EQ(list.machines.size(), 3u);
    EXPECT_EQ(list.machines[0].name, kRole);
    EXPECT_EQ(list.machines[1].name, "pc_a");
    // Equal to the limit and not one above it: the refused attempt is not counted as a connection.
    EXPECT_EQ(list.machines[1].connections, kDefaultMachineConnections);
    EXPECT_EQ(list.machines[1].connectionLimit, kDefaultMachineConnections);
    // pc_b did connect a moment ago, but problemOpening destroys its ClubStore before it returns,
    // so nothing of pc_b's is held open.
    EXPECT_EQ(list.machines[2].connections, 0);
}

// A machine's name becomes a role of the cluster: only a new role of a
// plain name, and only a machine of this club is ever removed.
TEST_F(ClubMachines, OnlyNewPlainRolesBecomeMachinesAndOnlyMachinesAreRemoved)
{
    const std::string admin = server->adminConninfo();
    // Each name breaks one rule: empty, a capital, a leading digit, a hyphen, a space, the pg_
    // prefix PostgreSQL reserves, quoted SQL, and 64 characters where a PostgreSQL identifier
    // holds 63 bytes. The last three are well formed but already exist as the administrator, a
    // machine and the machines' group.
    const std::vector<std::string> names = {"",
                                            "Pc1",
                                            "1pc",
                                            "pc-1",
                                            "pc 1",
                                            "pg_pc",
                                            "pc\"; DROP ROLE x; --",
                                            std::string(64, 'p'),
                                            "equilo_admin",
                                            kRole,
                                            "club_machines"};
    for (const std::string &name : names) {
        MachineOptions machine;
        machine.name = name;
        // A password is supplied so that the name is the one thing left to refuse.
        machine.password = "x";
        EXPECT_FALSE(addMachine(admin, machine).ok) << name;
    }
    // The name is a good one and the limit is one above the maximum, so the refusal can come only
    // from the limit.
    MachineOptions tooMany;
    tooMany.name = "pc_many";
    tooMany.connectionLimit = kMaxMachineConnections + 1;
    EXPECT_FALSE(addMachine(admin, tooMany).ok);
    // None of these is a machine of the club: the administrator, the group itself, a role
    // PostgreSQL predefines, and a name no role has. Removing by name alone would drop the first
    // two.
    for (const char *name : {"equilo_admin", "club_machines", "pg_signal_backend", "nobody_at_all"})
        EXPECT_FALSE(removeMachine(admin, name).ok) << name;
    EXPECT_EQ(problemOpening(machineConninfo()), ClubProblem::None);
    // Looks the roles up on the server itself: a removal that reported failure but had already
    // dropped the role would leave fewer than three.
    EXPECT_EQ(adminNumber("SELECT count(*) FROM pg_roles WHERE rolname IN "
                          "('equilo_admin', 'club_machines', 'pg_signal_backend')"),
              3);
    // Only the machine from SetUp is listed, so none of the refused additions was left half made.
    EXPECT_EQ(listMachines(admin).machines.size(), 1u);
}

// An administrator who is no superuser (the database's owner, with
// CREATEROLE) makes the club and its machines; what only a superuser may
// take back is named, and a machine removed keeps no right in the club
// even where its connection could not be ended.
TEST_F(ClubMachines, AnAdministratorWhoIsNoSuperuserRunsTheClub)
{
    {
        // The superuser is needed just for the role and the database. The block closes its
        // connection, and from here on the club is run with club_owner's rights.
        PgConnection superuser(server->adminConninfo("postgres"));
        superuser.exec("CREATE ROLE club_owner LOGIN CREATEROLE PASSWORD 'owner-secret'");
        superuser.exec("CREATE DATABASE owned OWNER club_owner");
    }
    const std::string owner = server->conninfo("club_owner", "owner-secret", "owned");
    const ClubAdminOutcome made = initClub(owner, {});
    ASSERT_TRUE(made.ok) << made.message;
    // Matches the stem of the Russian word for superuser, so the check holds whatever case ending
    // the message uses. Init succeeds and still has to tell the owner what was left undone.
    EXPECT_NE(made.message.find("суперпользовател"), std::string::npos) << made.message;
    MachineOptions machine;
    machine.name = "owned_pc";
    machine.password = "pc-secret";
    ASSERT_TRUE(addMachine(owner, machine).ok);
    const std::string conninfo = server->conninfo("owned_pc", "pc-secret", "owned");
    // Opened before the removal and kept open on purpose: this is the connection that an owner
    // without superuser rights may be unable to end.
    PgConnection open(conninfo);
    ASSERT_TRUE(open.ok()) << open.errorMessage();
    EXPECT_EQ(open.query("SELECT count(*) FROM equilo.club_info()").number(0, 0), 1);

    const ClubAdminOutcome removed = removeMachine(owner, "owned_pc");
    ASSERT_TRUE(removed.ok) << removed.message;
    // Members of pg_signal_backend may end other roles' connections, so naming it tells the owner
    // which right was lacking. The removal itself still counts as done.
    EXPECT_NE(removed.message.find("pg_signal_backend"), std::string::npos) << removed.message;
    // Rights are checked for each statement and not once at login. The open session therefore
    // loses the game's functions as soon as the role's rights are gone, even though it stays
    // connected.
    EXPECT_EQ(refusalOf(open, "SELECT * FROM equilo.club_info()"), "42501");
    // With password login PostgreSQL answers a missing role in the same way as a bad password, so
    // a removed machine shows up as WrongPassword.
    EXPECT_EQ(problemOpening(conninfo), ClubProblem::WrongPassword);
    // kRole still exists on this server but belongs to the club in the other database, so an empty
    // list shows that listing goes by club and not by server.
    EXPECT_TRUE(listMachines(owner).machines.empty());
}

// A second club on the same server has a group of its own; the first
// club's roles, and their passwords, stay as they were.
TEST_F(ClubMachines, InitOfASecondClubLeavesTheFirstClubsRolesAlone)
{
    server->createDatabase("second");
    const std::string second = server->adminConninfo("second");
    ClubInitOptions sameGroup;
    // Roles belong to the whole cluster and not to one database. The first club's group therefore
    // already takes this name, although the second database is still empty.
    sameGroup.machinesGroup = "club_machines";
    const ClubAdminOutcome refused = initClub(second, sameGroup);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("уже существует"), std::string::npos) << refused.message;
    PgConnection secondAdmin(second);
    // to_regnamespace gives NULL for a schema that does not exist, where a plain cast would raise
    // an error. False means the refused init left no schema, so the init that follows starts from
    // nothing.
    EXPECT_FALSE(secondAdmin.query("SELECT to_regnamespace('equilo') IS NOT NULL").boolean(0, 0));

    // With default options the club gets a group named after its database: second_machines here,
    // beside the first club's club_machines.
    const ClubAdminOutcome made = initClub(second, {});
    ASSERT_TRUE(made.ok) << made.message;
    EXPECT_NE(made.message.find("second_machines"), std::string::npos) << made.message;
    MachineOptions taken;
    // The role exists already, though not in this club. Had addMachine taken it over, the first
    // club's machine would now have second-secret as its password, and the login with
    // kRolePassword below would fail.
    taken.name = kRole;
    taken.password = "second-secret";
    EXPECT_FALSE(addMachine(second, taken).ok);
    MachineOptions own;
    own.name = "pc_second";
    own.password = "second-secret";
    ASSERT_TRUE(addMachine(second, own).ok);

    EXPECT_EQ(problemOpening(machineConninfo()), ClubProblem::None);
    EXPECT_EQ(problemOpening(server->conninfo("pc_second", "second-secret", "second")),
              ClubProblem::None);
    // Neither club's machines reach the other's database.
    EXPECT_EQ(problemOpening(server->conninfo(kRole, kRolePassword, "second")), ClubProblem::Refused);
    EXPECT_EQ(problemOpening(server->conninfo("pc_second", "second-secret")), ClubProblem::Refused);
    // Each club lists one machine, although the server now has a machine role for both.
    EXPECT_EQ(listMachines(server->adminConninfo()).machines.size(), 1u);
    EXPECT_EQ(listMachines(second).machines.size(), 1u);
}

// Upgrade locks a table no machine can lock, within a time: an advisory
// lock holds nothing up, and a transaction a machine leaves open makes
// upgrade refuse promptly, naming it. The shared role of the old club
// keeps working, as a machine, until the administrator removes it.
TEST_F(ClubMachines, UpgradeOfASharedRoleClubIsHeldOffByNoMachine)
{
    server->createDatabase("old");
    makeSharedRoleClub(*server, "old");
    const std::string old = server->adminConninfo("old");
    const std::string shared = server->conninfo("old_club", "old-secret", "old");
    // Holds its lock for the session and not for a transaction, so the lock stays through both
    // upgrades below. The same connection is used again at the end, to see whether removing the
    // machine cuts it off.
    PgConnection locker(shared);
    ASSERT_TRUE(locker.ok()) << locker.errorMessage();
    // The key older versions of upgrade took.
    locker.exec("SELECT pg_advisory_lock(7145203)");
    PgConnection lingering(shared);
    // Locks taken in a transaction last until it ends. The finished SELECT therefore still holds
    // its locks while the connection sits idle, which is the state upgrade has to wait for.
    lingering.exec("BEGIN");
    lingering.exec("SELECT * FROM equilo.club_info()");

    ClubUpgradeOptions options;
    // Bounds the wait for the lock, so the blocked upgrade gives up after about 200 ms instead of
    // waiting for as long as the transaction stays open.
    options.lockTimeout = 200ms;
    const ClubAdminOutcome busy = upgradeClub(old, options);
    EXPECT_FALSE(busy.ok);
    EXPECT_NE(busy.message.find("занят"), std::string::npos) << busy.message;
    // Naming the role tells the administrator which machine to close.
    EXPECT_NE(busy.message.find("old_club"), std::string::npos) << busy.message;
    PgConnection admin(old);
    // The refused upgrade must leave the stored version where makeSharedRoleClub put it; a partly
    // upgraded club would show another number.
    EXPECT_EQ(admin.query("SELECT version FROM equilo.schema_version").number(0, 0),
              (long long)clubMachinesStep());

    // Ending the transaction releases its locks. The advisory lock of the first connection is
    // still held, so the success that follows shows upgrade does not wait for it.
    lingering.exec("COMMIT");
    const ClubAdminOutcome upgraded = upgradeClub(old, options);
    ASSERT_TRUE(upgraded.ok) << upgraded.message;
    EXPECT_NE(upgraded.message.find("old_machines"), std::string::npos) << upgraded.message;
    // The message quotes the command that removes the shared role, because upgrade leaves that
    // role working and its removal to the administrator.
    EXPECT_NE(upgraded.message.find("machine remove old_club"), std::string::npos) << upgraded.message;
    EXPECT_EQ(admin.query("SELECT version FROM equilo.schema_version").number(0, 0), kClubSchemaVersion);

    // The shared role is a machine now, with exactly the group's rights.
    EXPECT_EQ(problemOpening(shared), ClubProblem::None);
    const ClubMachineList list = listMachines(old);
    ASSERT_EQ(list.machines.size(), 1u);
    EXPECT_EQ(list.machines[0].name, "old_club");
    // aclexplode gives one row for each right granted on the schema. Zero rows for old_club mean
    // its former direct grants are gone and its access comes through the group, so leaving the
    // group is enough to lose it.
    EXPECT_EQ(admin
                  .query("SELECT count(*) FROM pg_namespace n, aclexplode(n.nspacl) g "
                         "WHERE n.nspname = 'equilo' AND g.grantee = 'old_club'::regrole")
                  .number(0, 0),
              0);
    // A fresh login of the old role. The call that succeeded on this role before the upgrade is
    // now refused.
    PgConnection again(shared);
    EXPECT_EQ(refusalOf(again, "SELECT pg_advisory_lock(1)"), "42501");
    MachineOptions own;
    own.name = "old_pc1";
    own.password = "pc1-secret";
    // The club gets a machine of its own before the shared role is removed, which is the order an
    // administrator would follow to keep the club in use.
    ASSERT_TRUE(addMachine(old, own).ok);
    const ClubAdminOutcome removed = removeMachine(old, "old_club");
    ASSERT_TRUE(removed.ok) << removed.message;
    // The connection was opened before the upgrade and lived through it. The throw shows that
    // removing the machine also ended its open sessions, and with them the advisory lock.
    EXPECT_THROW(locker.query("SELECT 1"), PgError);
    EXPECT_EQ(problemOpening(shared), ClubProblem::WrongPassword);
    EXPECT_EQ(problemOpening(server->conninfo("old_pc1", "pc1-secret", "old")), ClubProblem::None);
}

// Runs the club's server with TLS, since a client certificate can be presented only during a TLS
// handshake. The two helpers each build a part of the connection string: withoutPassword says who
// logs in and where, and clientCertificate adds the proof.
class ClubCertificateMachines : public ClubFixture {
protected:
    ClubCertificateMachines() : ClubFixture(ThrowawayPostgres::Tls::On) {}

    // A client certificate for commonName, signed by the club's authority:
    // the connection string's part that presents it.
    std::string clientCertificate(const std::string &commonName)
    {
        const std::filesystem::path tls = server->folder() / "tls";
        const std::filesystem::path key = server->folder() / (commonName + ".key");
        const std::filesystem::path csr = server->folder() / (commonName + ".csr");
        const std::filesystem::path crt = server->folder() / (commonName + ".crt");
        // Two commands joined by &&: the first makes an unencrypted key and a request whose CN is
        // commonName, the second signs that request with the club's authority. The name goes into
        // the shell line and the file names as it stands, so it has to be a plain word, such as a
        // role's name.
        const std::string make =
            "openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " +
            key.string() + " -out " + csr.string() + " -subj /CN=" + commonName +
            " 2>/dev/null && openssl x509 -req -in " + csr.string() + " -CA " +
            (tls / "ca.crt").string() + " -CAkey " + (tls / "ca.key").string() +
            " -set_serial 7 -days 2 -out " + crt.string() + " 2>/dev/null";
        // Covers both commands: if the first fails the second is skipped, and the status is not
        // zero in either case.
        EXPECT_EQ(std::system(make.c_str()), 0);
        ::chmod(key.c_str(), S_IRUSR | S_IWUSR);
        // libpq refuses a private key that others can read, which is why the file's mode is
        // narrowed to its owner first. The leading space lets the result be appended directly to a
        // connection string.
        return " sslcert=" + crt.string() + " sslkey=" + key.string();
    }

    // The connection string of role over TLS with no password.
    std::string withoutPassword(const std::string &role)
    {
        // The password given here is only a filler, cut off again on the next line.
        std::string conninfo = server->tlsConninfo(role, "unused", server->certificateAuthority());
        // Cuts from the last " password=" to the end of the string, so it relies on the password
        // being the final part. If it were not, whatever followed would be lost too.
        return conninfo.substr(0, conninfo.rfind(" password="));
    }
};

// A machine without a password logs in with a certificate bearing its name,
// and with no other machine's.
TEST_F(ClubCertificateMachines, AMachineWithoutAPasswordLogsInWithItsCertificate)
{
    // No password is set, so the role has none that could open it.
    MachineOptions machine;
    machine.name = "pc_cert";
    ASSERT_TRUE(addMachine(server->adminConninfo(), machine).ok);
    const std::string certificate = clientCertificate("pc_cert");
    {
        // PostgreSQL uses the first line of pg_hba.conf that matches a connection, so the new rule
        // must stand above the old ones. The old text is read in full before the file is opened
        // again, because opening it with trunc empties it.
        const std::filesystem::path hba = server->folder() / "data" / "pg_hba.conf";
        std::stringstream rest;
        rest << std::ifstream(hba).rdbuf();
        // The plus sign makes the rule cover every member of club_machines, and the cert method
        // demands a valid client certificate whose CN equals the role logging in.
        std::ofstream(hba, std::ios::trunc) << "hostssl club +club_machines 127.0.0.1/32 cert\n"
                                            << rest.str();
    }
    PgConnection admin(server->adminConninfo());
    // The server checks client certificates against the club's authority.
    admin.exec(
        ("ALTER SYSTEM SET ssl_ca_file = '" + (server->folder() / "tls" / "ca.crt").string() + "'")
            .c_str());
    // One reload brings in both changes, the new pg_hba.conf line and ssl_ca_file. The call only
    // signals the server and does not wait for the files to be read.
    admin.exec("SELECT pg_reload_conf()");
    const std::string own = withoutPassword("pc_cert") + certificate;
    // The server reads the file again soon after the signal.
    ClubProblem problem = problemOpening(own);
    // Tries again every 50 ms, up to 100 times, which is about five seconds, and stops at the
    // first login that succeeds.
    for (int attempt = 0; attempt < 100 && problem != ClubProblem::None; ++attempt) {
        std::this_thread::sleep_for(50ms);
        problem = problemOpening(own);
    }
    EXPECT_EQ(problem, ClubProblem::None);
    // These refusals are checked after the successful login, once the new rule is known to be in
    // force. They cover another machine's name with pc_cert's certificate, no certificate at all,
    // and an empty password without a certificate.
    EXPECT_NE(problemOpening(withoutPassword(kRole) + certificate), ClubProblem::None);
    EXPECT_NE(problemOpening(withoutPassword("pc_cert")), ClubProblem::None);
    EXPECT_NE(problemOpening(server->tlsConninfo("pc_cert", "", server->certificateAuthority())),
              ClubProblem::None);
}

// The machine's role goes while a player is in a match: its result is
// refused plainly and waits in the outbox, and counts once the machine has
// a role again.
TEST_F(ClubMachines, AResultOfAMachineRemovedMidMatchWaitsInTheOutbox)
{
    addMachineNamed("pc_gone", "gone-secret");
    const std::string gone = server->conninfo("pc_gone", "gone-secret");
    auto club = std::make_unique<ClubStore>(gone, ClubKeyCost::minimum());
    // The player logs in while the role still exists. The session belongs to the player and not to
    // the machine, which is what lets another machine deliver the result later.
    const std::string session = sessionOf(*club, "Вася");
    // Read while the club still answers. The outbox files results under the club's id, so the id
    // must be at hand even when the club cannot be reached.
    const std::string clubId = club->clubId();
    ResultOutbox outbox(server->folder() / "outbox.db");

    const ClubAdminOutcome removed = removeMachine(server->adminConninfo(), "pc_gone");
    ASSERT_TRUE(removed.ok) << removed.message;
    // The message reports one connection ended, the one the ClubStore above holds.
    EXPECT_NE(removed.message.find("завершено подключений: 1"), std::string::npos) << removed.message;

    const WaitingResult result{"Вася", session,
                               resultOf(playedReplay(PlayedMatch::Victory, "Вася", 31, 25))};
    const ClubRecording recording = recordClubResult(club.get(), clubId, outbox, result);
    // An empty delivery means the club gave no verdict on the result. That differs from a result
    // the club received and rejected, and it is the case in which the result must be kept.
    EXPECT_FALSE(recording.delivery.has_value());
    EXPECT_EQ(recording.sending.problem, ClubProblem::WrongPassword);
    EXPECT_FALSE(clubProblemText(recording.sending.problem).empty());
    // The result is in the outbox file and not just in memory, so it outlasts the failed sending.
    EXPECT_EQ(outbox.count(clubId), 1);
    EXPECT_EQ(problemOpening(gone), ClubProblem::WrongPassword);

    // A machine of a different name takes over. Sending works from the outbox and the stored
    // session, so nothing ties the result to the role it was first meant to go through.
    addMachineNamed("pc_back", "back-secret");
    ClubStore back(server->conninfo("pc_back", "back-secret"), ClubKeyCost::minimum());
    const OutboxSending sending = sendWaitingResults(back, outbox);
    EXPECT_EQ(sending.problem, ClubProblem::None);
    EXPECT_EQ(sending.sent, 1);
    // A delivered result waits for the administrator's check before it counts, so the table is
    // read only after the verifier has run. The 25 points are the score the replay was made with.
    verifyNow();
    EXPECT_EQ(rowOf(back, "Вася").totals.score, 25);
}

// A function a later step adds reaches the machines when, and only when,
// it is the game's: SECURITY DEFINER. No list to keep up to date.
TEST_F(ClubMachines, TheGroupIsGrantedEverySecurityDefinerFunctionAndNoOther)
{
    PgConnection admin(server->adminConninfo());
    // administrators_new is granted to the group by hand before grant_machines runs. The refusal
    // below therefore shows that the call also takes rights away and does not merely leave them
    // ungranted. The two functions differ in SECURITY DEFINER, the mark it goes by.
    admin.runScript("CREATE FUNCTION equilo.games_new() RETURNS integer LANGUAGE sql SECURITY DEFINER "
                    "SET search_path = equilo, pg_temp AS 'SELECT 7';"
                    "CREATE FUNCTION equilo.administrators_new() RETURNS integer LANGUAGE sql "
                    "AS 'SELECT 8';"
                    "GRANT EXECUTE ON FUNCTION equilo.administrators_new() TO club_machines;"
                    "SELECT equilo.grant_machines();");
    PgConnection machine(machineConninfo());
    EXPECT_EQ(machine.query("SELECT equilo.games_new()").number(0, 0), 7);
    EXPECT_EQ(refusalOf(machine, "SELECT equilo.administrators_new()"), "42501");
    // One of the club's own functions, refused in the same way: settling a result is not a
    // machine's to do.
    EXPECT_EQ(refusalOf(machine, "SELECT equilo.settle_result(gen_random_uuid(), true, '', NULL, NULL)"),
              "42501");
}

// Every function a machine may call, from the catalogue, against the list
// of the game's functions; then each called as a hostile client would, with
// NULL, empty, oversized and another player's arguments, expecting the
// refusal.
TEST_F(ClubMachines, MachinesMayRunOnlyTheGamesFunctions)
{
    // Written as PostgreSQL prints a regprocedure: with the schema, and with argument types
    // separated by commas without spaces. A new game function needs a line here and at least one
    // call in the table below; the test fails if either is missing.
    const std::set<std::string> gamesFunctions = {
        "equilo.championship_page(bytea,integer)",
        "equilo.championship_table()",
        "equilo.check_login(text)",
        "equilo.choose_password(text,bytea,bytea,bigint,bigint,bytea)",
        "equilo.club_info()",
        "equilo.club_levels()",
        "equilo.level_body(text)",
        "equilo.level_progress(bytea)",
        "equilo.level_record_replay(text,text)",
        "equilo.level_table(text,integer)",
        "equilo.held_results(uuid[])",
        "equilo.known_sessions(bytea[])",
        "equilo.log_in(text,bytea)",
        "equilo.log_out(bytea)",
        "equilo.match_replay(bytea,bigint)",
        "equilo.password_salt(text)",
        "equilo.publish_level(bytea,text,bytea,text)",
        "equilo.recent_matches(bytea)",
        "equilo.record_replay(text)",
        "equilo.record_result(bytea,uuid,integer,integer,integer,boolean,bigint,text,bytea)",
        "equilo.register_player(text,bytea,bigint,bigint,bytea)",
    };
    PgConnection machine(machineConninfo());
    ASSERT_TRUE(machine.ok()) << machine.errorMessage();
    std::set<std::string> executable;
    // Outside the system's own schemas, wherever the machine may reach.
    PgRows rows = machine.query(
        "SELECT p.oid::regprocedure::text FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
        "WHERE n.nspname NOT IN ('pg_catalog', 'information_schema') "
        "AND has_schema_privilege(n.oid, 'USAGE') AND has_function_privilege(p.oid, 'EXECUTE')");
    for (int row = 0; row < rows.count(); ++row)
        executable.insert(rows.text(row, 0));
    // Compares whole sets, so it fails both for a function machines should not reach and for a
    // game function they have lost.
    EXPECT_EQ(executable, gamesFunctions);
    // The doubled backslash reaches SQL as a single one and makes the underscore literal. Without
    // it the pattern would match any name beginning with "lo" and one more character, such as
    // lower or log, which machines may well call.
    EXPECT_EQ(
        machine
            .query("SELECT count(*) FROM pg_proc p WHERE p.pronamespace = 'pg_catalog'::regnamespace "
                   "AND (p.proname LIKE 'lo\\_%' OR p.proname IN ('loread', 'lowrite') "
                   "OR p.proname LIKE '%advisory%') AND has_function_privilege(p.oid, 'EXECUTE')")
            .number(0, 0),
        0);

    // Two players: Аня, who calls, and Боря, whose match and result she aims at.
    std::string anya, borya;
    {
        // The store closes at the end of the block, but the two sessions stay valid and are used
        // below over a bare connection.
        auto club = openClub();
        anya = sessionOf(*club, "Аня");
        borya = sessionOf(*club, "Боря");
        // Exactly one result is recorded. The two queries that follow have no WHERE clause and
        // depend on that to read Боря's id and number.
        ASSERT_EQ(
            club->sendResult(borya, resultOf(playedReplay(PlayedMatch::Victory, "Боря", 5, 9))).status,
            ClubDelivery::Status::Recorded);
    }
    PgConnection admin(server->adminConninfo());
    const std::string boryasId = admin.query("SELECT id::text FROM equilo.result").text(0, 0);
    const std::string boryasNumber = admin.query("SELECT number::text FROM equilo.result").text(0, 0);

    const PgParam null{};
    const PgParam empty = PgParam::text("");
    const PgParam emptyBytes = PgParam::bytes("");
    // One byte over a mebibyte: 2^20 + 1 = 1,048,577 bytes.
    const PgParam hugeText = PgParam::text(std::string((1 << 20) + 1, 'x'));
    const PgParam hugeBytes = PgParam::bytes(std::string((1 << 20) + 1, 'x'));
    // The salt of 16 bytes and the key of 32 have acceptable sizes: the registration of Боря with
    // both is answered "taken" and not "invalid". The other registrations can therefore spoil one
    // argument at a time.
    const PgParam salt = PgParam::bytes(std::string(16, 's'));
    const PgParam key = PgParam::bytes(std::string(32, 'k'));
    const PgParam a = PgParam::bytes(anya);
    // A well-formed id that no result in the club has, so calls using it are refused for some
    // other argument.
    const PgParam someId = PgParam::text("6f1c2b9e-53a0-4c1d-9a7e-0c1e2d3f4a5b");
    std::string manyIds = "{";
    // Builds an array of 10,000 distinct ids. The last group of a UUID has 12 digits, and
    // 100000000000 + i keeps that length for every i here: the first ends in 100000000000, the
    // last in 100000009999.
    for (int i = 0; i < 10000; ++i)
        manyIds += (i ? "," : "") + std::string("00000000-0000-4000-8000-") +
                   std::to_string(100000000000 + i);
    manyIds += "}";

    // NoRows, Null and Rows describe the shape of the answer. The others stand for the text
    // expected in the first column of a single row; False is "f", the way PostgreSQL writes a
    // boolean as text.
    enum class Expect { NoRows, Null, Invalid, Unauthorized, Unknown, Wrong, Taken, Rows, False };
    struct Call {
        // The bare name, without schema or arguments, collected during the run to show that no
        // listed function was left out.
        const char *function;
        const char *sql;
        std::vector<PgParam> params;
        Expect expected;
    };
    const char *registerSql = "SELECT * FROM equilo.register_player($1, $2, $3::bigint, $4::bigint, $5)";
    // The caught count is fixed at 1 and the left-early flag at false, so the seven parameters are
    // the arguments the cases vary.
    const char *recordSql = "SELECT status FROM equilo.record_result($1, $2::uuid, $3::integer, 1, "
                            "$4::integer, false, $5::bigint, $6, $7)";
    // Puts the arguments in the order of $1 to $7 in recordSql, so the two must be changed
    // together.
    const auto record = [&](PgParam session, PgParam id, long long outcome, long long score,
                            long long ticks, PgParam playedAt, PgParam replay) {
        return std::vector<PgParam>{std::move(session),       std::move(id),
                                    PgParam::number(outcome), PgParam::number(score),
                                    PgParam::number(ticks),   std::move(playedAt),
                                    std::move(replay)};
    };
    const PgParam date = PgParam::text("2027-01-03T10:00:00Z");
    // Most cases spoil one argument and keep the rest acceptable, so the expected answer points at
    // that argument. A cost of 9 fails where 1 is accepted, and 1 << 40 bytes of memory fails
    // where 8192 is. Аня's valid session sending Боря's result id gets "invalid", so nobody can
    // send a result under another player's id.
    const std::vector<Call> calls = {
        {"club_info", "SELECT * FROM equilo.club_info()", {}, Expect::Rows},
        {"championship_table", "SELECT * FROM equilo.championship_table()", {}, Expect::Rows},
        {"password_salt", "SELECT * FROM equilo.password_salt($1)", {null}, Expect::NoRows},
        {"password_salt", "SELECT * FROM equilo.password_salt($1)", {empty}, Expect::NoRows},
        {"password_salt", "SELECT * FROM equilo.password_salt($1)", {hugeText}, Expect::NoRows},
        {"register_player",
         registerSql,
         {null, salt, PgParam::number(1), PgParam::number(8192), key},
         Expect::Invalid},
        {"register_player",
         registerSql,
         {empty, salt, PgParam::number(1), PgParam::number(8192), key},
         Expect::Invalid},
        {"register_player",
         registerSql,
         {hugeText, salt, PgParam::number(1), PgParam::number(8192), key},
         Expect::Invalid},
        {"register_player",
         registerSql,
         {PgParam::text("a\x01"), salt, PgParam::number(1), PgParam::number(8192), key},
         Expect::Invalid},
        {"register_player",
         registerSql,
         {PgParam::text("Новый"), null, PgParam::number(1), PgParam::number(8192), key},
         Expect::Invalid},
        {"register_player",
         registerSql,
         {PgParam::text("Новый"), hugeBytes, PgParam::number(1), PgParam::number(8192), key},
         Expect::Invalid},
        {"register_player",
         registerSql,
         {PgParam::text("Новый"), salt, null, PgParam::number(8192), key},
         Expect::Invalid},
        {"register_player",
         registerSql,
         {PgParam::text("Новый"), salt, PgParam::number(9), PgParam::number(8192), key},
         Expect::Invalid},
        {"register_player",
         registerSql,
         {PgParam::text("Новый"), salt, PgParam::number(1), PgParam::number(1LL << 40), key},
         Expect::Invalid},
        {"register_player",
         registerSql,
         {PgParam::text("Новый"), salt, PgParam::number(1), PgParam::number(8192), emptyBytes},
         Expect::Invalid},
        {"register_player",
         registerSql,
         {PgParam::text("Новый"), salt, PgParam::number(1), PgParam::number(8192), hugeBytes},
         Expect::Invalid},
        {"register_player",
         registerSql,
         {PgParam::text("Боря"), salt, PgParam::number(1), PgParam::number(8192), key},
         Expect::Taken},
        {"log_in", "SELECT status FROM equilo.log_in($1, $2)", {null, key}, Expect::Unknown},
        {"log_in", "SELECT status FROM equilo.log_in($1, $2)", {empty, key}, Expect::Unknown},
        {"log_in", "SELECT status FROM equilo.log_in($1, $2)", {hugeText, key}, Expect::Unknown},
        {"log_in",
         "SELECT status FROM equilo.log_in($1, $2)",
         {PgParam::text("Боря"), null},
         Expect::Wrong},
        {"log_in",
         "SELECT status FROM equilo.log_in($1, $2)",
         {PgParam::text("Боря"), emptyBytes},
         Expect::Wrong},
        {"log_in",
         "SELECT status FROM equilo.log_in($1, $2)",
         {PgParam::text("Боря"), hugeBytes},
         Expect::Wrong},
        {"log_in",
         "SELECT status FROM equilo.log_in($1, $2)",
         {PgParam::text("Боря"), key},
         Expect::Wrong},
        {"record_result", recordSql, record(null, someId, 0, 10, 5, date, emptyBytes),
         Expect::Unauthorized},
        {"record_result", recordSql, record(emptyBytes, someId, 0, 10, 5, date, emptyBytes),
         Expect::Unauthorized},
        {"record_result", recordSql, record(hugeBytes, someId, 0, 10, 5, date, emptyBytes),
         Expect::Unauthorized},
        {"record_result", recordSql, record(a, null, 0, 10, 5, date, emptyBytes), Expect::Invalid},
        {"record_result", recordSql, record(a, PgParam::text(boryasId), 0, 10, 5, date, emptyBytes),
         Expect::Invalid},
        {"record_result", recordSql, record(a, someId, 3, 10, 5, date, emptyBytes), Expect::Invalid},
        {"record_result", recordSql, record(a, someId, 0, -1, 5, date, emptyBytes), Expect::Invalid},
        {"record_result", recordSql, record(a, someId, 0, 10, -1, date, emptyBytes), Expect::Invalid},
        {"record_result", recordSql, record(a, someId, 0, 10, 5, null, emptyBytes), Expect::Invalid},
        {"record_result", recordSql, record(a, someId, 0, 10, 5, hugeText, emptyBytes), Expect::Invalid},
        {"record_result", recordSql, record(a, someId, 0, 10, 5, date, null), Expect::Invalid},
        {"record_result", recordSql, record(a, someId, 0, 10, 5, date, hugeBytes), Expect::Invalid},
        {"recent_matches", "SELECT * FROM equilo.recent_matches($1)", {null}, Expect::NoRows},
        {"recent_matches", "SELECT * FROM equilo.recent_matches($1)", {emptyBytes}, Expect::NoRows},
        {"recent_matches", "SELECT * FROM equilo.recent_matches($1)", {hugeBytes}, Expect::NoRows},
        {"recent_matches", "SELECT * FROM equilo.recent_matches($1)", {a}, Expect::NoRows},
        {"match_replay",
         "SELECT equilo.match_replay($1, $2::bigint)",
         {null, PgParam::text(boryasNumber)},
         Expect::Null},
        {"match_replay",
         "SELECT equilo.match_replay($1, $2::bigint)",
         {emptyBytes, PgParam::text(boryasNumber)},
         Expect::Null},
        {"match_replay",
         "SELECT equilo.match_replay($1, $2::bigint)",
         {hugeBytes, PgParam::text(boryasNumber)},
         Expect::Null},
        {"match_replay",
         "SELECT equilo.match_replay($1, $2::bigint)",
         {a, PgParam::text(boryasNumber)},
         Expect::Null},
        {"match_replay", "SELECT equilo.match_replay($1, $2::bigint)", {a, null}, Expect::Null},
        {"record_replay", "SELECT equilo.record_replay($1)", {null}, Expect::Null},
        {"record_replay", "SELECT equilo.record_replay($1)", {empty}, Expect::Null},
        {"record_replay", "SELECT equilo.record_replay($1)", {hugeText}, Expect::Null},
        // Боря's victory waits for its check: no record of his to watch yet.
        {"record_replay", "SELECT equilo.record_replay($1)", {PgParam::text("Боря")}, Expect::Null},
        {"held_results", "SELECT * FROM equilo.held_results($1::uuid[])", {null}, Expect::NoRows},
        {"held_results",
         "SELECT * FROM equilo.held_results($1::uuid[])",
         {PgParam::text("{}")},
         Expect::NoRows},
        {"held_results",
         "SELECT * FROM equilo.held_results($1::uuid[])",
         {PgParam::text(manyIds)},
         Expect::NoRows},
        {"known_sessions", "SELECT * FROM equilo.known_sessions($1::bytea[])", {null}, Expect::NoRows},
        {"known_sessions",
         "SELECT * FROM equilo.known_sessions($1::bytea[])",
         {PgParam::text("{}")},
         Expect::NoRows},
        {"known_sessions",
         "SELECT * FROM equilo.known_sessions($1::bytea[])",
         {PgParam::text("{\"\\\\x\"}")},
         Expect::NoRows},
        {"known_sessions",
         "SELECT * FROM equilo.known_sessions(ARRAY[$1::bytea])",
         {hugeBytes},
         Expect::NoRows},
        {"club_levels", "SELECT * FROM equilo.club_levels()", {}, Expect::Rows},
        // A page with no session of its own: the rows alone (bad sizes are
        // refused with an error: ClubTablePage.CallsNoClientMakesAreRefused).
        {"championship_page",
         "SELECT * FROM equilo.championship_page($1, 10) WHERE own",
         {null},
         Expect::NoRows},
        {"championship_page",
         "SELECT * FROM equilo.championship_page($1, 10) WHERE own",
         {hugeBytes},
         Expect::NoRows},
        {"level_body", "SELECT equilo.level_body($1)", {null}, Expect::Null},
        {"level_body", "SELECT equilo.level_body($1)", {empty}, Expect::Null},
        {"level_body", "SELECT equilo.level_body($1)", {hugeText}, Expect::Null},
        {"level_table", "SELECT * FROM equilo.level_table($1, 100)", {null}, Expect::NoRows},
        {"level_table", "SELECT * FROM equilo.level_table($1, 100)", {hugeText}, Expect::NoRows},
        {"level_table",
         "SELECT * FROM equilo.level_table('random', $1::integer)",
         {null},
         Expect::NoRows},
        {"level_progress", "SELECT * FROM equilo.level_progress($1)", {null}, Expect::NoRows},
        {"level_progress", "SELECT * FROM equilo.level_progress($1)", {emptyBytes}, Expect::NoRows},
        {"level_progress", "SELECT * FROM equilo.level_progress($1)", {hugeBytes}, Expect::NoRows},
        {"level_record_replay", "SELECT equilo.level_record_replay($1, $2)", {null, null}, Expect::Null},
        {"level_record_replay",
         "SELECT equilo.level_record_replay('random', $1)",
         {hugeText},
         Expect::Null},
        // Боря's victory waits for its check: no run of his in the table yet.
        {"level_record_replay",
         "SELECT equilo.level_record_replay('random', $1)",
         {PgParam::text("Боря")},
         Expect::Null},
        {"publish_level",
         "SELECT status FROM equilo.publish_level($1, $2, $3, $4)",
         {null, PgParam::text("Город"), PgParam::bytes("0 0 2\n"), PgParam::text(std::string(64, 'a'))},
         Expect::Unauthorized},
        {"publish_level",
         "SELECT status FROM equilo.publish_level($1, $2, $3, $4)",
         {a, null, PgParam::bytes("0 0 2\n"), PgParam::text(std::string(64, 'a'))},
         Expect::Invalid},
        {"publish_level",
         "SELECT status FROM equilo.publish_level($1, $2, $3, $4)",
         {a, PgParam::text("Город"), hugeBytes, PgParam::text(std::string(64, 'a'))},
         Expect::Invalid},
        {"publish_level",
         "SELECT status FROM equilo.publish_level($1, $2, $3, $4)",
         {a, PgParam::text("Город"), PgParam::bytes("0 0 2\n"), PgParam::text("random')--")},
         Expect::Invalid},
        {"check_login", "SELECT equilo.check_login($1)", {null}, Expect::Invalid},
        {"check_login", "SELECT equilo.check_login($1)", {empty}, Expect::Invalid},
        {"check_login", "SELECT equilo.check_login($1)", {hugeText}, Expect::Invalid},
        {"check_login", "SELECT equilo.check_login($1)", {PgParam::text("Боря")}, Expect::Taken},
        {"log_out", "SELECT equilo.log_out($1)", {null}, Expect::False},
        {"log_out", "SELECT equilo.log_out($1)", {emptyBytes}, Expect::False},
        {"log_out", "SELECT equilo.log_out($1)", {hugeBytes}, Expect::False},
        {"choose_password",
         "SELECT equilo.choose_password($1, $2, $3, $4::bigint, $5::bigint, $6)",
         {null, key, salt, PgParam::number(1), PgParam::number(8192), key},
         Expect::Unknown},
        {"choose_password",
         "SELECT equilo.choose_password($1, $2, $3, $4::bigint, $5::bigint, $6)",
         {hugeText, key, salt, PgParam::number(1), PgParam::number(8192), key},
         Expect::Unknown},
        // Боря's password is not the caller's to change.
        {"choose_password",
         "SELECT equilo.choose_password($1, $2, $3, $4::bigint, $5::bigint, $6)",
         {PgParam::text("Боря"), key, salt, PgParam::number(1), PgParam::number(8192), key},
         Expect::Wrong},
        {"choose_password",
         "SELECT equilo.choose_password($1, $2, $3, $4::bigint, $5::bigint, $6)",
         {PgParam::text("Боря"), null, salt, PgParam::number(1), PgParam::number(8192), key},
         Expect::Wrong},
    };
    std::set<std::string> called;
    for (const Call &call : calls) {
        called.insert(std::string("equilo.") + call.function);
        // Labels a failure with the start of the SQL and the case's index in the table, since many
        // cases share the same text. The index comes from the element's address, so the loop has
        // to take each case by reference and not as a copy.
        const std::string what = std::string(call.sql).substr(0, 60) + " #" +
                                 std::to_string(&call - calls.data());
        // The try is inside the loop, so a call that raises an SQL error is reported and the
        // remaining ones still run.
        try {
            PgRows answer = machine.query(call.sql, call.params);
            const char *status = nullptr;
            // The cases about shape finish their check and continue with the next call. Those that
            // break out have set status, which is compared after the switch.
            switch (call.expected) {
            case Expect::NoRows: EXPECT_EQ(answer.count(), 0) << what; continue;
            case Expect::Rows: EXPECT_GT(answer.count(), 0) << what; continue;
            case Expect::Null:
                // A hard assertion, because reading cell 0, 0 makes sense only if there is a row.
                // It ends the whole test and not just this case.
                ASSERT_EQ(answer.count(), 1) << what;
                EXPECT_TRUE(answer.isNull(0, 0)) << what;
                continue;
            case Expect::Invalid: status = "invalid"; break;
            case Expect::Unauthorized: status = "unauthorized"; break;
            case Expect::Unknown: status = "unknown"; break;
            case Expect::Wrong: status = "wrong"; break;
            case Expect::Taken: status = "taken"; break;
            case Expect::False: status = "f"; break;
            }
            ASSERT_EQ(answer.count(), 1) << what;
            EXPECT_EQ(answer.text(0, 0), status) << what;
        } catch (const PgError &error) {
            // An SQL error is a failure even for hostile arguments: the functions are expected to
            // answer these calls with a status, a NULL or no rows.
            ADD_FAILURE() << what << ": " << error.what();
        }
    }
    std::set<std::string> listedNames;
    // Drops the argument list, so "equilo.log_in(text,bytea)" becomes "equilo.log_in", the form in
    // which the called names were collected.
    for (const std::string &signature : gamesFunctions)
        listedNames.insert(signature.substr(0, signature.find('(')));
    EXPECT_EQ(called, listedNames) << "every function a machine may run is called above";
    // Nothing of it reached the club: Боря's one result, two players.
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result"), 1);
    // Still only Аня and Боря: none of the registrations tried above, such as those for Новый,
    // added a player.
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.player"), 2);
}

} // namespace
} // namespace equilo::testing

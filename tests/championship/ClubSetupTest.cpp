// SPDX-License-Identifier: GPL-3.0-or-later
// Creating, upgrading and joining a club; what the machines' role may do.

#include "championship/ClubSchemaVersion.h"
#include "tests/championship/ClubFixture.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace equilo::testing {
namespace {

using ClubSetup = ClubFixture;

// The output holds both standard output and the error stream, in the order they were written to
// the pipe. The exit code is -1 when the program did not end by itself, for example when a signal
// stopped it.
struct ProgramRun {
    int exitCode;
    std::string output;
};

// Runs the installed administrator's program as a user would.
ProgramRun runClubProgram(const std::string &arguments)
{
    // The line is run by the shell, so an argument with spaces has to be passed through quoted()
    // first.
    const std::string command = std::string(EQUILO_CLUB_PROGRAM) + " " + arguments + " 2>&1";
    FILE *pipe = ::popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer;
    // The output is read to its end before pclose() waits for the program; waiting first could
    // block both sides once the pipe is full.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Keeps a connection string with its spaces together as one shell argument. The text itself must
// not contain a single quote, which would end the quoting early.
std::string quoted(const std::string &text) { return "'" + text + "'"; }

TEST_F(ClubSetup, JoinedClubReportsItsName)
{
    auto club = openClub();
    EXPECT_EQ(club->clubName(), "Клуб «Кварц»");
    // Nobody is registered in a new club, so its table has no rows.
    EXPECT_TRUE(club->table().empty());
}

TEST_F(ClubSetup, ConnectionProblemsGetTheirOwnReason)
{
    // A database that can be reached but has no club in it.
    server->createDatabase("plain");
    struct Case {
        const char *what;
        std::string conninfo;
        ClubProblem expected;
    };
    // A role the server does not know gives the same reason as a wrong password. The last row
    // opens the real club in the same way, which shows that the other rows fail by what is wrong
    // in them.
    const Case cases[] = {
        {"no server", server->deadConninfo(), ClubProblem::NoServer},
        {"wrong role password", server->conninfo(kRole, "not-it"), ClubProblem::WrongPassword},
        {"unknown role", server->conninfo("stranger", "x"), ClubProblem::WrongPassword},
        {"database without a club", server->conninfo(kRole, kRolePassword, "plain"),
         ClubProblem::NotAClub},
        {"unparsable string", "host='unclosed", ClubProblem::BadConnectionString},
        {"the club", machineConninfo(), ClubProblem::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(problemOpening(c.conninfo), c.expected) << c.what;
    for (ClubProblem p : {ClubProblem::NoServer, ClubProblem::WrongPassword, ClubProblem::NotAClub,
                          ClubProblem::NewerClub, ClubProblem::BadConnectionString})
        EXPECT_FALSE(clubProblemText(p).empty());
}

TEST_F(ClubSetup, StoredConnectionStringsHoldNoPassword)
{
    // These three name a server or a service without a password and are accepted. A password is
    // then refused in both spellings, as a key and inside the address.
    EXPECT_EQ(checkClubConnectionString("host=club.example.org dbname=equilo"), ClubProblem::None);
    EXPECT_EQ(checkClubConnectionString("service=club"), ClubProblem::None);
    EXPECT_EQ(checkClubConnectionString("postgresql://u@h/db?sslmode=verify-full"), ClubProblem::None);
    EXPECT_EQ(checkClubConnectionString("host=h password=secret"),
              ClubProblem::PasswordInConnectionString);
    EXPECT_EQ(checkClubConnectionString("postgresql://u:secret@h/db"),
              ClubProblem::PasswordInConnectionString);
    EXPECT_EQ(checkClubConnectionString("host='x"), ClubProblem::BadConnectionString);
}

TEST_F(ClubSetup, NewerSchemaIsRefusedAndLeftUntouched)
{
    {
        auto club = openClub();
        club->registerPlayer("Аня", "pw");
    }
    // One above the version this program knows, whatever that number is at the moment.
    const std::string newer = std::to_string(kClubSchemaVersion + 1);
    PgConnection admin(server->adminConninfo());
    admin.exec(("UPDATE equilo.schema_version SET version = " + newer).c_str());

    EXPECT_EQ(problemOpening(machineConninfo()), ClubProblem::NewerClub);
    // Neither command may touch a club newer than the program. Both must end with 1, and the two
    // queries at the end show that the version and the registered player are still there.
    const ProgramRun upgrade = runClubProgram("upgrade " + quoted(server->adminConninfo()));
    EXPECT_EQ(upgrade.exitCode, 1) << upgrade.output;
    EXPECT_NE(upgrade.output.find("более новой"), std::string::npos) << upgrade.output;
    const ProgramRun init = runClubProgram("init --no-role-password " + quoted(server->adminConninfo()));
    EXPECT_EQ(init.exitCode, 1) << init.output;

    EXPECT_EQ(admin.query("SELECT version FROM equilo.schema_version").text(0, 0), newer);
    EXPECT_EQ(admin.query("SELECT count(*) FROM equilo.player").number(0, 0), 1);
}

TEST_F(ClubSetup, ProgramInitsEmptyDatabasesOnlyAndUpgradesInPlace)
{
    server->createDatabase("second");
    const std::string second = server->adminConninfo("second");
    {
        std::FILE *file = std::fopen((server->folder() / "role-pw").c_str(), "w");
        // The file ends with a line break, yet the club opens with "second-secret" alone, so the
        // line break is not taken as part of the password.
        std::fputs("second-secret\n", file);
        std::fclose(file);
    }
    const ProgramRun made = runClubProgram(
        "init --name Второй --role second_club --role-password-file " +
        (server->folder() / "role-pw").string() + " " + quoted(second));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    ClubStore club(server->conninfo("second_club", "second-secret", "second"), ClubKeyCost::minimum());
    EXPECT_EQ(club.clubName(), "Второй");

    // The database already holds a club, so a second init is refused, while an upgrade of a club
    // that is already current succeeds.
    const ProgramRun again = runClubProgram("init --no-role-password " + quoted(second));
    EXPECT_EQ(again.exitCode, 1) << again.output;
    const ProgramRun current = runClubProgram("upgrade --role second_club " + quoted(second));
    EXPECT_EQ(current.exitCode, 0) << current.output;
    // The server's own "postgres" database has no club to upgrade. This refusal gives 1, while an
    // unknown command below gives 2.
    const ProgramRun noClub = runClubProgram("upgrade " + quoted(server->adminConninfo("postgres")));
    EXPECT_EQ(noClub.exitCode, 1) << noClub.output;
    EXPECT_EQ(runClubProgram("frobnicate x").exitCode, 2);

    // A generated password is printed once and opens the club.
    server->createDatabase("third");
    const ProgramRun generated = runClubProgram("init --role third_club " +
                                                quoted(server->adminConninfo("third")));
    ASSERT_EQ(generated.exitCode, 0) << generated.output;
    // Takes the last line of the output: the final line break is cut off, then everything up to
    // the last one left. From "made\nabc\n" this keeps "abc".
    std::string password = generated.output.substr(0, generated.output.size() - 1);
    password = password.substr(password.rfind('\n') + 1);
    EXPECT_EQ(password.size(), 24u);
    EXPECT_EQ(problemOpening(server->conninfo("third_club", password, "third")), ClubProblem::None);
}

// The role reaches the club only through the game's functions.
TEST_F(ClubSetup, MachinesRoleCanOnlyCallTheGamesFunctions)
{
    {
        auto club = openClub();
        // Gives the club a player and a session, so the queries below would have something to show
        // if they were allowed.
        sessionOf(*club, "Боря");
    }
    PgConnection machine(machineConninfo());
    ASSERT_TRUE(machine.ok()) << machine.errorMessage();
    // Reading, changing, the owner's functions and creating objects are all tried. Each statement
    // has to fail with 42501, the SQL state for missing privileges. A statement naming something
    // that does not exist would give another state, so a misspelt one cannot pass unnoticed.
    const char *forbidden[] = {
        "SELECT * FROM equilo.player",
        "SELECT verifier FROM equilo.player",
        "SELECT * FROM equilo.session",
        "SELECT * FROM equilo.result",
        "SELECT * FROM equilo.replay",
        "SELECT * FROM equilo.counted_match",
        "UPDATE equilo.result SET check_state = 1",
        "SELECT equilo.settle_result(gen_random_uuid(), true, '', NULL, 'random')",
        "SELECT equilo.prune_replays(1)",
        "SELECT * FROM equilo.schema_version",
        "SELECT * FROM equilo.club",
        "UPDATE equilo.player SET score = 1000",
        "DELETE FROM equilo.result",
        "SELECT equilo.forget_sessions('Боря')",
        "SELECT equilo.grant_machines('equilo_club', NULL)",
        "CREATE TABLE equilo.mine (x int)",
        "CREATE FUNCTION equilo.mine() RETURNS int LANGUAGE sql AS 'SELECT 1'",
    };
    for (const char *sql : forbidden) {
        try {
            machine.exec(sql);
            // Does not stop the loop, so one run names all the statements that were let through.
            ADD_FAILURE() << "allowed: " << sql;
        } catch (const PgError &error) {
            EXPECT_EQ(error.sqlState(), "42501") << sql << ": " << error.what();
        }
    }
    // The administrator's program does not help either: started with the machines' connection,
    // verify stops with 1 and its message speaks of the owner.
    const ProgramRun verify = runClubProgram("verify " + quoted(machineConninfo()));
    EXPECT_EQ(verify.exitCode, 1) << verify.output;
    EXPECT_NE(verify.output.find("владелец"), std::string::npos) << verify.output;
    // What the functions hand out reveals no verifier.
    PgRows salt = machine.query("SELECT * FROM equilo.password_salt($1)", {PgParam::text("Боря")});
    ASSERT_EQ(salt.count(), 1);
    EXPECT_EQ(salt.columns(), 3); // salt and cost only
    // The counterpart of the refusals: the table function does work for this role and shows the
    // one player.
    EXPECT_EQ(machine.query("SELECT count(*) FROM equilo.championship_table()").number(0, 0), 1);
}

} // namespace
} // namespace equilo::testing

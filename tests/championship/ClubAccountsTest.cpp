// SPDX-License-Identifier: GPL-3.0-or-later
// Sessions that end, logins that cannot pass for another player's, and the
// administrator's commands, against a throw-away server; the machines'
// functions are also called directly, as a hostile client would.

#include "championship/ClubSchemaVersion.h"
#include "tests/championship/ClubFixture.h"
#include "tools/club/ClubAccountsAdmin.h"
#include "tools/club/ClubConfusables.h"
#include "tools/club/ClubSchema.h"
#include "tools/club/ClubSchemaAccounts.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace equilo::testing {
namespace {

using ClubAccounts = ClubFixture;

// What a finished run of the club program left behind. The exit code is -1 when the program did
// not exit normally, for instance when a signal ended it, so a check for "not 0" passes in that
// case too. The output holds stdout and stderr together, in the order they arrived.
struct ProgramRun {
    int exitCode;
    std::string output;
};

// The arguments are pasted into a shell command as they stand, so whatever the shell would split
// or interpret has to be quoted by the caller; the connection strings go through quoted() for that
// reason.
ProgramRun runClubProgram(const std::string &arguments)
{
    // popen hands over stdout alone; without 2>&1 the error messages would be absent from the
    // output that the failing checks print.
    const std::string command = std::string(EQUILO_CLUB_PROGRAM) + " " + arguments + " 2>&1";
    FILE *pipe = ::popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer;
    // Reads to the end before pclose, so the program cannot stall on a full pipe. Only the n bytes
    // just read are appended, since a short last block leaves older bytes in the buffer.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    // pclose waits for the program and gives a wait status, not an exit code: on Linux an exit
    // with 2 comes back as 512, which WEXITSTATUS turns into 2 again.
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Makes the text one shell word whatever spaces it has. Nothing is escaped, so the text itself
// must hold no single quote.
std::string quoted(const std::string &text) { return "'" + text + "'"; }

// registerDirectly and logInDirectly send this same key, so a player registered by the one can log
// in by the other without any password being hashed.
const std::string kKey(32, 'k');
// Ten of U+FDFA: 30 bytes that NFKC makes 330.
const std::string kGrowingLigatures = [] {
    std::string text;
    // The raw 30 bytes are well under the 256 a login may have; only a size check made after
    // normalizing refuses it, 330 being over.
    for (int i = 0; i < 10; ++i)
        text += "\xef\xb7\xba";
    return text;
}();
const std::string kSalt(16, 's');

// register_player called as a machine may: a valid salt, cost and key.
std::string registerDirectly(PgConnection &machine, const std::string &login)
{
    // A refusal comes back as a status word in the only column, not as an exception, so the
    // callers compare texts such as "registered", "taken" or "lookalike".
    return machine
        .query("SELECT equilo.register_player($1, $2, 1, 8192, $3)",
               {PgParam::text(login), PgParam::bytes(kSalt), PgParam::bytes(kKey)})
        .text(0, 0);
}

// Answers "ok" only for a player whose stored key is kKey. The session is optional: pass a string
// to receive it, or leave it out when the status is enough.
std::string logInDirectly(PgConnection &machine, const std::string &login,
                          std::string *session = nullptr)
{
    PgRows rows = machine.query("SELECT status, session FROM equilo.log_in($1, $2)",
                                {PgParam::text(login), PgParam::bytes(kKey)});
    // The caller's string stays as it was when the session column is NULL.
    if (session && !rows.isNull(0, 1))
        *session = rows.bytes(0, 1);
    return rows.text(0, 0);
}

TEST(ClubConfusableTable, IcuGivesTheLookAlikesTheirPrototypes)
{
    const auto &table = confusablePrototypes();
    // A lower bound instead of an exact count, so that a table of a somewhat different size still
    // passes while an empty or truncated one fails.
    EXPECT_GT(table.size(), 5000u);
    // A linear search, good enough for three lookups. A character without an entry gives an empty
    // string, which is how the last check tells that it was not kept.
    const auto prototypeOf = [&](char32_t code) -> std::string {
        for (const auto &[c, prototype] : table)
            if (c == code)
                return prototype;
        return {};
    };
    EXPECT_EQ(prototypeOf(U'а'), "a"); // Cyrillic
    EXPECT_EQ(prototypeOf(U'I'), "l");
    EXPECT_EQ(prototypeOf(U'a'), ""); // its own prototype: not kept
}

// The table of logins a club refuses, registered by a machine directly.
TEST_F(ClubAccounts, LoginsThatLookLikeAnotherOrHideCharactersAreRefused)
{
    PgConnection machine(machineConninfo());
    // Has to come first: the "lookalike" and "taken" cases below are refused only because this
    // player exists.
    ASSERT_EQ(registerDirectly(machine, "alice"), "registered");
    // One login and the status register_player must give it. The description goes into the trace,
    // as many of these logins print the same or show nothing.
    struct Case {
        const char *what;
        std::string login;
        const char *expected;
    };
    // A hex escape swallows every hex digit after it, so a literal is split where the next letter
    // is one: the e of "ecila" and the b of "bob" would otherwise join the escape.
    const Case cases[] = {
        {"Cyrillic а", "\xd0\xb0lice", "lookalike"},
        {"capital I for l", "aIice", "lookalike"},
        {"fullwidth letters (NFKC: alice)",
         "\xef\xbd\x81\xef\xbd\x8c\xef\xbd\x89\xef\xbd\x83\xef\xbd\x85", "taken"},
        {"zero-width space", "al\xe2\x80\x8bice", "invisible"},
        {"zero-width joiner", "bob\xe2\x80\x8d", "invisible"},
        {"right-to-left override",
         "\xe2\x80\xae"
         "ecila",
         "invisible"},
        {"left-to-right mark", "bob\xe2\x80\x8e", "invisible"},
        {"byte order mark",
         "\xef\xbb\xbf"
         "bob",
         "invisible"},
        {"trailing space", "bob ", "spaces"},
        {"leading space", " bob", "spaces"},
        {"lone space", " ", "spaces"},
        {"ideographic space only (NFKC: a space)", "\xe3\x80\x80", "spaces"},
        {"no-break space at the end", "bob\xc2\xa0", "spaces"},
        {"control character", "bob\x07", "invalid"},
        {"C1 control", "bob\xc2\x85", "invalid"},
        {"line separator", "bob\xe2\x80\xa8", "invalid"},
        {"empty", "", "invalid"},
        {"257 bytes", std::string(257, 'b'), "invalid"},
        {"ligatures that grow past 256 bytes under NFKC", kGrowingLigatures, "invalid"},
        {"a space inside", "bob smith", "registered"},
        {"another player", "Боря", "registered"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The two functions share the words for refusals and differ only on success: check_login
        // says "free" where register_player says "registered".
        const std::string expectedCheck = std::string(c.expected) == "registered" ? "free" : c.expected;
        // The check has to run before the registration; afterwards "bob smith" would no longer be
        // free.
        EXPECT_EQ(machine.query("SELECT equilo.check_login($1)", {PgParam::text(c.login)}).text(0, 0),
                  expectedCheck);
        EXPECT_EQ(registerDirectly(machine, c.login), c.expected);
    }
    // NULL must give the same status word as an unusable login. A function that let NULL pass
    // through its comparisons could return NULL, or fall past its refusals.
    EXPECT_EQ(machine.query("SELECT equilo.check_login(NULL)").text(0, 0), "invalid");
    EXPECT_EQ(machine.query("SELECT equilo.register_player(NULL, NULL, NULL, NULL, NULL)").text(0, 0),
              "invalid");
    // alice, "bob smith" and "Боря": none of the refused logins left a row behind.
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.player"), 3);
    // The fullwidth form logs in as the player it stands for.
    EXPECT_EQ(logInDirectly(machine, "\xef\xbd\x81\xef\xbd\x8c\xef\xbd\x89\xef\xbd\x83\xef\xbd\x85"),
              "ok");
    // Looking alike only bars a login from being registered. It does not identify a player, so the
    // Cyrillic form is not taken for alice.
    EXPECT_EQ(logInDirectly(machine, "\xd0\xb0lice"), "unknown");
}

// A hostile machine's oversized login is refused by every function that
// takes one, its size looked at first.
TEST_F(ClubAccounts, AnOversizedLoginIsRefusedEverywhere)
{
    PgConnection machine(machineConninfo());
    ASSERT_EQ(registerDirectly(machine, "alice"), "registered");
    // A registered login padded with 16 MiB of spaces, 16777221 bytes in all. A function that
    // trimmed or cut the text before measuring it would arrive at alice and answer differently.
    const std::string huge = "alice" + std::string(16 * 1024 * 1024, ' ');
    const PgParam login = PgParam::text(huge);
    EXPECT_EQ(machine.query("SELECT equilo.check_login($1)", {login}).text(0, 0), "invalid");
    EXPECT_EQ(registerDirectly(machine, huge), "invalid");
    // Each function refuses in the form of its own result: a status word, no rows, or NULL. None
    // of them may raise an error here, as the query would then throw.
    EXPECT_EQ(machine.query("SELECT count(*) FROM equilo.password_salt($1)", {login}).number(0, 0), 0);
    EXPECT_EQ(logInDirectly(machine, huge), "unknown");
    EXPECT_TRUE(machine.query("SELECT equilo.record_replay($1)", {login}).isNull(0, 0));
    // $2 is both the old key and the new one. It is the key alice was registered with, so the
    // answer cannot be blamed on a wrong key.
    EXPECT_EQ(machine
                  .query("SELECT equilo.choose_password($1, $2, $3, 1, 8192, $2)",
                         {login, PgParam::bytes(kKey), PgParam::bytes(kSalt)})
                  .text(0, 0),
              "unknown");
}

// The game's client shows each refusal with its own text.
TEST_F(ClubAccounts, TheClientTellsEachRefusalApart)
{
    auto club = openClub();
    ASSERT_EQ(club->registerPlayer("alice", "pw"), ClubRegistration::Registered);
    EXPECT_EQ(club->registerPlayer("\xd0\xb0lice", "pw"), ClubRegistration::LookAlike);
    EXPECT_EQ(club->registerPlayer("al\xe2\x80\x8bice", "pw"), ClubRegistration::InvisibleCharacters);
    EXPECT_EQ(club->registerPlayer("bob ", "pw"), ClubRegistration::EdgeSpaces);
    // loginRefusal asks about a login without registering it, and gives no value when the login is
    // free.
    EXPECT_EQ(club->loginRefusal("\xd0\xb0lice"), ClubRegistration::LookAlike);
    EXPECT_EQ(club->loginRefusal("alice"), ClubRegistration::Taken);
    // Still free although "bob " was refused above: a refused registration reserves nothing.
    EXPECT_EQ(club->loginRefusal("bob"), std::nullopt);
    // A login beyond any club's size is refused before it is sent.
    EXPECT_EQ(club->loginRefusal(std::string(64 * 1024 * 1024, 'a')), ClubRegistration::UnusableLogin);
}

// Players of an older club who already look alike keep their logins; only
// new ones are refused.
TEST_F(ClubAccounts, PlayersWhoAlreadyLookAlikeKeepTheirLoginsAtTheUpgrade)
{
    // A database of its own, so that the older schema can be built from its first step.
    server->createDatabase("old");
    {
        PgConnection admin(server->adminConninfo("old"));
        admin.exec("BEGIN");
        // A club of the versions before logins had their skeletons.
        runStepsBefore(admin, kAccountsStep);
        admin.exec("INSERT INTO equilo.club (name) VALUES ('Старый')");
        admin.exec("SELECT equilo.grant_machines('old_club', NULL)");
        // Comes after grant_machines because ALTER ROLE needs the role to exist already.
        admin.exec("ALTER ROLE old_club PASSWORD 'old-secret'");
        admin.exec("COMMIT");
    }
    const std::string oldClub = server->conninfo("old_club", "old-secret", "old");
    {
        PgConnection machine(oldClub);
        // The older schema accepts all three, which sets up the clash that the upgrade has to live
        // with.
        for (const char *login : {"alice", "\xd0\xb0lice", "al\xe2\x80\x8bice"})
            ASSERT_EQ(registerDirectly(machine, login), "registered");
    }
    // The upgrade goes through the program, as an administrator would run it, and names the
    // machines' role so that the logins below can use it.
    const ProgramRun upgrade = runClubProgram("upgrade --role old_club " +
                                              quoted(server->adminConninfo("old")));
    ASSERT_EQ(upgrade.exitCode, 0) << upgrade.output;
    PgConnection machine(oldClub);
    // Each of the three is still found by its exact login and its old key, even the one with the
    // hidden character.
    for (const char *login : {"alice", "\xd0\xb0lice", "al\xe2\x80\x8bice"})
        EXPECT_EQ(logInDirectly(machine, login), "ok") << login;
    EXPECT_EQ(registerDirectly(machine, "aIice"), "lookalike");
    PgConnection admin(server->adminConninfo("old"));
    // Of the three old players, two have a skeleton and one has none. A NULL skeleton is therefore
    // a lawful state after an upgrade, and code that reads the column must allow for it.
    EXPECT_EQ(admin.query("SELECT count(*) FROM equilo.player WHERE skeleton IS NOT NULL").number(0, 0),
              2);
}

TEST_F(ClubAccounts, ASessionEndsWhenItExpiresOrItsPlayerLogsOut)
{
    auto club = openClub();
    const std::string vasya = sessionOf(*club, "Вася");
    const std::string petya = sessionOf(*club, "Петя");
    const ClubResult played = resultOf(playedReplay(PlayedMatch::Victory, "Вася", 1, 300));
    // This recorded match tells a live session from an ended one below: recentMatches gives 1
    // entry for the first and an empty list for the second.
    ASSERT_EQ(club->sendResult(vasya, played).status, ClubDelivery::Status::Recorded);

    // Hostile calls end nothing: NULL, empty, a guess, oversized.
    PgConnection machine(machineConninfo());
    // log_out must answer false for each, not NULL and not an error. The third guess has 32 bytes
    // and fails only by its content.
    for (const PgParam &guess : {PgParam{}, PgParam::bytes(""), PgParam::bytes(std::string(32, 'g')),
                                 PgParam::bytes(std::string(1024 * 1024, 'g'))})
        EXPECT_FALSE(machine.query("SELECT equilo.log_out($1)", {guess}).boolean(0, 0));
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.session"), 2);

    // Logging out ends that session alone.
    EXPECT_TRUE(club->logOut(petya));
    // The second call finds nothing left to end and says so.
    EXPECT_FALSE(club->logOut(petya));
    EXPECT_EQ(
        club->sendResult(petya, resultOf(playedReplay(PlayedMatch::Victory, "Петя", 2, 300))).status,
        ClubDelivery::Status::SessionEnded);
    // The other player's session still reads his match, so only the one named was ended.
    EXPECT_EQ(club->recentMatches(vasya).size(), 1u);

    // Thirty days by default: a session of 29 days is live, one of 31 is not.
    PgConnection admin(server->adminConninfo());
    // No WHERE clause: every session left in the table is aged, which here is the one of "Вася".
    admin.exec("UPDATE equilo.session SET created_at = now() - interval '29 days'");
    EXPECT_EQ(club->recentMatches(vasya).size(), 1u);
    // The limit is applied when a session is used, not fixed when it is opened: the same
    // 29-day-old session, live under the default, is expired as soon as the limit is 7.
    const ClubAdminOutcome shorter = setSessionDays(server->adminConninfo(), 7);
    ASSERT_TRUE(shorter.ok) << shorter.message;
    // Reading with an expired session gives an empty list or no replay instead of an exception,
    // while sending a result says SessionEnded.
    EXPECT_TRUE(club->recentMatches(vasya).empty());
    EXPECT_EQ(club->matchReplay(vasya, 1), std::nullopt);
    // A match not sent before, so the refusal can only come from the session.
    EXPECT_EQ(
        club->sendResult(vasya, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 3, 300))).status,
        ClubDelivery::Status::SessionEnded);
    EXPECT_FALSE(setSessionDays(server->adminConninfo(), 0).ok);

    // Logging in again opens a live one and drops the expired.
    const std::string again = club->logIn("Вася", "pw").session;
    // Matches belong to the player and not to the session, so the new session shows the one
    // recorded through the old.
    EXPECT_EQ(club->recentMatches(again).size(), 1u);
    // The expired row and the new one would make 2; a count of 1 shows that logging in removed the
    // old row.
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.session"), 1);
}

TEST_F(ClubAccounts, TheAdministratorListsAndEndsSessionsAndPrunes)
{
    auto club = openClub();
    const std::string vasya = sessionOf(*club, "Вася");
    // Logging in twice gives this player two sessions. With the one of "Вася" that makes 3
    // sessions and 2 players, the figures the program must print below.
    sessionOf(*club, "Петя");
    sessionOf(*club, "Петя");
    PgConnection admin(server->adminConninfo());
    // 40 days is past the default limit of 30, so both sessions of "Петя" expire and the third
    // stays live.
    admin.exec(
        "UPDATE equilo.session s SET created_at = now() - interval '40 days' FROM equilo.player p "
        "WHERE p.id = s.player_id AND p.login = 'Петя'");
    const std::string conninfo = quoted(server->adminConninfo());

    const ProgramRun all = runClubProgram("sessions list " + conninfo);
    EXPECT_EQ(all.exitCode, 0) << all.output;
    // The list counts expired sessions as well, until they are pruned.
    EXPECT_NE(all.output.find("Сеансов: 3"), std::string::npos) << all.output;
    const ProgramRun one = runClubProgram("sessions list Вася " + conninfo);
    // With a login before the connection string, the list is narrowed to that player.
    EXPECT_NE(one.output.find("Сеансов: 1"), std::string::npos) << one.output;

    const ProgramRun status = runClubProgram("status " + conninfo);
    EXPECT_EQ(status.exitCode, 0) << status.output;
    EXPECT_NE(status.output.find("Сеансов: 3 (действуют: 1, истекли: 2"), std::string::npos)
        << status.output;
    EXPECT_NE(status.output.find("Игроков: 2"), std::string::npos) << status.output;

    const ProgramRun pruned = runClubProgram("prune " + conninfo);
    EXPECT_EQ(pruned.exitCode, 0) << pruned.output;
    EXPECT_NE(pruned.output.find("истёкших сеансов: 2"), std::string::npos) << pruned.output;
    // Pruning took the 2 expired sessions and left the live one, which is ended by name below.
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.session"), 1);

    EXPECT_NE(runClubProgram("sessions end Никто " + conninfo).exitCode, 0);
    const ProgramRun ended = runClubProgram("sessions end Вася " + conninfo);
    EXPECT_EQ(ended.exitCode, 0) << ended.output;
    // The client still holds the session it was given; ending it on the server is enough to have
    // its next result refused.
    EXPECT_EQ(
        club->sendResult(vasya, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 1, 300))).status,
        ClubDelivery::Status::SessionEnded);
    // Without "list" or "end", the connection string stands where the subcommand belongs, and the
    // program must fail instead of guessing.
    EXPECT_NE(runClubProgram("sessions " + conninfo).exitCode, 0);
    EXPECT_NE(runClubProgram("set session-days 0 " + conninfo).exitCode, 0);
    EXPECT_EQ(runClubProgram("set session-days 2 " + conninfo).exitCode, 0);
    EXPECT_EQ(adminNumber("SELECT session_days FROM equilo.club"), 2);
}

TEST_F(ClubAccounts, RemovingAResultRecomputesTheTotalsFromTheCheckedOnes)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    // The last argument is the score the match ends with, so the record is known beforehand: 900
    // from the second victory, 200 once that is gone.
    const ClubResult first = resultOf(playedReplay(PlayedMatch::Victory, "Вася", 1, 200));
    const ClubResult best = resultOf(playedReplay(PlayedMatch::Victory, "Вася", 2, 900));
    const ClubResult lost = resultOf(playedReplay(PlayedMatch::Defeat, "Вася", 3));
    for (const ClubResult *r : {&first, &best, &lost})
        ASSERT_EQ(club->sendResult(session, *r).status, ClubDelivery::Status::Recorded);
    // Totals are built from checked results only, so the table would not show these matches before
    // this call.
    verifyNow();
    const ChampionshipEntry before = rowOf(*club, "Вася");
    // The score is the best one and not a sum: 200 and 900 give 900, not 1100.
    ASSERT_EQ(before.totals.score, 900);
    ASSERT_EQ(before.totals.victories, 2);

    const std::string conninfo = quoted(server->adminConninfo());
    const ProgramRun removed = runClubProgram("results remove " + best.resultId + " " + conninfo);
    EXPECT_EQ(removed.exitCode, 0) << removed.output;
    const ChampionshipEntry after = rowOf(*club, "Вася");
    // Taking away the best result cannot be done by subtraction. The next best, 200, has to be
    // found among the results that remain.
    EXPECT_EQ(after.totals.score, 200);
    EXPECT_EQ(after.totals.victories, 1);
    EXPECT_EQ(after.totals.defeats, 1);
    EXPECT_EQ(after.totals.caught, 1);
    // The record is the remaining victory's now, and its replay is shown.
    EXPECT_EQ(club->recordReplay("Вася"), first.replay);
    // The result is gone by now, so naming it again is an error and not a silent success.
    EXPECT_NE(runClubProgram("results remove " + best.resultId + " " + conninfo).exitCode, 0);
    // By its number too.
    const long long number = adminNumber("SELECT min(number) FROM equilo.result");
    // The lowest number left is that of the first victory, as the checks below show: only the
    // defeat remains, so victories and score both drop to 0.
    EXPECT_EQ(runClubProgram("results remove " + std::to_string(number) + " " + conninfo).exitCode, 0);
    EXPECT_EQ(rowOf(*club, "Вася").totals.victories, 0);
    EXPECT_EQ(rowOf(*club, "Вася").totals.score, 0);
}

TEST_F(ClubAccounts, ABannedPlayerCannotPlayAndLeavesTheTableWithHisResultsKept)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    sessionOf(*club, "Петя");
    ASSERT_EQ(
        club->sendResult(session, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 1, 300))).status,
        ClubDelivery::Status::Recorded);
    const std::string conninfo = quoted(server->adminConninfo());
    const ProgramRun banned = runClubProgram("players ban Вася " + conninfo);
    ASSERT_EQ(banned.exitCode, 0) << banned.output;
    // The ban is told only to someone who knows the password; the wrong password in the next check
    // gets the same answer as for any other player.
    EXPECT_EQ(club->logIn("Вася", "pw").outcome, ClubLogin::Outcome::Banned);
    EXPECT_EQ(club->logIn("Вася", "wrong").outcome, ClubLogin::Outcome::WrongPassword);
    // A session opened before the ban is worth nothing after it.
    EXPECT_EQ(
        club->sendResult(session, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 2, 300))).status,
        ClubDelivery::Status::SessionEnded);
    // "Петя" is listed without having played, so a table of 1 row means that the banned player is
    // hidden and not that unplayed players are.
    ASSERT_EQ(club->table().size(), 1u);
    EXPECT_EQ(club->table().front().login, "Петя");
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result"), 1);
    // A new player cannot take his name either.
    EXPECT_EQ(club->registerPlayer("Вася", "pw"), ClubRegistration::Taken);

    EXPECT_EQ(runClubProgram("players unban Вася " + conninfo).exitCode, 0);
    // The old password works again: a ban leaves the account's key alone.
    EXPECT_EQ(club->logIn("Вася", "pw").outcome, ClubLogin::Outcome::LoggedIn);
    EXPECT_EQ(club->table().size(), 2u);
    EXPECT_NE(runClubProgram("players ban Никто " + conninfo).exitCode, 0);
}

TEST_F(ClubAccounts, RenamingFollowsTheRulesOfRegistering)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    sessionOf(*club, "alice");
    const std::string conninfo = quoted(server->adminConninfo());
    // One login for each rule: taken, look-alike, hidden character, edge space. The last carries
    // its own shell quotes, or the shell would drop the leading space and "bob" would be a good
    // name.
    for (const char *refused : {"alice", "\xd0\xb0lice", "al\xe2\x80\x8bice", "' bob'"}) {
        const ProgramRun run = runClubProgram(std::string("players rename Вася ") + refused + " " +
                                              conninfo);
        EXPECT_NE(run.exitCode, 0) << refused << ": " << run.output;
    }
    const ProgramRun renamed = runClubProgram("players rename Вася Василий " + conninfo);
    ASSERT_EQ(renamed.exitCode, 0) << renamed.output;
    EXPECT_EQ(club->logIn("Василий", "pw").outcome, ClubLogin::Outcome::LoggedIn);
    EXPECT_EQ(club->logIn("Вася", "pw").outcome, ClubLogin::Outcome::UnknownLogin);
    // His session goes on; his old name is free, a look-alike of his new one is not.
    EXPECT_EQ(club->recentMatches(session).size(), 0u);
    // The session was opened under the old login, while the replay is played under the new one;
    // the club takes the result because the session follows the player.
    EXPECT_EQ(club->sendResult(session, resultOf(playedReplay(PlayedMatch::Victory, "Василий", 1, 300)))
                  .status,
              ClubDelivery::Status::Recorded);
    // Renaming frees the old login completely, so a different player may now take it.
    EXPECT_EQ(club->registerPlayer("Вася", "pw"), ClubRegistration::Registered);
    EXPECT_EQ(club->registerPlayer("B\xd0\xb0\xd1\x81\xd0\xb8\xd0\xbb\xd0\xb8\xd0\xb9", "pw"),
              ClubRegistration::LookAlike); // a Latin B
    EXPECT_NE(runClubProgram("players rename Никто Кто-то " + conninfo).exitCode, 0);
}

TEST_F(ClubAccounts, AResetPasswordIsReplacedByThePlayersOwnAtTheNextLogin)
{
    auto club = openClub();
    const std::string old = sessionOf(*club, "Вася", "forgotten");
    // The minimum cost keeps the key derivation short.
    const ClubAdminOutcome reset = resetPassword(server->adminConninfo(), "Вася", "given-7",
                                                 ClubKeyCost::minimum());
    ASSERT_TRUE(reset.ok) << reset.message;
    // A reset also ends the sessions opened with the forgotten password.
    EXPECT_EQ(club->sendResult(old, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 1, 300))).status,
              ClubDelivery::Status::SessionEnded);
    EXPECT_EQ(club->logIn("Вася", "forgotten").outcome, ClubLogin::Outcome::WrongPassword);
    EXPECT_EQ(club->logIn("Вася", "given-7").outcome, ClubLogin::Outcome::MustChoosePassword);
    // The correct temporary password was accepted just above, yet no session was opened: one is
    // given only after the player has chosen a password.
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.session"), 0);
    // The given password is needed to choose a new one.
    EXPECT_EQ(club->choosePassword("Вася", "guess", "mine"), ClubLogin::Outcome::WrongPassword);
    EXPECT_EQ(club->choosePassword("Вася", "given-7", "mine"), ClubLogin::Outcome::LoggedIn);
    // Choosing replaces the temporary password, so it works only until then.
    EXPECT_EQ(club->logIn("Вася", "given-7").outcome, ClubLogin::Outcome::WrongPassword);
    EXPECT_EQ(club->logIn("Вася", "mine").outcome, ClubLogin::Outcome::LoggedIn);

    // Once chosen, choose_password does nothing for a hostile machine, and
    // it never changes a player who was not reset.
    PgConnection machine(machineConninfo());
    sessionOf(*club, "Петя", "pw");
    // The new salt and key have the same sizes as the valid ones above, so a refusal cannot be put
    // down to their form.
    const std::string salt(16, 'n');
    const std::string key(32, 'n');
    // NULL is tried because an SQL comparison with it is neither true nor false, and a careless
    // condition could let it through; the others are empty and simply wrong.
    for (const PgParam &oldKey : {PgParam{}, PgParam::bytes(""), PgParam::bytes(std::string(32, 'x'))})
        EXPECT_NE(machine
                      .query("SELECT equilo.choose_password('Петя', $1, $2, 1, 8192, $3)",
                             {oldKey, PgParam::bytes(salt), PgParam::bytes(key)})
                      .text(0, 0),
                  "chosen");
    EXPECT_EQ(club->logIn("Петя", "pw").outcome, ClubLogin::Outcome::LoggedIn);
    // Even the correct old password changes nothing here, since this player was not reset; the
    // login that follows proves that "pw" is still in force.
    EXPECT_EQ(club->choosePassword("Петя", "pw", "other"), ClubLogin::Outcome::WrongPassword);
    EXPECT_EQ(club->logIn("Петя", "pw").outcome, ClubLogin::Outcome::LoggedIn);

    // Through the program: a temporary password printed once.
    const ProgramRun run = runClubProgram("players reset-password Петя " +
                                          quoted(server->adminConninfo()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The program prints the password on a line of its own after the last colon, 24 characters
    // long. A change to that layout or length has to be made here too.
    const std::string given = run.output.substr(run.output.rfind(":\n") + 2, 24);
    EXPECT_EQ(club->logIn("Петя", given).outcome, ClubLogin::Outcome::MustChoosePassword);
}

// A club backed up with pg_dump and restored into a fresh server serves the
// same table to the same machines' role.
TEST_F(ClubAccounts, ADumpRestoredIntoAFreshServerServesTheSameTable)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    sessionOf(*club, "Петя");
    ASSERT_EQ(
        club->sendResult(session, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 1, 300))).status,
        ClubDelivery::Status::Recorded);
    verifyNow();
    // Taken before the dump, as the reference for what the restored club must show.
    const std::vector<ChampionshipEntry> table = club->table();
    const std::string clubId = club->clubId();

    const std::filesystem::path dump = server->folder() / "club.dump";
    // The test needs the PostgreSQL 15 client programs in this folder.
    const std::string bin = "/usr/lib/postgresql/15/bin/";
    ASSERT_EQ(std::system((bin + "pg_dump --format=custom --file=" + dump.string() + " " +
                           quoted(server->adminConninfo()))
                              .c_str()),
              0);
    // A second, separate server, so nothing can be served by the first one by mistake.
    ThrowawayPostgres fresh;
    {
        // The machines' group and roles live in the cluster, not in the dump.
        PgConnection admin(fresh.adminConninfo("postgres"));
        // Both roles must exist before pg_restore runs: with --exit-on-error, a grant to an
        // unknown role would stop the restore.
        admin.exec("CREATE ROLE club_machines NOLOGIN NOINHERIT");
        // The name and password must match kRole and kRolePassword, with which the restored club
        // is opened below.
        admin.exec(
            "CREATE ROLE equilo_club LOGIN INHERIT PASSWORD 'role-secret-7' IN ROLE club_machines");
    }
    fresh.createDatabase("restored");
    // --no-owner gives the objects to the restoring user, so the first server's owner need not
    // exist here.
    ASSERT_EQ(std::system((bin + "pg_restore --no-owner --exit-on-error --dbname=" +
                           quoted(fresh.adminConninfo("restored")) + " " + dump.string())
                              .c_str()),
              0);
    ClubStore restored(fresh.conninfo(kRole, kRolePassword, "restored"), ClubKeyCost::minimum());
    EXPECT_EQ(restored.clubId(), clubId);
    EXPECT_EQ(restored.clubName(), "Клуб «Кварц»");
    const std::vector<ChampionshipEntry> again = restored.table();
    // Has to stop the test on a mismatch, because the loop indexes both tables by the size of the
    // first.
    ASSERT_EQ(again.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Rows are compared place by place, so the order of the table is checked along with its
        // contents.
        EXPECT_EQ(again[i].login, table[i].login);
        EXPECT_EQ(again[i].totals.score, table[i].totals.score);
        EXPECT_EQ(again[i].totals.victories, table[i].totals.victories);
    }
    // Players log in and play on: the look-alike table came along.
    EXPECT_EQ(restored.logIn("Вася", "pw").outcome, ClubLogin::Outcome::LoggedIn);
    // A Latin B followed by Cyrillic letters, which looks like the restored player "Вася".
    EXPECT_EQ(restored.registerPlayer("B\xd0\xb0"
                                      "ся",
                                      "pw"),
              ClubRegistration::LookAlike);
}

} // namespace
} // namespace equilo::testing

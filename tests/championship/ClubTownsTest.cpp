// SPDX-License-Identifier: GPL-3.0-or-later
// The club's towns: results count in the championship only on the random
// town, the game's own levels and the towns the administrator approved; a
// published town has its own table at once; every town keeps each player's
// figures. Each function a machine may call is also called as a hostile
// client would.

#include "championship/ClubPlayers.h"
#include "championship/ClubSchemaVersion.h"
#include "championship/LevelIdentity.h"
#include "gamewindow/HeadlessMatch.h"
#include "gamewindow/ReplayCheck.h"
#include "platform/ScriptedToolkit.h"
#include "tests/championship/ClubFixture.h"
#include "tools/club/ClubLevels.h"
#include "tools/club/ClubSchema.h"
#include "tools/club/ClubSchemaTowns.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace equilo::testing {
namespace {

using ClubTowns = ClubFixture;

// A town of a player's own making, won at the second tick like the
// tests' touching town (the red circle a pixel closer).
const std::string kOwnTown = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                             "0 100 100\n1 124 110\n0 4\n";
// Another, which nobody publishes.
const std::string kStrangeTown = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                 "0 100 100\n1 123 110\n0 4\n";

// Tests take a town's identity from the same levelIdentity the game uses, so an expected value
// follows what the level says and not its raw bytes. value() throws when there is no identity, so
// pass only bytes the game can read.
LevelIdentity identityOf(const std::string &bytes)
{
    return levelIdentity(bytes, headlessCatalogue()).value();
}

// A victory on the town of bytes: the player stands on the red circle.
Replay victoryOn(const std::string &bytes, const std::string &player, std::int64_t seed,
                 std::int32_t score)
{
    // The process id keeps test processes running side by side apart, and the seed keeps calls
    // within one process apart. A seed used again is harmless, because the file is removed before
    // the function returns.
    const std::string path = ::testing::TempDir() + "club-town-" + std::to_string(::getpid()) + "-" +
                             std::to_string(seed) + ".eqv";
    // The stream is a temporary, so it is flushed and closed at the end of this statement.
    // playHeadless opens the file by its path and would otherwise find it incomplete. Binary mode
    // keeps the line ends as given, which matters because the replay is later compared with these
    // bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    HeadlessMatch match;
    match.seed = seed;
    match.drawn = false;
    // The town is won at the second tick, so 20 leaves room and still ends a match that goes
    // wrong. Such a match comes back without a victory and is caught by the check below.
    match.maxTicks = 20;
    match.levelPath = path;
    const HeadlessOutcome outcome = playHeadless(headlessCatalogue(), headlessPictures(), match);
    // Removed before the result is looked at, so the throw below leaves no file behind.
    std::remove(path.c_str());
    // The replay is tested before it is read, as a match may give none. The helper has to return a
    // replay, so it throws instead of using an assertion, and the exception fails the calling
    // test.
    if (!outcome.replay || outcome.replay->match.result != MatchResult::Victory)
        throw std::runtime_error("the match on the town was not a victory");
    // Only the player and the score are replaced after the match. The result and the tick count
    // stay as played, so a test can expect an exact score such as 700 and still compare the
    // shortest win with match.ticks.
    Replay replay = *outcome.replay;
    replay.player = player;
    replay.match.score = score;
    return replay;
}

// Reads in binary, so the caller gets the line ends as they are on disk; the test that turns them
// into CR LF relies on that. A file that cannot be opened gives an empty string and no error.
std::string shippedLevel(const char *file)
{
    std::ifstream in(std::string(EQUILO_LEVELS_DIR) + "/" + file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Searches by identity, not by the level's name, and gives null when the club does not list the
// town. The pointer points into the vector passed in. Called on club->levels() directly, it is
// valid only until the end of that expression, so callers that keep the pointer first store the
// list in a variable of their own.
const ClubLevel *levelNamed(const std::vector<ClubLevel> &levels, const LevelIdentity &identity)
{
    const auto found = std::find_if(levels.begin(), levels.end(),
                                    [&](const ClubLevel &level) { return level.identity == identity; });
    return found == levels.end() ? nullptr : &*found;
}

// One town passes through published, approved and withdrawn, with a victory sent in each state:
// 700, 500 and 9000 points. Only the 500 reaches the championship. Approval does not add the
// earlier 700, and withdrawal does not take the 500 back.
TEST_F(ClubTowns, ASelfMadeTownsVictoryCountsInItsTableAtOnceAndInTheChampionshipOnceApproved)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    const LevelIdentity town = identityOf(kOwnTown);
    const ClubPublishing published = club->publishLevel(session, "Мой город", kOwnTown, town);
    ASSERT_EQ(published.status, ClubPublishing::Status::Published);
    EXPECT_EQ(published.identity, town);
    // Listed on every machine at once, not yet read by the verifier.
    const std::vector<ClubLevel> listed = openClub()->levels();
    const ClubLevel *mine = levelNamed(listed, town);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->name, "Мой город");
    EXPECT_EQ(mine->state, ClubLevelState::Published);
    EXPECT_EQ(mine->publisher, "Вася");
    EXPECT_FALSE(mine->confirmed);
    // Its file is handed out once the verifier has read it.
    EXPECT_FALSE(club->levelBody(town));

    const Replay first = victoryOn(kOwnTown, "Вася", 10, 700);
    club->sendResult(session, resultOf(first));
    // And a victory on a town the club does not know.
    club->sendResult(session, resultOf(victoryOn(kStrangeTown, "Вася", 11, 900)));
    // Both results are checked, the one on the unknown town too. Being checked and being counted
    // are separate: the row read next still has nothing in it.
    EXPECT_EQ(verifyNow().checked, 2);
    ChampionshipEntry row = rowOf(*club, "Вася");
    EXPECT_EQ(row.totals.victories + row.totals.caught + row.totals.score, 0);
    // Both are among his games.
    EXPECT_EQ(club->recentMatches(session).size(), 2u);
    // The championship's record replay stays empty although a victory of 700 was checked, because
    // the town is not approved yet. The town's own record replay, asked for below, is already
    // there.
    EXPECT_FALSE(club->recordReplay("Вася"));
    // The town's own table has him; the unknown town has no table.
    const LevelTable table = club->levelTable(town, 10);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.players, 1);
    EXPECT_EQ(table.rows[0].login, "Вася");
    EXPECT_TRUE(table.rows[0].figures.won);
    EXPECT_EQ(table.rows[0].figures.bestScore, 700);
    EXPECT_EQ(table.rows[0].figures.shortestWinTicks, first.match.ticks);
    EXPECT_EQ(club->levelRecordReplay(town, "Вася"), writeReplay(first));
    // A town the club does not know is answered with its own identity, no rows and no players, not
    // with an error.
    EXPECT_EQ(club->levelTable(identityOf(kStrangeTown), 10),
              (LevelTable{identityOf(kStrangeTown), {}, 0}));
    // The verifyNow above has read the body and confirmed the town, which is why levelBody now
    // hands out the file it held back before.
    EXPECT_TRUE(levelNamed(club->levels(), town)->confirmed);
    EXPECT_EQ(club->levelBody(town), kOwnTown);

    const ClubAdminOutcome approved = approveClubLevel(server->adminConninfo(), town);
    ASSERT_TRUE(approved.ok) << approved.message;
    EXPECT_EQ(levelNamed(club->levels(), town)->state, ClubLevelState::Approved);
    club->sendResult(session, resultOf(victoryOn(kOwnTown, "Вася", 12, 500)));
    EXPECT_EQ(verifyNow().checked, 1);
    row = rowOf(*club, "Вася");
    EXPECT_EQ(row.totals.victories, 1);
    EXPECT_EQ(row.totals.score, 500);
    // Both the 700 and the 500 are tries in the town's table, so approval carries the table on and
    // does not start it again.
    EXPECT_EQ(club->levelTable(town, 10).rows.at(0).figures.tries, 2);

    // Withdrawn: listed nowhere, no table, and what comes next counts nowhere.
    ASSERT_TRUE(withdrawClubLevel(server->adminConninfo(), town).ok);
    EXPECT_EQ(levelNamed(club->levels(), town), nullptr);
    EXPECT_TRUE(club->levelTable(town, 10).rows.empty());
    EXPECT_FALSE(club->levelBody(town));
    club->sendResult(session, resultOf(victoryOn(kOwnTown, "Вася", 13, 9000)));
    EXPECT_EQ(verifyNow().checked, 1);
    // Still the one victory from the time the town was approved: the 9000 was checked but added
    // nothing.
    EXPECT_EQ(rowOf(*club, "Вася").totals.victories, 1);
    EXPECT_FALSE(withdrawClubLevel(server->adminConninfo(), std::string(kRandomTownIdentity)).ok);
}

TEST_F(ClubTowns, TheGamesLevelsAreTheClubsWhateverTheirSpareBytesOrLineEnds)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    const std::vector<ClubLevel> levels = club->levels();
    // The random town and every level of the game's folder, as shipped.
    const ClubLevel *random = levelNamed(levels, std::string(kRandomTownIdentity));
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(random->state, ClubLevelState::Shipped);
    const std::string square = shippedLevel("01-square.eqv");
    const ClubLevel *shipped = levelNamed(levels, identityOf(square));
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->name, "01-square");
    EXPECT_EQ(shipped->state, ClubLevelState::Shipped);
    EXPECT_TRUE(shipped->confirmed);
    EXPECT_EQ(std::size_t(
                  std::count_if(levels.begin(), levels.end(),
                                [](const ClubLevel &l) { return l.state == ClubLevelState::Shipped; })),
              readShippedLevels({}).levels.size() + 3); // with the random town and the tests' two

    // Published again with spare bytes and other line ends: the same town.
    std::string crlf;
    // Each line feed becomes a carriage return and a line feed, so "0 0\n" turns into "0 0\r\n"
    // while the numbers stay the same.
    for (char c : square)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string &copy : {square + "\n\n0 0 0 spare\n", crlf}) {
        // The identity is worked out from the copy itself, not from the original. The answer is
        // Known only if both readings lead to the same identity, so this checks levelIdentity as
        // well as the server. The name sent is dropped and the club's own comes back.
        const ClubPublishing again = club->publishLevel(session, "Площадь", copy, identityOf(copy));
        EXPECT_EQ(again.status, ClubPublishing::Status::Known);
        EXPECT_EQ(again.name, "01-square");
        EXPECT_FALSE(again.withdrawn);
    }
    EXPECT_EQ(club->levels().size(), levels.size());
    EXPECT_EQ(levelNamed(club->levels(), identityOf(square))->state, ClubLevelState::Shipped);

    // A victory on a shipped town played from a copy with spare bytes counts.
    const Replay spare = victoryOn(touchingTownBytes() + "\n\n9 9 9\n", "Вася", 20, 321);
    club->sendResult(session, resultOf(spare));
    EXPECT_EQ(verifyNow().checked, 1);
    EXPECT_EQ(rowOf(*club, "Вася").totals.score, 321);
    // The table is looked up by the identity of the plain town, while the match was played from
    // the copy with spare bytes. The 321 is found only because both have one identity.
    EXPECT_EQ(club->levelTable(identityOf(touchingTownBytes()), 5).rows.at(0).figures.bestScore, 321);

    // `levels sync` of a newer game's folder registers its new level.
    const std::string folder = ::testing::TempDir() + "club-levels-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    // One readable level and one that is not. The sync has to register the first, name the second
    // in its message and still succeed as a whole, so a single bad file does not stop the others.
    std::ofstream(folder + "/07-new.eqv", std::ios::binary) << kOwnTown;
    std::ofstream(folder + "/broken.eqv", std::ios::binary) << "not a level";
    const ClubAdminOutcome synced = syncClubLevels(server->adminConninfo(), folder);
    // Removed before the assertion, because a failing ASSERT leaves the test at once and the
    // folder would stay behind.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(synced.ok) << synced.message;
    EXPECT_NE(synced.message.find("новых для клуба: 1"), std::string::npos) << synced.message;
    EXPECT_NE(synced.message.find("broken.eqv"), std::string::npos) << synced.message;
    const std::vector<ClubLevel> afterSync = club->levels();
    const ClubLevel *added = levelNamed(afterSync, identityOf(kOwnTown));
    ASSERT_NE(added, nullptr);
    // A town that arrives by sync is shipped from the start, without being published or approved.
    // The same bytes sent through publishLevel in the other tests start as published.
    EXPECT_EQ(added->state, ClubLevelState::Shipped);
    EXPECT_EQ(added->name, "07-new");
}

TEST_F(ClubTowns, ATownPublishedTwiceIsOneTownUnderItsFirstName)
{
    auto club = openClub();
    const std::string vasya = sessionOf(*club, "Вася");
    const std::string petya = sessionOf(*club, "Петя");
    const LevelIdentity town = identityOf(kOwnTown);
    EXPECT_EQ(club->publishLevel(vasya, "Мой город", kOwnTown, town).status,
              ClubPublishing::Status::Published);
    // The body differs from the first by two line feeds but carries the same identity. The club
    // answers Known and keeps the first name, publisher and body, as the checks below show:
    // levelBody returns the bytes without the extra line feeds.
    const ClubPublishing second = club->publishLevel(petya, "Другое имя", kOwnTown + "\n\n", town);
    EXPECT_EQ(second.status, ClubPublishing::Status::Known);
    EXPECT_EQ(second.name, "Мой город");
    EXPECT_EQ(club->publishLevel(vasya, "Мой город", kOwnTown, town).status,
              ClubPublishing::Status::Known);
    const std::vector<ClubLevel> levels = club->levels();
    EXPECT_EQ(std::count_if(levels.begin(), levels.end(),
                            [&](const ClubLevel &l) { return l.identity == town; }),
              1);
    EXPECT_EQ(levelNamed(levels, town)->publisher, "Вася");
    verifyNow();
    EXPECT_EQ(club->levelBody(town), kOwnTown);
}

// A victory (two, the better first), Esc, a defeat: each town's figures,
// its table in order, the best run's replay, and the same rows rebuilt
// from the results.
TEST_F(ClubTowns, EachTownKeepsEveryPlayersFiguresAfterVictoriesDefeatsAndEsc)
{
    auto club = openClub();
    const std::string vasya = sessionOf(*club, "Вася");
    const std::string petya = sessionOf(*club, "Петя");
    const std::string anya = sessionOf(*club, "Аня");
    const Replay best = playedReplay(PlayedMatch::Victory, "Вася", 30, 500);
    // The better victory goes first, so the later 300 would show up if a new win simply replaced
    // the best one. The match left with Esc is played on the touching town and the defeat on the
    // far one, which gives the two towns different numbers of tries.
    for (const Replay &replay :
         {best, playedReplay(PlayedMatch::Victory, "Вася", 31, 300),
          playedReplay(PlayedMatch::Left, "Вася", 32), playedReplay(PlayedMatch::Defeat, "Вася", 33)})
        club->sendResult(vasya, resultOf(replay));
    club->sendResult(petya, resultOf(playedReplay(PlayedMatch::Victory, "Петя", 34, 500)));
    club->sendResult(anya, resultOf(playedReplay(PlayedMatch::Left, "Аня", 35)));
    EXPECT_EQ(verifyNow().checked, 6);

    const LevelIdentity touching = identityOf(touchingTownBytes());
    const LevelIdentity far = identityOf(farTownBytes());
    const std::int64_t winTicks = best.match.ticks;
    // On the touching town the wins of 500 and 300 and the match left make 3 tries with a best of
    // 500. On the far town the defeat makes 1 try, with no win, no score and no shortest win.
    const std::vector<LevelProgressEntry> expected = {
        {touching, {true, 500, winTicks, 3}},
        {far, {false, 0, std::nullopt, 1}},
    };
    std::vector<LevelProgressEntry> progress = club->levelProgress(vasya);
    // The test does not rely on the order levelProgress returns. Sorting by tries is enough here
    // because the two counts, 3 and 1, differ.
    std::sort(progress.begin(), progress.end(),
              [](const auto &a, const auto &b) { return a.figures.tries > b.figures.tries; });
    EXPECT_EQ(progress, expected);

    // Best first: the better score, then the shorter win, then the login;
    // a player who never won it after those who did.
    LevelTable table = club->levelTable(touching, 100);
    EXPECT_EQ(table.players, 3);
    ASSERT_EQ(table.rows.size(), 3u);
    // Вася and Петя both have 500, so the score alone does not order them and the later keys
    // decide. Аня would be first by login but has never won, so she comes last.
    EXPECT_EQ(table.rows[0].login, "Вася");
    EXPECT_EQ(table.rows[1].login, "Петя");
    EXPECT_EQ(table.rows[2], (LevelTableRow{"Аня", {false, 0, std::nullopt, 1}}));
    EXPECT_EQ(club->levelTable(touching, 1).rows.size(), 1u);
    // The limit cuts the rows, not the count: with one row asked for, players still tells of all
    // three.
    EXPECT_EQ(club->levelTable(touching, 1).players, 3);
    EXPECT_EQ(club->levelRecordReplay(touching, "Вася"), writeReplay(best));
    // Having a row in the table is not enough for a replay. Аня only left her match and Вася only
    // lost on the far town, so there is no winning run to give.
    EXPECT_FALSE(club->levelRecordReplay(touching, "Аня"));
    EXPECT_FALSE(club->levelRecordReplay(far, "Вася"));

    // The rows rebuilt from his checked results are the rows kept.
    PgConnection admin(server->adminConninfo());
    const char *rows =
        "SELECT string_agg(concat_ws(',', level, won, best_score, shortest_win_ticks, tries, "
        "best_result), ';' ORDER BY level) FROM equilo.level_record";
    const std::string kept = admin.query(rows).text(0, 0);
    // The rebuild is checked twice. Run over the existing rows it must change nothing, for example
    // not add the tries a second time. Run after the DELETE it must bring the same rows back from
    // the checked results alone.
    admin.exec("SELECT equilo.recompute_level_records(p.id) FROM equilo.player p");
    EXPECT_EQ(admin.query(rows).text(0, 0), kept);
    admin.exec("DELETE FROM equilo.level_record");
    admin.exec("SELECT equilo.recompute_level_records(p.id) FROM equilo.player p");
    EXPECT_EQ(admin.query(rows).text(0, 0), kept);
}

// The best run a town's table shows keeps its replay beyond the player's
// last hundred matches, even when it set no record.
TEST_F(ClubTowns, TheBestRunOfATownKeepsItsReplay)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    const LevelIdentity town = identityOf(kOwnTown);
    club->publishLevel(session, "Мой город", kOwnTown, town);
    const Replay best = victoryOn(kOwnTown, "Вася", 40, 900);
    club->sendResult(session, resultOf(best));
    // One more match than the hundred whose replays are kept, so the victory sent first falls out
    // of the last hundred. Its replay can survive only as the town's best run. The town is
    // published but not approved, so the victory is no championship record either.
    for (int i = 0; i < 101; ++i)
        club->sendResult(session, resultOf(playedReplay(PlayedMatch::Left, "Вася", 100 + i)));
    EXPECT_EQ(verifyNow().checked, 102);
    EXPECT_EQ(club->levelRecordReplay(town, "Вася"), writeReplay(best));
    // Of 102 matches the last hundred keep their replays, and the best run is kept besides them:
    // 101. The one dropped is the first of the matches left with Esc.
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.replay"), 101);
}

struct Refusal {
    const char *what;
    std::string sql;
    std::vector<PgParam> params;
};

TEST_F(ClubTowns, PublishingRefusesWhatAHostileClientSends)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    const std::string town = identityOf(kOwnTown);
    // The server's function is called directly, past ClubStore, whose own checks would refuse
    // several of these values before they reached the database.
    const std::string sql = "SELECT status FROM equilo.publish_level($1, $2, $3, $4)";
    // A complete set of acceptable parameters. Each case below replaces just one of them, so the
    // status it gets comes from that field alone. The field is counted from 0 while SQL counts
    // from 1: field 1, the name, is $2.
    const PgParam good[] = {PgParam::bytes(session), PgParam::text("Город"), PgParam::bytes(kOwnTown),
                            PgParam::text(town)};
    struct Case {
        const char *what;
        int field;
        PgParam value;
        const char *status;
    };
    const Case cases[] = {
        {"no session", 0, PgParam{}, "unauthorized"},
        {"an unknown session", 0, PgParam::bytes(std::string(32, 'x')), "unauthorized"},
        {"no name", 1, PgParam{}, "invalid"},
        {"an empty name", 1, PgParam::text(""), "invalid"},
        {"a name too long", 1, PgParam::text(std::string(257, 'a')), "invalid"},
        {"a name with a control character", 1, PgParam::text("Го\x1bрод"), "invalid"},
        {"a name with a newline", 1, PgParam::text("Го\nрод"), "invalid"},
        {"a name with a leading space", 1, PgParam::text(" Город"), "invalid"},
        {"a name with a trailing space", 1, PgParam::text("Город "), "invalid"},
        {"no body", 2, PgParam{}, "invalid"},
        {"an empty body", 2, PgParam::bytes(""), "invalid"},
        {"a body too large", 2, PgParam::bytes(std::string(kClubMaxLevelBytes + 1, '0')), "invalid"},
        {"no identity", 3, PgParam{}, "invalid"},
        {"the random town", 3, PgParam::text("random"), "invalid"},
        {"an identity in capitals", 3, PgParam::text(std::string(64, 'A')), "invalid"},
        {"an identity too short", 3, PgParam::text(town.substr(1)), "invalid"},
        {"an identity too long", 3, PgParam::text(town + "0"), "invalid"},
    };
    PgConnection machine(machineConninfo());
    for (const Case &c : cases) {
        // A fresh copy for each case, so that one case's bad value does not carry over into the
        // next.
        std::vector<PgParam> params(std::begin(good), std::end(good));
        params[std::size_t(c.field)] = c.value;
        EXPECT_EQ(machine.query(sql.c_str(), params).text(0, 0), c.status) << c.what;
    }
    // Counted before the first accepted call, so a refused call that still left a row would be
    // seen here.
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.level WHERE state = 'published'"), 0);
    // The client's own checks refuse them before the server does.
    EXPECT_EQ(club->publishLevel(session, "Город ", kOwnTown, town).status,
              ClubPublishing::Status::Refused);
    EXPECT_EQ(club->publishLevel(session, "Город", kOwnTown, "random").status,
              ClubPublishing::Status::Refused);
    EXPECT_EQ(club->publishLevel(std::string(32, 'x'), "Город", kOwnTown, town).status,
              ClubPublishing::Status::Unauthorized);
    // The unchanged parameters are accepted, which shows that the refusals above came from the
    // changed fields. This also gives Вася the first of his hundred towns.
    EXPECT_EQ(
        machine.query(sql.c_str(), std::vector<PgParam>(std::begin(good), std::end(good))).text(0, 0),
        "published");

    // A hundred towns of his own: no more, though a known one is still known.
    PgConnection admin(server->adminConninfo());
    // Written straight into the table to save 99 calls: with the town published above they make
    // exactly 100. The hash in hex gives each row a distinct identity of 64 lower-case digits, the
    // form publish_level asks for.
    admin.exec("INSERT INTO equilo.level (identity, name, state, publisher) "
               "SELECT encode(sha256(int4send(i)), 'hex'), 'город ' || i, 'published', p.id "
               "FROM generate_series(1, 99) i, equilo.player p WHERE p.login = 'Вася'");
    const std::string another = identityOf(kStrangeTown);
    EXPECT_EQ(club->publishLevel(session, "Ещё", kStrangeTown, another).status,
              ClubPublishing::Status::TooMany);
    // A known town is recognised before the limit applies, so a player with a hundred towns still
    // hears Known and not TooMany.
    EXPECT_EQ(club->publishLevel(session, "Город", kOwnTown, town).status,
              ClubPublishing::Status::Known);
    const std::string other = sessionOf(*club, "Петя");
    // The limit belongs to the publisher, not to the club. The answer is Published and not Known,
    // so Вася's refused attempt left nothing behind.
    EXPECT_EQ(club->publishLevel(other, "Ещё", kStrangeTown, another).status,
              ClubPublishing::Status::Published);
}

// The server cannot read a level: a town published under another town's
// identity is withdrawn by the verifier before any result counts on it,
// and the town it claimed may still be published by one who has it.
TEST_F(ClubTowns, ALyingIdentityIsWithdrawnAndTheClaimedTownStaysFree)
{
    auto club = openClub();
    const std::string liar = sessionOf(*club, "Лжец");
    const std::string honest = sessionOf(*club, "Вася");
    const LevelIdentity own = identityOf(kOwnTown);
    const LevelIdentity square = identityOf(shippedLevel("01-square.eqv"));
    // Claiming a town the club has changes nothing of it.
    EXPECT_EQ(club->publishLevel(liar, "Захват", kStrangeTown, square).status,
              ClubPublishing::Status::Known);
    EXPECT_EQ(levelNamed(club->levels(), square)->name, "01-square");
    // Claiming one it has not: listed until the verifier reads it.
    EXPECT_EQ(club->publishLevel(liar, "Подмена", kStrangeTown, own).status,
              ClubPublishing::Status::Published);
    // No machine is handed the false file meanwhile.
    EXPECT_FALSE(club->levelBody(own));
    // The two victories cover both sides of the false claim: one on the town whose bytes were
    // really sent, which the club does not know, and one on the town whose identity was claimed.
    // Neither may count.
    club->sendResult(liar, resultOf(victoryOn(kStrangeTown, "Лжец", 50, 800)));
    club->sendResult(liar, resultOf(victoryOn(kOwnTown, "Лжец", 51, 800)));
    const ClubVerifyOutcome verified = verifyNow();
    ASSERT_EQ(verified.levelsWithdrawn.size(), 1u);
    // rfind from position 0 compares only the beginning of the text. The message has to start with
    // the claimed identity followed by the one the verifier worked out from the body; what comes
    // after is left open.
    EXPECT_EQ(verified.levelsWithdrawn[0].rfind(own + ": the town is " + identityOf(kStrangeTown), 0),
              0u)
        << verified.levelsWithdrawn[0];
    EXPECT_EQ(levelNamed(club->levels(), own), nullptr);
    EXPECT_TRUE(club->levelTable(own, 10).rows.empty());
    EXPECT_EQ(rowOf(*club, "Лжец").totals.victories, 0);
    // Nor can the administrator approve the false claim.
    const ClubAdminOutcome approve = approveClubLevel(server->adminConninfo(), own);
    // What matters here is that the town stays unlisted, whatever the approval answered. The
    // message is printed only if the check fails.
    EXPECT_EQ(levelNamed(club->levels(), own), nullptr) << approve.message;

    // The answer is Published, not Known: a claim withdrawn by the verifier does not keep the
    // identity occupied, and the new name and publisher take the place of the false ones.
    const ClubPublishing real = club->publishLevel(honest, "Мой город", kOwnTown, own);
    EXPECT_EQ(real.status, ClubPublishing::Status::Published);
    EXPECT_EQ(real.name, "Мой город");
    EXPECT_TRUE(verifyNow().levelsWithdrawn.empty());
    const std::vector<ClubLevel> after = club->levels();
    const ClubLevel *confirmed = levelNamed(after, own);
    ASSERT_NE(confirmed, nullptr);
    EXPECT_TRUE(confirmed->confirmed);
    EXPECT_EQ(confirmed->publisher, "Вася");
    // A body the game cannot read is withdrawn too.
    const std::string unreadable(64, '7');
    // Sixty-four sevens have the form of an identity, and the server does not read bodies, so it
    // accepts the town. Only the verifier, which loads the level, can find that there is no town
    // in it.
    EXPECT_EQ(club->publishLevel(liar, "Мусор", "0 0 0 garbage", unreadable).status,
              ClubPublishing::Status::Published);
    const ClubVerifyOutcome again = verifyNow();
    // Exactly one: the honest town, confirmed in the run before, is not withdrawn along with it.
    ASSERT_EQ(again.levelsWithdrawn.size(), 1u);
    EXPECT_EQ(again.levelsWithdrawn[0], unreadable + ": the game cannot read the town");
}

TEST_F(ClubTowns, TheTownsReadingFunctionsRefuseWhatAHostileClientSends)
{
    auto club = openClub();
    const std::string vasya = sessionOf(*club, "Вася");
    const std::string petya = sessionOf(*club, "Петя");
    club->sendResult(vasya, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 60, 400)));
    // Петя leaves his match on the same town, so he has a row in its table but no win. That gives
    // the two rows expected below and a player whose replay must come back as null.
    club->sendResult(petya, resultOf(playedReplay(PlayedMatch::Left, "Петя", 61)));
    verifyNow();
    const std::string touching = identityOf(touchingTownBytes());
    PgConnection machine(machineConninfo());
    // Wraps the query so that the number of rows is what gets compared. A refusal has to be an
    // empty answer: an SQL error would throw and fail the test.
    const auto count = [&](const std::string &sql, std::vector<PgParam> params) {
        return machine.query(("SELECT count(*) FROM (" + sql + ") q").c_str(), params).number(0, 0);
    };
    // For functions that return a single value, where a refusal is one row holding null and not
    // the absence of rows.
    const auto isNull = [&](const std::string &sql, std::vector<PgParam> params) {
        return machine.query(sql.c_str(), params).isNull(0, 0);
    };
    const std::string table = "SELECT * FROM equilo.level_table($1, $2)";
    // The proper call comes first, as the measure for the rest: with real arguments there are two
    // rows, so the zeros below come from the bad arguments and not from an empty table.
    EXPECT_EQ(count(table, {PgParam::text(touching), PgParam::number(10)}), 2);
    EXPECT_EQ(count(table, {PgParam{}, PgParam::number(10)}), 0);
    EXPECT_EQ(count(table, {PgParam::text(touching), PgParam{}}), 0);
    EXPECT_EQ(count(table, {PgParam::text(touching), PgParam::number(-5)}), 0);
    EXPECT_EQ(count(table, {PgParam::text(""), PgParam::number(10)}), 0);
    EXPECT_EQ(count(table, {PgParam::text(std::string(100000, 'a')), PgParam::number(10)}), 0);
    const std::string progress = "SELECT * FROM equilo.level_progress($1)";
    EXPECT_EQ(count(progress, {PgParam::bytes(vasya)}), 1);
    EXPECT_EQ(count(progress, {PgParam{}}), 0);
    EXPECT_EQ(count(progress, {PgParam::bytes("")}), 0);
    EXPECT_EQ(count(progress, {PgParam::bytes(std::string(32, 'x'))}), 0);
    // Another's session shows his own figures, not Вася's.
    PgRows his = machine.query("SELECT won FROM equilo.level_progress($1)", {PgParam::bytes(petya)});
    ASSERT_EQ(his.count(), 1);
    EXPECT_FALSE(his.boolean(0, 0));
    const std::string replay = "SELECT equilo.level_record_replay($1, $2)";
    EXPECT_FALSE(isNull(replay, {PgParam::text(touching), PgParam::text("Вася")}));
    EXPECT_TRUE(isNull(replay, {PgParam{}, PgParam::text("Вася")}));
    EXPECT_TRUE(isNull(replay, {PgParam::text(touching), PgParam{}}));
    EXPECT_TRUE(isNull(replay, {PgParam::text(touching), PgParam::text("Петя")}));
    EXPECT_TRUE(isNull(replay, {PgParam::text(touching), PgParam::text("")}));
    const std::string body = "SELECT equilo.level_body($1)";
    EXPECT_FALSE(isNull(body, {PgParam::text(touching)}));
    EXPECT_TRUE(isNull(body, {PgParam{}}));
    // The random town is listed by the club like the others but has no file, so there is no body
    // to hand out.
    EXPECT_TRUE(isNull(body, {PgParam::text("random")}));
    // The list hands out no body and nothing of the publisher but his login.
    PgRows listed = machine.query("SELECT * FROM equilo.club_levels()");
    // The exact number of columns is checked so that a column added to club_levels later cannot
    // reach the machines unnoticed; this test has to be changed along with it.
    EXPECT_EQ(listed.columns(), 6);
    EXPECT_GE(listed.count(), 3);

    // The administrator's side stays his.
    const char *forbidden[] = {
        "SELECT * FROM equilo.level",
        "SELECT * FROM equilo.level_record",
        "UPDATE equilo.level SET state = 'approved'",
        "SELECT equilo.register_shipped_level(repeat('a', 64), 'x', 'x')",
        "SELECT equilo.confirm_level(repeat('a', 64), repeat('a', 64))",
        "SELECT equilo.count_level_result(gen_random_uuid())",
        "SELECT equilo.recompute_level_records(1)",
        "SELECT equilo.level_counts_in_totals('random')",
        "SELECT equilo.level_has_table('random')",
    };
    // The code has to be 42501, PostgreSQL's insufficient privilege, and not just some error. A
    // misspelled function or a bad argument would fail with another code and prove nothing about
    // the rights.
    for (const char *sql : forbidden) {
        try {
            machine.exec(sql);
            ADD_FAILURE() << "allowed: " << sql;
        } catch (const PgError &error) {
            EXPECT_EQ(error.sqlState(), "42501") << sql << ": " << error.what();
        }
    }
}

// A table of at most a hundred rows, however many are asked for.
TEST_F(ClubTowns, ATownsTableHoldsAtMostAHundredRows)
{
    PgConnection admin(server->adminConninfo());
    admin.exec("INSERT INTO equilo.player (login, salt, ops_limit, mem_limit, verifier) "
               "SELECT 'p' || i, '\\x00000000000000000000000000000000', 1, 8192, sha256(int4send(i)) "
               "FROM generate_series(1, 150) i");
    // The score is the player's id, so the one added last leads the table. The rows go in directly
    // because 150 players with real matches would take far longer to set up.
    admin.exec("INSERT INTO equilo.level_record (level, player, won, best_score, tries) "
               "SELECT 'random', id, true, id, 1 FROM equilo.player");
    auto club = openClub();
    const LevelTable table = club->levelTable(std::string(kRandomTownIdentity), 100);
    // All 150 are counted though only 100 rows come back, here p150 down to p51.
    EXPECT_EQ(table.players, 150);
    ASSERT_EQ(table.rows.size(), 100u);
    EXPECT_EQ(table.rows.front().login, "p150");
    PgConnection machine(machineConninfo());
    // Asked past the client with a million rows, so the bound of a hundred is shown to be held by
    // the server's function itself.
    EXPECT_EQ(machine.query("SELECT count(*) FROM equilo.level_table('random', 1000000)").number(0, 0),
              100);
}

// A club of the version before the towns: upgrade registers the game's
// levels, and what its results counted stays counted, on no town.
TEST_F(ClubTowns, UpgradeRegistersTheGamesLevelsAndKeepsWhatWasCounted)
{
    server->createDatabase("older");
    const std::string older = server->adminConninfo("older");
    {
        // The block closes this connection before upgradeClub opens its own. The schema and rows
        // are committed by then, so the upgrade meets a finished older club.
        PgConnection admin(older);
        admin.exec("BEGIN");
        // Builds the schema only up to the step that brings the towns, so the tables made by that
        // step are not there yet.
        runStepsBefore(admin, kTownsStep);
        admin.exec("INSERT INTO equilo.club (name) VALUES ('Старый')");
        // The 700 points and 3 victories have no results behind them. An upgrade that worked the
        // totals out again from results would lose them, and the check on the score below would
        // fail.
        admin.exec(
            "INSERT INTO equilo.player (login, salt, ops_limit, mem_limit, verifier, score, victories) "
            "VALUES ('Вася', '\\x00000000000000000000000000000000', 1, 8192, sha256('k'), 700, 3)");
        admin.exec("COMMIT");
    }
    const ClubAdminOutcome upgraded = upgradeClub(older);
    ASSERT_TRUE(upgraded.ok) << upgraded.message;
    EXPECT_NE(
        upgraded.message.find("Уровней игры: " + std::to_string(readShippedLevels({}).levels.size())),
        std::string::npos)
        << upgraded.message;
    const ClubLevelList list = listClubLevels(older);
    ASSERT_TRUE(list.outcome.ok) << list.outcome.message;
    // One more than the shipped levels, for the random town. The fixture's club has three more,
    // because the tests' two towns are registered there as well.
    EXPECT_EQ(list.levels.size(), readShippedLevels({}).levels.size() + 1);
    for (const ClubLevelListing &level : list.levels)
        EXPECT_EQ(level.state, "shipped") << level.name;
    PgConnection admin(older);
    EXPECT_EQ(admin.query("SELECT score FROM equilo.player WHERE login = 'Вася'").number(0, 0), 700);
    // Running it again changes nothing.
    const ClubAdminOutcome again = upgradeClub(older);
    EXPECT_NE(again.message.find("ничего не изменено"), std::string::npos) << again.message;
}

// An exitCode of -1 means the program did not end by itself, for example because a signal stopped
// it. It equals none of the codes 0, 1 and 2 the tests expect. The output holds stdout and stderr
// together.
struct ProgramRun {
    int exitCode;
    std::string output;
};

// The arguments pass through the shell, so the caller has to quote whatever contains spaces.
ProgramRun runClubProgram(const std::string &arguments)
{
    const std::string command = std::string(EQUILO_CLUB_PROGRAM) + " " + arguments + " 2>&1";
    FILE *pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    // Reads until the program closes its end. Waiting in pclose first could hang, as a program
    // with more output than the pipe holds would be blocked on writing.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The administrator's `levels` command as he types it.
TEST_F(ClubTowns, TheLevelsCommandListsApprovesAndWithdrawsTowns)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    const LevelIdentity town = identityOf(kOwnTown);
    club->publishLevel(session, "Мой город", kOwnTown, town);
    // In quotes so that the shell hands the whole connection string over as one argument.
    const std::string conninfo = "'" + server->adminConninfo() + "'";
    ProgramRun run = runClubProgram("levels list " + conninfo);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The verifier has not run in this test, so the town is listed as still waiting for its check.
    // The text stops after the publisher and the comma, leaving what follows on the line
    // uncompared.
    EXPECT_NE(run.output.find(town + "  прислан (ждёт проверки)  игроков: 0  Мой город  (Вася, "),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("  игры  игроков: 0  01-square\n"), std::string::npos) << run.output;
    run = runClubProgram("levels approve " + town + " " + conninfo);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(levelNamed(club->levels(), town)->state, ClubLevelState::Approved);
    run = runClubProgram("levels withdraw " + town + " " + conninfo);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(levelNamed(club->levels(), town), nullptr);
    // A withdrawn town is gone from the players' list but stays in the administrator's, marked as
    // withdrawn.
    EXPECT_NE(runClubProgram("levels list " + conninfo).output.find(town + "  снят"), std::string::npos);
    // Again, or the random town, or a town the club never had: refused.
    for (const std::string &which : {town, std::string("random"), std::string(64, 'e')})
        EXPECT_EQ(runClubProgram("levels withdraw " + which + " " + conninfo).exitCode, 1) << which;
    EXPECT_EQ(runClubProgram("levels approve " + std::string(64, 'e') + " " + conninfo).exitCode, 1);
    // A command line that is wrong or incomplete ends with 2, while a proper request the club
    // refuses, as above, ends with 1.
    for (const char *wrong :
         {"levels", "levels list", "levels approve", "levels unknown x", "levels sync --folder"})
        EXPECT_EQ(runClubProgram(wrong).exitCode, 2) << wrong;
    run = runClubProgram("levels sync " + conninfo);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // None are new, because the fixture's club already has the game's levels.
    EXPECT_NE(run.output.find("новых для клуба: 0"), std::string::npos) << run.output;
}

// The windows' side, on the club's thread: one machine publishes a town and
// wins it, another lists it, reads its table and watches the best run.
TEST_F(ClubTowns, TwoMachinesSeeATownItsTableAndItsBestRun)
{
    // Each machine has its own toolkit and its own outbox file, so a box can be traced to the
    // machine that showed it and unsent results do not mix.
    ScriptedToolkit toolkitA, toolkitB;
    ClubPlayers a(machineConninfo(), toolkitA, server->folder() / "a.db", ClubKeyCost::minimum());
    ClubPlayers b(machineConninfo(), toolkitB, server->folder() / "b.db", ClubKeyCost::minimum());
    // Nobody logged in: nothing is sent, a box says why.
    ASSERT_EQ(a.connect(), ClubProblem::None);
    EXPECT_FALSE(a.publishLevel("Мой город", kOwnTown, headlessCatalogue()));
    ASSERT_EQ(toolkitA.boxes.size(), 1u);
    EXPECT_EQ(toolkitA.boxes[0].text, "Чтобы опубликовать город, войдите в клуб.");
    ASSERT_TRUE(a.registerPlayer("Вася", "pw"));
    ASSERT_TRUE(b.registerPlayer("Петя", "pw"));
    // Emptied before each step whose boxes are counted, so that a size of 1 speaks of that step
    // alone.
    toolkitA.boxes.clear();
    // A level the game cannot read is not sent.
    EXPECT_FALSE(a.publishLevel("Мусор", "0 0 0 garbage", headlessCatalogue()));
    EXPECT_EQ(toolkitA.boxes.size(), 1u);
    toolkitA.boxes.clear();

    const std::optional<ClubPublishing> published = a.publishLevel("Мой город", kOwnTown,
                                                                   headlessCatalogue());
    ASSERT_TRUE(published);
    EXPECT_EQ(published->status, ClubPublishing::Status::Published);
    ASSERT_EQ(toolkitA.boxes.size(), 1u);
    EXPECT_NE(toolkitA.boxes[0].text.find("«Мой город» опубликован"), std::string::npos)
        << toolkitA.boxes[0].text;
    const LevelIdentity town = identityOf(kOwnTown);
    const Replay won = victoryOn(kOwnTown, "Вася", 70, 640);
    a.applyRecordedMatch(outcomeOf(won), won, checkReplay(won));
    // Needed before the second machine looks: until the verifier has read the town its body is
    // held back, and until the result is checked the table has no row for it.
    verifyNow();

    const std::optional<std::vector<ClubLevel>> levels = b.clubLevels();
    ASSERT_TRUE(levels);
    const ClubLevel *listed = levelNamed(*levels, town);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->publisher, "Вася");
    EXPECT_EQ(b.levelBody(town), kOwnTown);
    const std::optional<LevelTable> table = b.levelTable(town, 10);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 1u);
    EXPECT_EQ(table->rows[0].figures.bestScore, 640);
    // Here the login comes first and the town second, the other way round from
    // ClubStore::levelRecordReplay. The answer is a parsed Replay, not the stored bytes.
    const std::optional<Replay> best = b.levelRecordReplay("Вася", town);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->levelBytes, kOwnTown);
    EXPECT_EQ(best->match.score, 640);
    const std::optional<std::vector<LevelProgressEntry>> mine = a.levelProgress();
    ASSERT_TRUE(mine);
    EXPECT_EQ(*mine, (std::vector<LevelProgressEntry>{{town, {true, 640, won.match.ticks, 1}}}));
    // A player who is logged in but has played nothing gets an empty list, which is not the same
    // as an optional without a value.
    EXPECT_EQ(b.levelProgress(), std::optional(std::vector<LevelProgressEntry>{}));
    // A run the table does not have: a box says so.
    toolkitB.boxes.clear();
    EXPECT_FALSE(b.levelRecordReplay("Петя", town));
    EXPECT_EQ(toolkitB.boxes.size(), 1u);

    // The same through the players' seam the campaign window reads: each
    // machine's own figures, the club's table and best run for everybody.
    PlayerStore &seenByA = a;
    PlayerStore &seenByB = b;
    // Through this interface the login is passed in, but a machine gives figures only for its own
    // player. A knows Вася's and returns an empty list for Петя, while the table and the best run
    // below are open to both machines.
    EXPECT_EQ(seenByA.levelProgress("Вася"), *mine);
    EXPECT_TRUE(seenByA.levelProgress("Петя").empty());
    EXPECT_TRUE(seenByB.levelProgress("Петя").empty());
    const std::optional<LevelTable> bestOfAll = seenByB.levelTable(town, 1);
    ASSERT_TRUE(bestOfAll);
    ASSERT_EQ(bestOfAll->rows.size(), 1u);
    EXPECT_EQ(bestOfAll->rows[0].login, "Вася");
    EXPECT_EQ(seenByB.levelRecordReplay("Вася", town), best);
}

} // namespace
} // namespace equilo::testing

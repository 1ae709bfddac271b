// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/club/ClubLevels.h"

#include "championship/ClubLevels.h"
#include "championship/PgConnection.h"
#include "gamewindow/HeadlessMatch.h"
#include "platform/PrintableText.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace equilo {

namespace {

namespace fs = std::filesystem;

// Keeps a club's list of towns in step with the game's levels and with the administrator's
// decisions. Level files are read from a folder and given an identity by the game's own reader,
// and those that pass are registered through a database function. Listing, approving, withdrawing
// and syncing each open their own connection through one transaction helper, which commits when
// the work reports success and rolls back otherwise. Confirming published towns works on the
// caller's connection instead, one transaction for each town. Both confirming and approving
// compute the identity again from the stored body and compare it with the one the town is kept
// under.
ClubAdminOutcome fail(std::string message) { return {false, std::move(message)}; }

// Runs work in one transaction; any failure rolls everything back.
template <typename Work>
ClubAdminOutcome inTransaction(const std::string &conninfo, Work work)
{
    PgConnection db(conninfo);
    if (!db.ok())
        return fail("Не удалось подключиться к базе данных:\n" + db.errorMessage());
    try {
        // to_regclass gives NULL for a missing table instead of raising an error, so an absent or
        // older club gets a plain message. The test runs before BEGIN, so returning here leaves no
        // transaction open.
        if (!db.query("SELECT to_regclass('equilo.level') IS NOT NULL").boolean(0, 0))
            return fail(
                "В этой базе данных нет клуба Эквило этой версии; сначала: equilo-club upgrade.");
        db.exec("BEGIN");
        ClubAdminOutcome outcome = work(db);
        // The outcome's ok flag decides the transaction's fate: work that has changed rows and
        // wants them kept must return true, even when its message tells the administrator of a
        // refusal.
        db.exec(outcome.ok ? "COMMIT" : "ROLLBACK");
        return outcome;
    } catch (const PgError &error) {
        // The rollback goes straight to libpq, so a failure of it raises no second PgError inside
        // this handler. On a lost connection there is nothing to send it through, and the server
        // abandons the open transaction by itself.
        if (!error.connectionLost())
            PQclear(PQexec(db.raw(), "ROLLBACK"));
        return fail(std::string("Ничего не изменено: сервер отказал.\n") + error.what());
    }
}

// A level file of the folder, read whole when it is no larger than a club keeps.
std::optional<std::string> levelFileBytes(const fs::path &path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    // The size is tested before the file is opened, so an oversized file is never loaded into
    // memory. A file of exactly kClubMaxLevelBytes is accepted.
    if (error || size > kClubMaxLevelBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A file that could not be opened leaves the stream failed without end of file, and is
    // reported as no bytes rather than as an empty level.
    if (!in && !in.eof())
        return std::nullopt;
    return bytes.str();
}

} // namespace

fs::path gameLevelsFolder()
{
    std::error_code error;
    // On Linux this link names the running executable itself, so the result does not depend on the
    // working directory or on how the program was started.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        // lexically_normal folds ".." in the text of the path without touching the disk: a program
        // /usr/bin/p with the relative part ../x gives /usr/x.
        const fs::path installed =
            (program.parent_path() / EQUILO_LEVELS_FROM_PROGRAM).lexically_normal();
        if (fs::is_directory(installed, error))
            return installed;
    }
    // This is reached when the program's path cannot be read or no folder stands at the installed
    // place. An installed folder therefore wins over the source tree.
    const fs::path source = EQUILO_SOURCE_LEVELS_DIR;
    if (fs::is_directory(source, error))
        return source;
    return {};
}

ShippedLevels readShippedLevels(const fs::path &folder)
{
    ShippedLevels shipped;
    // An explicit folder is used as given, with no fallback to the game's own when it turns out to
    // be missing or empty.
    const fs::path where = folder.empty() ? gameLevelsFolder() : folder;
    if (where.empty())
        return shipped;
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code forms do not throw for a missing or unreadable folder: the loop simply ends,
    // and the result holds what was gathered so far, possibly nothing.
    for (fs::directory_iterator entry(where, error), end; !error && entry != end; entry.increment(error))
        if (entry->path().extension() == ".eqv" && entry->is_regular_file(error))
            files.push_back(entry->path());
    // Directory order is unspecified; sorting makes the registration order and the report the same
    // on every run.
    std::sort(files.begin(), files.end());
    for (const fs::path &file : files) {
        const std::string name = file.stem().string();
        const std::optional<std::string> bytes = levelFileBytes(file);
        std::optional<LevelIdentity> identity;
        if (bytes)
            identity = levelIdentity(*bytes, headlessCatalogue());
        // Two things can refuse a file: the game cannot make a town of it, or the club does not
        // accept its name. An identity exists only when the bytes were read, so past this test
        // both optionals hold a value.
        if (!identity || !clubAcceptsLevelName(name)) {
            // The path goes through printableText because it ends up in the report shown to the
            // administrator.
            shipped.refused.push_back(printableText(file.string()));
            continue;
        }
        shipped.levels.push_back({*identity, name, *bytes});
    }
    return shipped;
}

int registerShippedLevels(PgConnection &db, const ShippedLevels &shipped)
{
    int registered = 0;
    // Every level is offered, including those the club already holds; the database function tells
    // them apart by its answer. With 12 levels of which 2 answer "registered", the result is 2. An
    // error from any call leaves as an exception, so the caller's transaction decides what becomes
    // of the earlier ones.
    for (const ShippedLevel &level : shipped.levels)
        if (db.query(
                  "SELECT equilo.register_shipped_level($1, $2, $3)",
                  {PgParam::text(level.identity), PgParam::text(level.name), PgParam::bytes(level.body)})
                .text(0, 0) == "registered")
            ++registered;
    return registered;
}

std::string shippedLevelsReport(const ShippedLevels &shipped, int registered)
{
    // The first number counts the readable levels, known and new alike; refused files are not in
    // it and get a line each below.
    std::string report = "Уровней игры: " + std::to_string(shipped.levels.size()) +
                         ", новых для клуба: " + std::to_string(registered) + ".";
    for (const std::string &file : shipped.refused)
        report += "\nНе уровень игры, пропущен: " + file;
    return report;
}

ClubAdminOutcome syncClubLevels(const std::string &conninfo, const fs::path &folder)
{
    // The files are read before the connection is opened, so no transaction stays open while the
    // disk is read and the levels are identified.
    const ShippedLevels shipped = readShippedLevels(folder);
    // A folder with .eqv files that were all refused is not treated as empty: the work goes on and
    // the report names each of them.
    if (shipped.levels.empty() && shipped.refused.empty())
        return fail("Папка уровней игры не найдена или пуста; ничего не изменено.");
    return inTransaction(conninfo, [&](PgConnection &db) {
        return ClubAdminOutcome{true, shippedLevelsReport(shipped, registerShippedLevels(db, shipped))};
    });
}

ClubLevelList listClubLevels(const std::string &conninfo)
{
    ClubLevelList list;
    // The rows are gathered into list through the captured reference while the helper's result
    // becomes its outcome. When the connection or the query fails, the outcome carries the message
    // and levels stays empty, so callers need to look at the outcome first.
    list.outcome = inTransaction(conninfo, [&](PgConnection &db) {
        // The left join keeps towns that have no publisher, whose login then reads as empty text.
        // In the ordering, true sorts above false under DESC, so shipped towns come first, and the
        // rest follow by publication time and then name.
        PgRows rows = db.query(
            "SELECT l.identity, l.name, l.state, l.confirmed, coalesce(p.login, ''), "
            "to_char(l.published_at AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI'), "
            "(SELECT count(*) FROM equilo.level_record lr WHERE lr.level = l.identity), "
            "coalesce(l.refusal, '') "
            "FROM equilo.level l LEFT JOIN equilo.player p ON p.id = l.publisher "
            "ORDER BY l.state = 'shipped' DESC, l.published_at, l.name");
        // The braces fill ClubLevelListing by position, columns 0 to 7 in the order of its fields.
        // A change to the SELECT list or to the struct has to be made in both places.
        for (int i = 0; i < rows.count(); ++i)
            list.levels.push_back({rows.text(i, 0), rows.text(i, 1), rows.text(i, 2), rows.boolean(i, 3),
                                   rows.text(i, 4), rows.text(i, 5), rows.number(i, 6),
                                   rows.text(i, 7)});
        return ClubAdminOutcome{true, ""};
    });
    return list;
}

std::vector<std::string> confirmPublishedLevels(PgConnection &db)
{
    std::vector<std::string> withdrawn;
    // Each round settles one town and commits it, so a failure later on does not undo the earlier
    // ones. The loop ends only because confirm_level takes the town out of the condition below; a
    // town left published and unconfirmed would be fetched again. The connection must have no
    // transaction open on entry.
    for (;;) {
        db.exec("BEGIN");
        try {
            // The row lock keeps the town unchanged while the game reads its body. SKIP LOCKED
            // passes over towns another session is working on, so several verifiers can run side
            // by side without waiting for each other.
            PgRows rows = db.query("SELECT identity, body FROM equilo.level "
                                   "WHERE state = 'published' AND NOT confirmed "
                                   "ORDER BY published_at LIMIT 1 FOR UPDATE SKIP LOCKED");
            // No row means that nothing is left to take, though another session may still hold
            // some towns. The transaction is ended before returning, so the caller gets its
            // connection back idle.
            if (rows.count() == 0) {
                db.exec("COMMIT");
                return withdrawn;
            }
            const std::string identity = rows.text(0, 0);
            // A missing body is treated like one the game cannot read: neither yields an identity.
            const std::optional<LevelIdentity> found =
                rows.isNull(0, 1) ? std::nullopt : levelIdentity(rows.bytes(0, 1), headlessCatalogue());
            // The database function gets the identity computed here and decides the town's fate;
            // this code only reads its answer. Without a computed identity an empty parameter
            // takes its place.
            PgRows answer = db.query(
                "SELECT equilo.confirm_level($1, $2)",
                {PgParam::text(identity), found ? PgParam::text(*found) : PgParam{}});
            if (answer.text(0, 0) == "withdrawn")
                withdrawn.push_back(
                    identity + ": " +
                    (found ? "the town is " + *found + ", not the identity its publisher claimed"
                           : std::string("the game cannot read the town")));
            db.exec("COMMIT");
        } catch (const PgError &error) {
            // The connection belongs to the caller, so the failed transaction is closed before the
            // error is passed on, unless the connection itself is gone.
            if (!error.connectionLost())
                PQclear(PQexec(db.raw(), "ROLLBACK"));
            throw;
        }
    }
}

ClubAdminOutcome approveClubLevel(const std::string &conninfo, const std::string &identity)
{
    return inTransaction(conninfo, [&](PgConnection &db) {
        // The lock holds the town's state and body still from this check to the commit, so what
        // gets approved is the same body that was read.
        PgRows rows = db.query("SELECT state, body FROM equilo.level WHERE identity = $1 FOR UPDATE",
                               {PgParam::text(identity)});
        if (rows.count() == 0)
            return fail("В клубе нет города " + printableText(identity) + "; ничего не изменено.");
        const std::string state = rows.text(0, 0);
        // Approving twice is harmless and counts as success. Shipped towns are also let through
        // here, without their body being read again.
        if (state == "shipped" || state == "approved")
            return ClubAdminOutcome{true, "Город уже входит в чемпионат; ничего не изменено."};
        // The body is read again even if the verifier has already confirmed the town, so approval
        // never rests on the confirmed flag.
        const std::optional<LevelIdentity> found =
            rows.isNull(0, 1) ? std::nullopt : levelIdentity(rows.bytes(0, 1), headlessCatalogue());
        // An empty optional differs from any identity, so a town that is missing its body or
        // cannot be read takes this branch as well as one whose body is a different town.
        if (found != identity) {
            // Its publisher's claim was false: the town is withdrawn, and
            // may be published again by one who has it.
            db.query("UPDATE equilo.level SET state = 'withdrawn', confirmed = false, refusal = $2 "
                     "WHERE identity = $1",
                     {PgParam::text(identity),
                      PgParam::text(found ? "the town is " + *found +
                                                ", not the identity its publisher claimed"
                                          : "the game cannot read the town")});
            // The outcome is true although the town was not approved: false would make the helper
            // roll back, and the withdrawal just written would be lost.
            return ClubAdminOutcome{
                true, "Город не одобрен и снят: его файл не тот город, который заявил приславший."};
        }
        // Clearing refusal matters for a town that was withdrawn earlier: its old reason must not
        // stay beside the approved state.
        db.query("UPDATE equilo.level SET state = 'approved', confirmed = true, refusal = NULL "
                 "WHERE identity = $1",
                 {PgParam::text(identity)});
        return ClubAdminOutcome{true, "Город одобрен: его результаты с этой минуты входят в чемпионат."};
    });
}

ClubAdminOutcome withdrawClubLevel(const std::string &conninfo, const std::string &identity)
{
    // This town is turned away before any connection is made, so the answer is the same whether or
    // not the database can be reached.
    if (identity == kRandomTownIdentity)
        return fail("Случайный город снять нельзя; ничего не изменено.");
    return inTransaction(conninfo, [&](PgConnection &db) {
        // RETURNING gives one row for each row changed, which lets a single statement both
        // withdraw the town and tell whether there was anything to withdraw. The confirmed flag
        // and any earlier refusal stay as they were.
        PgRows rows = db.query("UPDATE equilo.level SET state = 'withdrawn' WHERE identity = $1 "
                               "AND state <> 'withdrawn' RETURNING 1",
                               {PgParam::text(identity)});
        // No row has two possible causes, an unknown identity or a town already withdrawn, and the
        // message covers both.
        if (rows.count() == 0)
            return fail("В клубе нет такого города или он уже снят; ничего не изменено.");
        return ClubAdminOutcome{true, "Город снят: его результаты с этой минуты нигде не считаются."};
    });
}

} // namespace equilo

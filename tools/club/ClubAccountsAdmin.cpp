// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/club/ClubAccountsAdmin.h"

#include "championship/ClubSchemaVersion.h"
#include "championship/PgConnection.h"
#include "championship/WipeSecret.h"

#include <sstream>

namespace equilo {

namespace {

// A refusal is an ordinary return value here, not an exception. When work returns one, inClub
// reads ok as false and rolls back whatever the work had already written.
ClubAdminOutcome fail(std::string message) { return {false, std::move(message)}; }
ClubAdminOutcome done(std::string message) { return {true, std::move(message)}; }

// Runs work in one transaction on a club of this build's schema.
template <typename Work>
ClubAdminOutcome inClub(const std::string &conninfo, Work work)
{
    // Each call opens its own connection, so nothing carries over between two administrator
    // commands. A failed connection is reported before any SQL is sent.
    PgConnection db(conninfo);
    if (!db.ok())
        return fail("Не удалось подключиться к базе данных:\n" + db.errorMessage());
    try {
        db.exec("BEGIN");
        // to_regclass yields NULL for a missing table where a plain SELECT would raise an error,
        // so a database without a club gets its own message. This check has to come before the
        // version query, which names the table directly.
        if (!db.query("SELECT to_regclass('equilo.schema_version') IS NOT NULL").boolean(0, 0))
            return fail("В этой базе данных нет клуба Эквило.");
        // The versions must be equal, not merely new enough, because the work below calls SQL
        // functions and columns of exactly this schema. Returning here sends no COMMIT, and
        // nothing has been written yet.
        if (db.query("SELECT version FROM equilo.schema_version").number(0, 0) != kClubSchemaVersion)
            return fail("Схема клуба другой версии: сначала equilo-club upgrade.");
        ClubAdminOutcome outcome = work(db);
        // The work's own verdict decides. A refusal found halfway, after some statements have run,
        // is undone as a whole. If COMMIT itself raises PgError, the catch below turns it into a
        // failed outcome, so success is reported after the commit and not before.
        db.exec(outcome.ok ? "COMMIT" : "ROLLBACK");
        return outcome;
    } catch (const PgError &error) {
        return fail(std::string("Ничего не изменено: сервер отказал.\n") + error.what());
    }
}

// Turns a status word from equilo.rename_player into the reason shown to the administrator. Any
// word not tested here ends in the last, general text, so a new status in the SQL needs a branch
// of its own to be told apart.
std::string refusalText(const std::string &status)
{
    if (status == "taken")
        return "такой логин уже есть";
    if (status == "lookalike")
        return "логин слишком похож на логин другого игрока";
    if (status == "invisible")
        return "в логине есть невидимые символы или знаки направления письма";
    if (status == "spaces")
        return "логин начинается или кончается пробелом";
    return "логин пуст, длиннее 256 байт или содержит управляющие символы";
}

std::string unknownPlayer(const std::string &login) { return "Игрока «" + login + "» в клубе нет."; }

} // namespace

ClubAdminOutcome setSessionDays(const std::string &conninfo, int days)
{
    // Checked before connecting, so a bad number costs no round trip. Both ends are allowed: 1 and
    // 3650 pass, 0 and 3651 are refused.
    if (days < 1 || days > 3650)
        return fail("Срок сеанса: от 1 до 3650 дней.");
    return inClub(conninfo, [&](PgConnection &db) {
        // Sessions store their creation time and not their end, which the queries here compute as
        // created_at plus session_days. One update therefore moves the end of open sessions too: a
        // session opened on 1 March under 30 days ends on 31 March, and after a change to 10 days
        // on 11 March.
        db.query("UPDATE equilo.club SET session_days = $1", {PgParam::number(days)});
        return done("Сеанс длится " + std::to_string(days) + " дн.; уже открытые сеансы — тоже.");
    });
}

ClubAdminOutcome listSessions(const std::string &conninfo, const std::string &login)
{
    return inClub(conninfo, [&](PgConnection &db) {
        // The cross join puts the club's session_days beside each session, so the end time is
        // computed in the query. An empty login makes the first half of the WHERE true and lists
        // all sessions. Column 3 compares the end with now() on the server, so the administrator's
        // own clock plays no part, and a session exactly at its end counts as expired.
        PgRows rows = db.query(
            "SELECT p.login, to_char(s.created_at AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI'),"
            " to_char((s.created_at + make_interval(days => c.session_days)) AT TIME ZONE 'UTC',"
            " 'YYYY-MM-DD HH24:MI'), s.created_at + make_interval(days => c.session_days) > now()"
            " FROM equilo.session s JOIN equilo.player p ON p.id = s.player_id CROSS JOIN equilo.club c"
            " WHERE $1 = '' OR p.login = equilo.login_key($1) ORDER BY p.login, s.created_at",
            {PgParam::text(login)});
        std::ostringstream out;
        out << "Сеансов: " << rows.count() << " (время UTC)";
        for (int i = 0; i < rows.count(); ++i)
            out << '\n'
                << rows.text(i, 0) << "\tоткрыт " << rows.text(i, 1) << "\t"
                << (rows.boolean(i, 3) ? "до " : "истёк ") << rows.text(i, 2);
        return done(out.str());
    });
}

ClubAdminOutcome endSessions(const std::string &conninfo, const std::string &login)
{
    return inClub(conninfo, [&](PgConnection &db) {
        // The player is looked up first so that an unknown login is told apart from a known player
        // with no sessions, who gets a success message with the count 0.
        if (db.query("SELECT 1 FROM equilo.player p WHERE p.login = equilo.login_key($1)",
                     {PgParam::text(login)})
                .count() == 0)
            return fail(unknownPlayer(login));
        const long long ended = db.query("SELECT equilo.forget_sessions(equilo.login_key($1))",
                                         {PgParam::text(login)})
                                    .number(0, 0);
        return done("Закрыто сеансов игрока «" + login + "»: " + std::to_string(ended) + ".");
    });
}

ClubAdminOutcome removeResult(const std::string &conninfo, const std::string &id)
{
    // Up to 18 digits always fit a signed 64-bit integer, whose largest value has 19, so such a
    // number cannot overflow there. The empty test is needed because find_first_not_of returns
    // npos for an empty string too. A longer run of digits is looked up as an id instead.
    const bool byNumber = !id.empty() && id.size() <= 18 &&
                          id.find_first_not_of("0123456789") == std::string::npos;
    return inClub(conninfo, [&](PgConnection &db) {
        // The id column is turned into text instead of casting the argument to uuid, so a
        // malformed id finds no row and does not raise a server error. PostgreSQL prints UUIDs in
        // lower case, hence lower($1).
        PgRows found = byNumber ? db.query("SELECT r.id::text FROM equilo.result r WHERE r.number = $1",
                                           {PgParam::text(id)})
                                : db.query("SELECT r.id::text FROM equilo.result r "
                                           "WHERE r.id::text = lower($1)",
                                           {PgParam::text(id)});
        if (found.count() == 0)
            return fail("Результата " + id + " в клубе нет.");
        // Uses the id just found, not the administrator's input, so the cast to uuid gets a
        // well-formed value whichever way the result was looked up.
        PgRows removed = db.query("SELECT equilo.remove_result($1::uuid)",
                                  {PgParam::text(found.text(0, 0))});
        return done("Результат " + found.text(0, 0) + " удалён; итоги игрока «" + removed.text(0, 0) +
                    "» пересчитаны.");
    });
}

ClubAdminOutcome setBanned(const std::string &conninfo, const std::string &login, bool banned)
{
    return inClub(conninfo, [&](PgConnection &db) {
        // The function's boolean tells whether the player was found, not whether he is banned now;
        // false leads to the unknown player message.
        if (!db.query("SELECT equilo.set_banned($1, $2)",
                      {PgParam::text(login), PgParam::text(banned ? "t" : "f")})
                 .boolean(0, 0))
            return fail(unknownPlayer(login));
        return done(banned ? "Игрок «" + login +
                                 "» отстранён: он не может войти и присылать результаты, его строки "
                                 "в таблице нет, его результаты сохранены."
                           : "Игрок «" + login + "» снова участвует.");
    });
}

ClubAdminOutcome renamePlayer(const std::string &conninfo, const std::string &login,
                              const std::string &newLogin)
{
    return inClub(conninfo, [&](PgConnection &db) {
        // The function answers with a status word: "unknown" concerns the old login, "renamed" is
        // success, and any other word is a refusal of the new login, explained by refusalText.
        const std::string status = db.query("SELECT equilo.rename_player($1, $2)",
                                            {PgParam::text(login), PgParam::text(newLogin)})
                                       .text(0, 0);
        if (status == "unknown")
            return fail(unknownPlayer(login));
        if (status != "renamed")
            return fail("Не переименован: " + refusalText(status) + ".");
        // Shows the login in its NFKC form, which can differ from what was typed: a full-width "Ａ"
        // becomes a plain "A".
        return done("Игрок «" + login + "» теперь «" +
                    db.query("SELECT normalize($1, NFKC)", {PgParam::text(newLogin)}).text(0, 0) +
                    "»; его сеансы продолжаются.");
    });
}

ClubAdminOutcome resetPassword(const std::string &conninfo, const std::string &login,
                               const std::string &password, ClubKeyCost cost)
{
    // The salt is drawn and the key derived before the transaction opens, so the deliberately slow
    // derivation holds no transaction open on the server.
    const std::string salt = randomClubSalt();
    std::optional<std::string> derived = deriveClubKey(password, salt, cost);
    if (!derived)
        return fail("Не удалось вычислить ключ пароля.");
    const SecretText key(std::move(*derived));
    return inClub(conninfo, [&](PgConnection &db) {
        // Salt and both cost limits travel with the key, because the same key can be derived from
        // a password again only with the same three values.
        if (!db.query("SELECT equilo.reset_password($1, $2, $3, $4, $5)",
                      {PgParam::text(login), PgParam::bytes(salt),
                       PgParam::number(static_cast<long long>(cost.opsLimit)),
                       PgParam::number(static_cast<long long>(cost.memLimit)),
                       PgParam::bytes(key.get())})
                 .boolean(0, 0))
            return fail(unknownPlayer(login));
        return done("Пароль игрока «" + login +
                    "» сброшен, его сеансы закрыты. Он входит с временным паролем и сразу задаёт свой.");
    });
}

ClubAdminOutcome clubStatus(const std::string &conninfo)
{
    return inClub(conninfo, [&](PgConnection &db) {
        // One statement reads all the figures, so they come from one snapshot and agree with each
        // other. The code below reads them by position, 0 to 13; a column inserted in the middle
        // shifts the later indexes. The coalesce is there because sum over no replays is NULL.
        PgRows r = db.query(
            "SELECT (SELECT count(*) FROM equilo.player),"
            " (SELECT count(*) FROM equilo.player WHERE banned_at IS NOT NULL),"
            " (SELECT count(*) FROM equilo.result),"
            " (SELECT count(*) FROM equilo.result WHERE check_state = 0),"
            " (SELECT count(*) FROM equilo.result WHERE check_state = 2),"
            " (SELECT count(*) FROM equilo.replay),"
            " (SELECT coalesce(sum(octet_length(body)), 0) FROM equilo.replay),"
            " (SELECT count(*) FROM equilo.session s CROSS JOIN equilo.club c"
            "   WHERE s.created_at > now() - make_interval(days => c.session_days)),"
            " (SELECT count(*) FROM equilo.session),"
            " pg_total_relation_size('equilo.result'), pg_total_relation_size('equilo.replay'),"
            " pg_total_relation_size('equilo.session'), pg_database_size(current_database()),"
            " (SELECT session_days FROM equilo.club)");
        // Turns a byte count into MiB with one decimal: 1572864 bytes become "1.5 МиБ".
        const auto mib = [&](int column) {
            std::ostringstream size;
            size.precision(1);
            size << std::fixed << double(r.number(0, column)) / (1024.0 * 1024.0) << " МиБ";
            return size.str();
        };
        std::ostringstream out;
        out << "Игроков: " << r.number(0, 0) << " (отстранено: " << r.number(0, 1) << ")\n"
            << "Результатов: " << r.number(0, 2) << " (ждут проверки: " << r.number(0, 3)
            << ", отклонено: " << r.number(0, 4) << "), " << mib(9) << '\n'
            << "Повторов: " << r.number(0, 5) << ", " << r.number(0, 6) << " байт текста, " << mib(10)
            << '\n'
            << "Сеансов: " << r.number(0, 8) << " (действуют: " << r.number(0, 7)
            << ", истекли: " << r.number(0, 8) - r.number(0, 7) << "; срок " << r.number(0, 13)
            << " дн.), " << mib(11) << '\n'
            << "База данных: " << mib(12);
        return done(out.str());
    });
}

ClubAdminOutcome pruneClub(const std::string &conninfo)
{
    return inClub(conninfo, [&](PgConnection &db) {
        const long long sessions = db.query("SELECT equilo.prune_sessions()").number(0, 0);
        // The number of replays removed is the difference of two counts around the pruning, since
        // the result of prune_replays is not read: 10 before and 7 after give 3.
        const long long before = db.query("SELECT count(*) FROM equilo.replay").number(0, 0);
        db.query("SELECT equilo.prune_replays(p.id) FROM equilo.player p");
        const long long after = db.query("SELECT count(*) FROM equilo.replay").number(0, 0);
        return done("Удалено истёкших сеансов: " + std::to_string(sessions) +
                    ", ненужных повторов: " + std::to_string(before - after) + ".");
    });
}

} // namespace equilo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ClubStore.h"

#include "championship/ClubSchemaVersion.h"
#include "championship/PgConnection.h"
#include "championship/Utf8Text.h"
#include "championship/WipeSecret.h"

#include <algorithm>
#include <cctype>

namespace equilo {

namespace {

// Turns operations on a club's accounts, results and towns into calls of functions in a PostgreSQL
// schema, and the rows that come back into the program's own types. The constructor connects and
// checks the club's version before anything else can be asked. An operation then gets its
// connection from connection() and leaves database errors to failed(), which raises
// ClubUnavailable. Operations that may run twice go through onLiveConnection, which repeats them
// once after a lost connection; registerPlayer and choosePassword stay outside it. One connection_
// is shared without a lock, so a store must not be used from two threads at once.
constexpr int kTransactionAttempts = 5;

// Reads five neighbouring columns by position, starting at first, so a query that feeds it must
// select score, caught, victories, defeats and tribunals in exactly this order. With first = 2, as
// in logIn, the score is column 2 and the tribunals column 6.
PlayerTotals totalsFrom(const PgRows &rows, int row, int first)
{
    PlayerTotals stats;
    stats.score = std::int32_t(rows.number(row, first));
    stats.caught = std::int32_t(rows.number(row, first + 1));
    stats.victories = std::int32_t(rows.number(row, first + 2));
    stats.defeats = std::int32_t(rows.number(row, first + 3));
    stats.tribunals = std::int32_t(rows.number(row, first + 4));
    return stats;
}

// A status this build does not know counts as Waiting, so a result is shown as checked or refused
// only when the club says so in those very words.
ReplayCheckState checkStateNamed(const std::string &name)
{
    if (name == "checked")
        return ReplayCheckState::Checked;
    if (name == "refused")
        return ReplayCheckState::Refused;
    return ReplayCheckState::Waiting;
}

// A replay the club handed out; none for NULL or for more than a club keeps.
std::optional<std::string> replayFrom(const PgRows &rows)
{
    // The count is tested first because without a row there is no cell to ask about. The functions
    // called here are selected as a single value, so NULL in that one cell is how "no replay"
    // arrives.
    if (rows.count() != 1 || rows.isNull(0, 0))
        return std::nullopt;
    std::string body = rows.bytes(0, 0);
    if (body.size() > kClubMaxReplayBytes)
        return std::nullopt;
    return body;
}

// A PostgreSQL array literal of elements that need no quoting.
std::string arrayLiteral(const std::vector<std::string> &elements)
{
    std::string literal = "{";
    for (const std::string &element : elements) {
        // The literal holds only the brace until an element is added, so the first gets no comma:
        // a and b give {a,b}. This relies on elements not being empty; the callers pass UUIDs or
        // quoted hexadecimal.
        if (literal.size() > 1)
            literal += ',';
        literal += element;
    }
    return literal + "}";
}

// Tests only the shape, 36 characters with dashes at 8, 13, 18 and 23 and hexadecimal digits
// elsewhere. Version and variant bits are not looked at, and uppercase digits pass.
bool looksLikeUuid(std::string_view id)
{
    if (id.size() != 36)
        return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters: isxdigit is undefined for a negative value, which a byte above 0x7F
        // becomes where char is signed.
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Writes bytes as a bytea element for an array literal; knownSessions adds the double quotes
// around it. The bytes 01 AB become two backslashes, x and 01ab, from which the array parser
// removes one backslash before bytea reads the rest.
std::string hexOf(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex = "\\\\x"; // \\x inside a quoted element is \x, bytea's prefix
    hex.reserve(hex.size() + 2 * bytes.size());
    for (const char c : bytes) {
        // Without the cast a byte such as 0xF3 could be negative and index before the table; with
        // it, the shift gives 15 and the mask below 3, hence f3.
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

// Shared by loginRefusal and registerPlayer. An unknown word becomes UnusableLogin, so a status
// this build cannot read is never taken for a success. The answer "free" has no place here:
// loginRefusal handles it first.
ClubRegistration registrationNamed(const std::string &status)
{
    if (status == "registered")
        return ClubRegistration::Registered;
    if (status == "taken")
        return ClubRegistration::Taken;
    if (status == "lookalike")
        return ClubRegistration::LookAlike;
    if (status == "invisible")
        return ClubRegistration::InvisibleCharacters;
    if (status == "spaces")
        return ClubRegistration::EdgeSpaces;
    return ClubRegistration::UnusableLogin;
}

// A town's identity as the club may send it: 64 lowercase hexadecimal
// digits, or the random town's.
bool looksLikeLevelIdentity(std::string_view identity)
{
    if (identity == kRandomTownIdentity)
        return true;
    return identity.size() == 64 &&
           identity.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Unlike the other status readers it has no fallback value: an unknown state gives nothing, and
// levels() leaves that town out.
std::optional<ClubLevelState> levelStateNamed(const std::string &name)
{
    if (name == "shipped")
        return ClubLevelState::Shipped;
    if (name == "published")
        return ClubLevelState::Published;
    if (name == "approved")
        return ClubLevelState::Approved;
    return std::nullopt;
}

// A town's figures as the club's functions give them from column first:
// won, best score, shortest win, tries.
LevelFigures figuresFrom(const PgRows &rows, int row, int first)
{
    LevelFigures figures;
    figures.won = rows.boolean(row, first);
    // Clamped before narrowing, so that a figure outside 32 bits cannot wrap: 3000000000 becomes
    // 2147483647 and -5 becomes 0.
    figures.bestScore = std::int32_t(std::clamp(rows.number(row, first + 1), 0LL, 2147483647LL));
    // NULL means there is no shortest win to report. The field then keeps its initial value, which
    // is not the same as a win in 0 ticks.
    if (!rows.isNull(row, first + 2))
        figures.shortestWinTicks = std::max(rows.number(row, first + 2), 0LL);
    figures.tries = std::int32_t(std::clamp(rows.number(row, first + 3), 0LL, 2147483647LL));
    return figures;
}

// The upper bound levelTable puts on its caller's limit, both in the query and when it reads the
// rows.
constexpr int kMostLevelTableRows = 100;

} // namespace

// The length is tested before the text is scanned, so an oversized login is turned away without
// reading it. The limit counts bytes, not characters: 128 two-byte letters fit exactly, one more
// does not.
bool clubAcceptsLogin(std::string_view login)
{
    return !login.empty() && login.size() <= kClubLoginMaxBytes && validUtf8WithoutControls(login);
}

// Both the claims and the text come from the same replay, so they cannot disagree. The id is the
// caller's and must stay the same when this result is sent again, since the club tells duplicates
// by it.
ClubResult clubResultOf(const Replay &replay, std::string resultId)
{
    ClubResult result;
    result.resultId = std::move(resultId);
    result.match = replay.match;
    result.playedAt = replay.date;
    result.replay = writeReplay(replay);
    return result;
}

ClubStore::ClubStore(std::string conninfo, ClubKeyCost registrationCost)
    : conninfo_(std::move(conninfo)), registrationCost_(registrationCost)
{
    // Outside the try block, because connection() raises ClubUnavailable with its own diagnosis
    // and there is no query error to translate yet.
    PgConnection &db = connection();
    try {
        // The identity's column came with version 3; read by name, so that an
        // older or newer club still tells its version.
        PgRows rows = db.query("SELECT c.club_name, c.schema_version, to_jsonb(c) ->> 'club_id' "
                               "FROM equilo.club_info() c");
        if (rows.count() != 1)
            throw ClubUnavailable(ClubProblem::NotAClub, "equilo.club_info() returned no row");
        // The version is judged before the identity. A club older than the identity's column gives
        // NULL for it, and would otherwise be reported as no club at all instead of as an older
        // one.
        const long long version = rows.number(0, 1);
        if (version > kClubSchemaVersion)
            throw ClubUnavailable(ClubProblem::NewerClub,
                                  "club schema version " + std::to_string(version));
        if (version < kClubSchemaVersion)
            throw ClubUnavailable(ClubProblem::OlderClub,
                                  "club schema version " + std::to_string(version));
        clubName_ = rows.text(0, 0);
        if (rows.isNull(0, 2))
            throw ClubUnavailable(ClubProblem::NotAClub, "equilo.club_info() gave no identity");
        clubId_ = rows.text(0, 2);
    } catch (const PgError &error) {
        // No schema or no function of that name: some other database.
        if (error.sqlState() == "3F000" || error.sqlState() == "42883" || error.sqlState() == "42P01")
            throw ClubUnavailable(ClubProblem::NotAClub, error.what());
        // The server let this user in but denies it the schema or the function (insufficient
        // privilege). That is reported as a refusal, apart from a database that holds no club.
        if (error.sqlState() == "42501")
            throw ClubUnavailable(ClubProblem::Refused, error.what());
        failed(error);
    }
}

// Defined here, where PgConnection is a complete type. The header only declares that class, and
// the unique_ptr needs its full definition to delete it.
ClubStore::~ClubStore() = default;

// Gives back the held connection while it reports itself usable, otherwise opens a new one. The
// reference lasts only until the next reset, which failed() may do, so operations ask for it at
// each query instead of keeping it.
PgConnection &ClubStore::connection()
{
    if (connection_ && connection_->ok())
        return *connection_;
    connection_.reset();
    const ClubProblem syntax = checkClubConnectionString(conninfo_);
    // Only an unreadable string stops here. Any other finding of the check is passed over, and the
    // attempt to connect below decides.
    if (syntax == ClubProblem::BadConnectionString)
        throw ClubUnavailable(syntax, "connection string cannot be parsed");
    auto fresh = std::make_unique<PgConnection>(conninfo_);
    if (!fresh->ok())
        throw ClubUnavailable(diagnoseConnection(*fresh, conninfo_), fresh->errorMessage());
    // Stored only once it is known to work. After a failed attempt connection_ stays null, which
    // onLiveConnection reads as "was not connected" and so does not repeat the next operation.
    connection_ = std::move(fresh);
    return *connection_;
}

// Repeats an operation at most once, and only if a connection existed beforehand and the failure
// was Lost. A timeout, a refusal or a failed first connection goes straight to the caller, as does
// a second loss. The operation must therefore leave its captured values fit for another run. The
// return type is deduced, so this body has to stand before the methods that use it.
template <typename Operation>
auto ClubStore::onLiveConnection(Operation operation)
{
    // Noted before the operation runs, because failed() resets connection_ on a loss and the
    // question could not be answered afterwards.
    const bool wasConnected = connection_ != nullptr;
    try {
        return operation();
    } catch (const ClubUnavailable &unavailable) {
        if (!wasConnected || unavailable.problem() != ClubProblem::Lost)
            throw;
    }
    return operation();
}

// Translates a query's error into ClubUnavailable and never returns, which is why the lambdas need
// no return after their catch. A timed-out or lost connection is dropped here, so the next call to
// connection() opens a new one. After any other error the connection is kept.
void ClubStore::failed(const std::exception &error)
{
    const auto *pg = dynamic_cast<const PgError *>(&error);
    // Tested before the loss, so an error that counts as both is reported as TimedOut and is not
    // repeated by onLiveConnection.
    if (pg && pg->timedOut()) {
        connection_.reset();
        throw ClubUnavailable(ClubProblem::TimedOut, error.what());
    }
    if (pg && pg->connectionLost()) {
        connection_.reset();
        throw ClubUnavailable(ClubProblem::Lost, error.what());
    }
    throw ClubUnavailable(ClubProblem::Failed, error.what());
}

// Asks for the login's salt and looks only at whether a row came back. A login outside
// clubAcceptsLogin is answered without asking the server.
bool ClubStore::hasPlayer(std::string_view login)
{
    return onLiveConnection([&] {
        if (!clubAcceptsLogin(login))
            return false;
        try {
            return connection()
                       .query("SELECT 1 FROM equilo.password_salt($1)", {PgParam::text(login)})
                       .count() > 0;
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

std::optional<ClubRegistration> ClubStore::loginRefusal(std::string_view login)
{
    return onLiveConnection([&]() -> std::optional<ClubRegistration> {
        // The size first: a login no club keeps is never sent, whatever its size.
        if (!clubAcceptsLogin(login))
            return ClubRegistration::UnusableLogin;
        try {
            const std::string status =
                connection().query("SELECT equilo.check_login($1)", {PgParam::text(login)}).text(0, 0);
            // "free" is the one answer that means no refusal, so it is taken out before
            // registrationNamed, which would turn it into UnusableLogin.
            if (status == "free")
                return std::nullopt;
            return registrationNamed(status);
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

// Derives a key from the password on this machine and sends the key with its salt and cost, never
// the password; logIn needs the same salt and cost to derive the same key. It is not repeated
// after a lost connection, because the club may have registered the login although its answer did
// not arrive.
ClubRegistration ClubStore::registerPlayer(std::string_view login, std::string_view password)
{
    if (!clubAcceptsLogin(login))
        return ClubRegistration::UnusableLogin;
    const std::string salt = randomClubSalt();
    std::optional<std::string> derived = deriveClubKey(password, salt, registrationCost_);
    if (!derived)
        throw ClubUnavailable(ClubProblem::Failed, "the password key cannot be derived");
    const SecretText key(std::move(*derived));
    try {
        PgRows rows = connection().query(
            "SELECT equilo.register_player($1, $2, $3, $4, $5)",
            {PgParam::text(login), PgParam::bytes(salt),
             PgParam::number(static_cast<long long>(registrationCost_.opsLimit)),
             PgParam::number(static_cast<long long>(registrationCost_.memLimit)),
             PgParam::bytes(key.get())});
        return registrationNamed(rows.text(0, 0));
    } catch (const PgError &error) {
        failed(error);
    }
}

// Takes two queries: the first fetches the login's salt and cost, the second sends the key derived
// from them. The answer starts as UnknownLogin and keeps that outcome when the login cannot exist,
// has no salt row, or gets a status not listed below. Session and totals are filled only for "ok".
ClubLogin ClubStore::logIn(std::string_view login, std::string_view password)
{
    return onLiveConnection([&] {
        ClubLogin answer;
        if (!clubAcceptsLogin(login))
            return answer; // a club holds no such login
        try {
            PgRows salt = connection().query(
                "SELECT salt, ops_limit, mem_limit FROM equilo.password_salt($1)",
                {PgParam::text(login)});
            if (salt.count() == 0)
                return answer;
            // The cost stored with the account is used, not registrationCost_. An account
            // registered at another cost would otherwise give a different key and its right
            // password would fail.
            const ClubKeyCost cost{static_cast<unsigned long long>(salt.number(0, 1)),
                                   static_cast<unsigned long long>(salt.number(0, 2))};
            std::optional<std::string> derived = deriveClubKey(password, salt.bytes(0, 0), cost);
            if (!derived) {
                answer.outcome = ClubLogin::Outcome::WrongPassword;
                return answer;
            }
            const SecretText key(std::move(*derived));
            PgRows rows = connection().query(
                "SELECT status, session, score, caught, victories, defeats, tribunals "
                "FROM equilo.log_in($1, $2)",
                {PgParam::text(login), PgParam::bytes(key.get())});
            const std::string status = rows.text(0, 0);
            if (status == "wrong") {
                answer.outcome = ClubLogin::Outcome::WrongPassword;
            } else if (status == "banned") {
                answer.outcome = ClubLogin::Outcome::Banned;
            } else if (status == "choose") {
                answer.outcome = ClubLogin::Outcome::MustChoosePassword;
            } else if (status == "ok") {
                answer.outcome = ClubLogin::Outcome::LoggedIn;
                answer.session = rows.bytes(0, 1);
                answer.totals = totalsFrom(rows, 0, 2);
            }
            return answer;
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

// Proves the given password with the account's stored salt and cost, and sends in the same call a
// key for the new one, made with a fresh salt and registrationCost_. The account thus moves to
// this store's cost. It is not repeated after a lost connection: if the first call took effect,
// the given password may no longer match.
ClubLogin::Outcome ClubStore::choosePassword(std::string_view login, std::string_view givenPassword,
                                             std::string_view newPassword)
{
    if (!clubAcceptsLogin(login))
        return ClubLogin::Outcome::UnknownLogin;
    try {
        PgRows salt = connection().query(
            "SELECT salt, ops_limit, mem_limit FROM equilo.password_salt($1)", {PgParam::text(login)});
        if (salt.count() == 0)
            return ClubLogin::Outcome::UnknownLogin;
        const ClubKeyCost cost{static_cast<unsigned long long>(salt.number(0, 1)),
                               static_cast<unsigned long long>(salt.number(0, 2))};
        std::optional<std::string> given = deriveClubKey(givenPassword, salt.bytes(0, 0), cost);
        if (!given)
            return ClubLogin::Outcome::WrongPassword;
        const SecretText givenKey(std::move(*given));
        const std::string newSalt = randomClubSalt();
        std::optional<std::string> chosen = deriveClubKey(newPassword, newSalt, registrationCost_);
        // A ClubUnavailable thrown here passes the catch below untouched, since it is not a
        // PgError.
        if (!chosen)
            throw ClubUnavailable(ClubProblem::Failed, "the password key cannot be derived");
        const SecretText newKey(std::move(*chosen));
        const std::string status =
            connection()
                .query("SELECT equilo.choose_password($1, $2, $3, $4, $5, $6)",
                       {PgParam::text(login), PgParam::bytes(givenKey.get()), PgParam::bytes(newSalt),
                        PgParam::number(static_cast<long long>(registrationCost_.opsLimit)),
                        PgParam::number(static_cast<long long>(registrationCost_.memLimit)),
                        PgParam::bytes(newKey.get())})
                .text(0, 0);
        // LoggedIn here says only that the new password was accepted. No session comes with it, so
        // the caller still has to call logIn.
        if (status == "chosen")
            return ClubLogin::Outcome::LoggedIn;
        if (status == "unknown")
            return ClubLogin::Outcome::UnknownLogin;
        return ClubLogin::Outcome::WrongPassword;
    } catch (const PgError &error) {
        failed(error);
    }
}

bool ClubStore::logOut(std::string_view session)
{
    return onLiveConnection([&] {
        try {
            return connection()
                .query("SELECT equilo.log_out($1)", {PgParam::bytes(session)})
                .boolean(0, 0);
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

// Two kinds of repetition meet here. The loop repeats an error the server calls retryable on the
// same connection, and onLiveConnection runs the whole loop again, counting from 1, after a lost
// connection. Both depend on result.resultId staying the same, so that a result already stored
// comes back as "duplicate".
ClubDelivery ClubStore::sendResult(std::string_view session, const ClubResult &result)
{
    return onLiveConnection([&] {
        for (int attempt = 1;; ++attempt) {
            try {
                PgRows rows = connection().query(
                    "SELECT status, was_record, check_state "
                    "FROM equilo.record_result($1, $2, $3, $4, $5, $6, $7, $8, $9)",
                    {PgParam::bytes(session), PgParam::text(result.resultId),
                     PgParam::number(storedMatchResult(result.match.result)),
                     PgParam::number(result.match.caught), PgParam::number(result.match.score),
                     PgParam::text(result.match.leftEarly ? "t" : "f"),
                     PgParam::number(result.match.ticks), PgParam::text(result.playedAt),
                     PgParam::bytes(result.replay)});
                const std::string status = rows.text(0, 0);
                // Starts as Refused, so an unknown status ends as a result the server will not
                // take. "duplicate" is treated like "recorded": the caller may stop sending either
                // way.
                ClubDelivery delivery;
                if (status == "recorded" || status == "duplicate") {
                    delivery.status = ClubDelivery::Status::Recorded;
                    delivery.record = rows.boolean(0, 1);
                    delivery.check = checkStateNamed(rows.text(0, 2));
                } else if (status == "unauthorized") {
                    delivery.status = ClubDelivery::Status::SessionEnded;
                }
                return delivery;
            } catch (const PgError &error) {
                // The server's function takes no locks beyond the player's row,
                // but a retry costs nothing: the id makes it idempotent.
                if (error.retryable() && attempt < kTransactionAttempts)
                    continue;
                if (error.sqlState() == "22P02") // not a UUID: never sendable
                    return ClubDelivery{};
                failed(error);
            }
        }
    });
}

// An id missing from the answer is one the club does not hold, or one that is no UUID. PostgreSQL
// prints a uuid in lowercase, so an id given in uppercase comes back spelled differently; those
// from newClubResultId compare equal as they are.
std::vector<ClubHeldResult> ClubStore::heldResults(const std::vector<std::string> &resultIds)
{
    std::vector<std::string> ids;
    // Malformed ids are dropped one by one, because a single one would make the cast to uuid[]
    // fail for the whole list.
    for (const std::string &id : resultIds)
        if (looksLikeUuid(id))
            ids.push_back(id);
    if (ids.empty())
        return {};
    return onLiveConnection([&] {
        try {
            PgRows rows = connection().query(
                "SELECT id::text, check_state, durable FROM equilo.held_results($1::uuid[])",
                {PgParam::text(arrayLiteral(ids))});
            std::vector<ClubHeldResult> held;
            for (int i = 0; i < rows.count(); ++i)
                held.push_back({rows.text(i, 0), checkStateNamed(rows.text(i, 1)), rows.boolean(i, 2)});
            return held;
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

// Sends all tokens in one query as a bytea array and gets back a row for each one the club knows.
// A token missing from the answer is unknown to the club.
std::vector<std::string> ClubStore::knownSessions(const std::vector<std::string> &sessions)
{
    if (sessions.empty())
        return {};
    std::vector<std::string> quoted;
    for (const std::string &session : sessions)
        quoted.push_back('"' + hexOf(session) + '"');
    return onLiveConnection([&] {
        try {
            PgRows rows = connection().query("SELECT equilo.known_sessions($1::bytea[])",
                                             {PgParam::text(arrayLiteral(quoted))});
            std::vector<std::string> known;
            for (int i = 0; i < rows.count(); ++i)
                known.push_back(rows.bytes(i, 0));
            return known;
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

std::vector<ChampionshipEntry> ClubStore::table()
{
    return onLiveConnection([&] {
        try {
            PgRows rows = connection().query(
                "SELECT login, score, caught, victories, defeats, tribunals, record_waiting "
                "FROM equilo.championship_table()");
            std::vector<ChampionshipEntry> table;
            table.reserve(std::size_t(rows.count()));
            // Column 0 is the login, 1 to 5 are the totals and 6 is record_waiting, so the order
            // of the select list above must not change alone.
            for (int i = 0; i < rows.count(); ++i)
                table.push_back({rows.text(i, 0), totalsFrom(rows, i, 1), rows.boolean(i, 6)});
            return table;
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

ChampionshipPage ClubStore::championshipPage(std::string_view session, int limit)
{
    return onLiveConnection([&] {
        try {
            // An empty session is sent as a parameter without a value, not as an empty byte
            // string, to ask for the page with no player of its own.
            const PgParam token = session.empty() ? PgParam{std::nullopt, true}
                                                  : PgParam::bytes(session);
            PgRows rows = connection().query(
                "SELECT place, login, score, caught, victories, defeats, tribunals, record_waiting, own "
                "FROM equilo.championship_page($1, $2)",
                {token, PgParam::number(std::clamp(limit, 1, kClubTablePageLimit))});
            ChampionshipPage page;
            for (int i = 0; i < rows.count(); ++i) {
                ChampionshipEntry entry{rows.text(i, 1), totalsFrom(rows, i, 2), rows.boolean(i, 7)};
                const std::int64_t place = rows.number(i, 0);
                if (rows.boolean(i, 8))
                    page.ownPlace = place;
                // The page's rows are places 1, 2, ...; the player's own
                // row beyond them comes last.
                if (place == std::int64_t(page.rows.size()) + 1 && i < limit)
                    page.rows.push_back(std::move(entry));
                else if (rows.boolean(i, 8))
                    page.own = std::move(entry);
            }
            return page;
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

std::vector<ReplaySummary> ClubStore::recentMatches(std::string_view session)
{
    return onLiveConnection([&] {
        try {
            PgRows rows = connection().query(
                "SELECT number, played_at, outcome, left_early, caught, score, ticks, was_record, "
                "check_state FROM equilo.recent_matches($1)",
                {PgParam::bytes(session)});
            std::vector<ReplaySummary> matches;
            // The loop has its own bound, so a server that sends more rows than agreed cannot make
            // the list grow beyond kKeptMatchesPerPlayer.
            for (int i = 0; i < rows.count() && i < kKeptMatchesPerPlayer; ++i) {
                ReplaySummary summary;
                summary.id = rows.number(i, 0);
                // A server's rows are outside input: a date of the replay's
                // form, a result the game knows.
                summary.date = rows.text(i, 1).substr(0, 40);
                // The clamp comes before the dereference: a stored 7 is read as 2 and -9 as -1.
                // The code relies on matchResultFromStored giving a value for the whole range from
                // -1 to 2.
                summary.match.result = *matchResultFromStored(std::clamp(rows.number(i, 2), -1LL, 2LL));
                summary.match.leftEarly = rows.boolean(i, 3);
                summary.match.caught = std::int32_t(rows.number(i, 4));
                summary.match.score = std::int32_t(rows.number(i, 5));
                summary.match.ticks = rows.number(i, 6);
                summary.setRecord = rows.boolean(i, 7);
                summary.check = checkStateNamed(rows.text(i, 8));
                matches.push_back(std::move(summary));
            }
            return matches;
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

// The session goes with the id, so the club can tell whose match is asked for. The id is the one
// recentMatches put in the summary.
std::optional<std::string> ClubStore::matchReplay(std::string_view session, std::int64_t id)
{
    return onLiveConnection([&] {
        try {
            return replayFrom(connection().query("SELECT equilo.match_replay($1, $2)",
                                                 {PgParam::bytes(session), PgParam::number(id)}));
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

std::optional<std::string> ClubStore::recordReplay(std::string_view login)
{
    return onLiveConnection([&] {
        // The empty optional is written out as a type because the lambda's return type is deduced:
        // a plain nullopt would not match the other return.
        if (!clubAcceptsLogin(login))
            return std::optional<std::string>();
        try {
            return replayFrom(
                connection().query("SELECT equilo.record_replay($1)", {PgParam::text(login)}));
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

std::vector<ClubLevel> ClubStore::levels()
{
    return onLiveConnection([&] {
        try {
            PgRows rows = connection().query("SELECT identity, name, state, coalesce(publisher, ''), "
                                             "coalesce(to_char(published_at AT TIME ZONE 'UTC', "
                                             "'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"'), ''), "
                                             "confirmed FROM equilo.club_levels()");
            std::vector<ClubLevel> levels;
            for (int i = 0; i < rows.count(); ++i) {
                // A server's rows are outside input: what the club could not
                // have kept is left out.
                const std::optional<ClubLevelState> state = levelStateNamed(rows.text(i, 2));
                // Published only fills the field when the state is unknown. Such a town fails the
                // test below and is never returned.
                ClubLevel level{rows.text(i, 0),
                                rows.text(i, 1),
                                state.value_or(ClubLevelState::Published),
                                rows.text(i, 3),
                                rows.text(i, 4).substr(0, 40),
                                rows.boolean(i, 5)};
                if (state && looksLikeLevelIdentity(level.identity) && clubAcceptsLevelName(level.name))
                    levels.push_back(std::move(level));
            }
            return levels;
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

// Checks what can be checked here before anything is sent; a town that fails comes back as a
// default ClubPublishing. The random town is excluded by name, because looksLikeLevelIdentity
// accepts it although it has no level file to publish.
ClubPublishing ClubStore::publishLevel(std::string_view session, std::string_view name,
                                       std::string_view body, std::string_view identity)
{
    ClubPublishing refused;
    if (!clubAcceptsLevelName(name) || body.empty() || body.size() > kClubMaxLevelBytes ||
        identity == kRandomTownIdentity || !looksLikeLevelIdentity(identity))
        return refused;
    // Publishing a town twice is publishing it once: safe to run again.
    return onLiveConnection([&] {
        try {
            PgRows rows = connection().query(
                "SELECT status, identity, name, state FROM equilo.publish_level($1, $2, $3, $4)",
                {PgParam::bytes(session), PgParam::text(name), PgParam::bytes(body),
                 PgParam::text(identity)});
            const std::string status = rows.text(0, 0);
            ClubPublishing publishing;
            if (status == "unauthorized") {
                publishing.status = ClubPublishing::Status::Unauthorized;
            } else if (status == "too many") {
                publishing.status = ClubPublishing::Status::TooMany;
            } else if (status == "published" || status == "known") {
                publishing.status = status == "published" ? ClubPublishing::Status::Published
                                                          : ClubPublishing::Status::Known;
                publishing.identity = rows.text(0, 1);
                publishing.name = rows.text(0, 2);
                publishing.withdrawn = rows.text(0, 3) == "withdrawn";
                // The club's name for the town may differ from the one sent, so it is preferred,
                // but only if it is a name a club may keep. Otherwise the caller's name, already
                // checked above, is used.
                if (!clubAcceptsLevelName(publishing.name))
                    publishing.name = std::string(name);
            }
            return publishing;
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

std::optional<std::string> ClubStore::levelBody(std::string_view identity)
{
    if (!looksLikeLevelIdentity(identity))
        return std::nullopt;
    return onLiveConnection([&] {
        try {
            PgRows rows = connection().query("SELECT equilo.level_body($1)", {PgParam::text(identity)});
            if (rows.count() != 1 || rows.isNull(0, 0))
                return std::optional<std::string>();
            std::string body = rows.bytes(0, 0);
            // The size is checked again on arrival, with the same limit publishLevel applies, so a
            // larger body is treated as no town file.
            if (body.size() > kClubMaxLevelBytes)
                return std::optional<std::string>();
            return std::optional<std::string>(std::move(body));
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

// An unusable identity or a limit below 1 gives a table with its level set and no rows, without a
// query. Larger limits are cut to kMostLevelTableRows: 500 asks for 100.
LevelTable ClubStore::levelTable(std::string_view level, int limit)
{
    LevelTable table;
    table.level = std::string(level);
    if (!looksLikeLevelIdentity(level) || limit < 1)
        return table;
    limit = std::min(limit, kMostLevelTableRows);
    return onLiveConnection([&] {
        try {
            PgRows rows = connection().query(
                "SELECT login, won, best_score, shortest_win_ticks, tries, players "
                "FROM equilo.level_table($1, $2)",
                {PgParam::text(level), PgParam::number(limit)});
            // A copy, not a move: the lambda may run a second time and must then start from an
            // empty table again.
            LevelTable answer = table;
            for (int i = 0; i < rows.count() && i < limit; ++i) {
                answer.rows.push_back({rows.text(i, 0), figuresFrom(rows, i, 1)});
                // The count of players is repeated on the rows, so the largest one is taken. The
                // line after the loop raises it to at least the number of rows shown: 3 rows that
                // claim 2 players give 3.
                answer.players = std::max<std::int64_t>(rows.number(i, 5), answer.players);
            }
            answer.players = std::max<std::int64_t>(answer.players, std::int64_t(answer.rows.size()));
            return answer;
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

// Rows whose level is not a possible town identity are skipped, and the rest are kept in the order
// the club sent them. The figures start at column 1, after the level.
std::vector<LevelProgressEntry> ClubStore::levelProgress(std::string_view session)
{
    return onLiveConnection([&] {
        try {
            PgRows rows = connection().query("SELECT level, won, best_score, shortest_win_ticks, tries "
                                             "FROM equilo.level_progress($1)",
                                             {PgParam::bytes(session)});
            std::vector<LevelProgressEntry> progress;
            for (int i = 0; i < rows.count(); ++i)
                if (looksLikeLevelIdentity(rows.text(i, 0)))
                    progress.push_back({rows.text(i, 0), figuresFrom(rows, i, 1)});
            return progress;
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

std::optional<std::string> ClubStore::levelRecordReplay(std::string_view level, std::string_view login)
{
    return onLiveConnection([&] {
        // Either argument failing its check ends the call without a query. The answer is then the
        // same as for a run without a replay.
        if (!looksLikeLevelIdentity(level) || !clubAcceptsLogin(login))
            return std::optional<std::string>();
        try {
            return replayFrom(connection().query("SELECT equilo.level_record_replay($1, $2)",
                                                 {PgParam::text(level), PgParam::text(login)}));
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

} // namespace equilo

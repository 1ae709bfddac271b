// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ClubStore.h"

#include "championship/ClubSchemaVersion.h"
#include "championship/PgConnection.h"
#include "championship/Utf8Text.h"
#include "championship/WipeSecret.h"

namespace equilo {

namespace {

constexpr int kTransactionAttempts = 5;

ClubPlayerStats statsFrom(const PgRows &rows, int row, int first)
{
    ClubPlayerStats stats;
    stats.score = std::int32_t(rows.number(row, first));
    stats.caught = std::int32_t(rows.number(row, first + 1));
    stats.victories = std::int32_t(rows.number(row, first + 2));
    stats.defeats = std::int32_t(rows.number(row, first + 3));
    stats.tribunals = std::int32_t(rows.number(row, first + 4));
    return stats;
}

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
    if (rows.count() != 1 || rows.isNull(0, 0))
        return std::nullopt;
    std::string body = rows.bytes(0, 0);
    if (body.size() > kClubMaxReplayBytes)
        return std::nullopt;
    return body;
}

} // namespace

bool clubAcceptsLogin(std::string_view login)
{
    return !login.empty() && login.size() <= kClubLoginMaxBytes && validUtf8WithoutControls(login);
}

ClubResult clubResultOf(const Replay &replay, std::string resultId)
{
    ClubResult result;
    result.resultId = std::move(resultId);
    result.outcome = replay.result;
    result.caughtCount = replay.caught;
    result.matchScore = replay.score;
    result.leftEarly = replay.leftEarly;
    result.ticks = replay.ticks;
    result.playedAt = replay.date;
    result.replay = writeReplay(replay);
    return result;
}

ClubStore::ClubStore(std::string conninfo, ClubKeyCost registrationCost)
    : conninfo_(std::move(conninfo)), registrationCost_(registrationCost)
{
    PgConnection &db = connection();
    try {
        PgRows rows = db.query("SELECT club_name, schema_version FROM equilo.club_info()");
        if (rows.count() != 1)
            throw ClubUnavailable(ClubProblem::NotAClub, "equilo.club_info() returned no row");
        const long long version = rows.number(0, 1);
        if (version > kClubSchemaVersion)
            throw ClubUnavailable(ClubProblem::NewerClub,
                                  "club schema version " + std::to_string(version));
        if (version < kClubSchemaVersion)
            throw ClubUnavailable(ClubProblem::OlderClub,
                                  "club schema version " + std::to_string(version));
        clubName_ = rows.text(0, 0);
    } catch (const PgError &error) {
        // No schema or no function of that name: some other database.
        if (error.sqlState() == "3F000" || error.sqlState() == "42883" || error.sqlState() == "42P01")
            throw ClubUnavailable(ClubProblem::NotAClub, error.what());
        if (error.sqlState() == "42501")
            throw ClubUnavailable(ClubProblem::Refused, error.what());
        failed(error);
    }
}

ClubStore::~ClubStore() = default;

PgConnection &ClubStore::connection()
{
    if (connection_ && connection_->ok())
        return *connection_;
    connection_.reset();
    const ClubProblem syntax = checkClubConnectionString(conninfo_);
    if (syntax == ClubProblem::BadConnectionString)
        throw ClubUnavailable(syntax, "connection string cannot be parsed");
    auto fresh = std::make_unique<PgConnection>(conninfo_);
    if (!fresh->ok())
        throw ClubUnavailable(diagnoseConnection(*fresh, conninfo_), fresh->errorMessage());
    connection_ = std::move(fresh);
    return *connection_;
}

template <typename Operation>
auto ClubStore::onLiveConnection(Operation operation)
{
    const bool wasConnected = connection_ != nullptr;
    try {
        return operation();
    } catch (const ClubUnavailable &unavailable) {
        if (!wasConnected || unavailable.problem() != ClubProblem::Lost)
            throw;
    }
    return operation();
}

void ClubStore::failed(const std::exception &error)
{
    const auto *pg = dynamic_cast<const PgError *>(&error);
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
        const std::string status = rows.text(0, 0);
        if (status == "registered")
            return ClubRegistration::Registered;
        if (status == "taken")
            return ClubRegistration::Taken;
        return ClubRegistration::UnusableLogin;
    } catch (const PgError &error) {
        failed(error);
    }
}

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
            } else if (status == "ok") {
                answer.outcome = ClubLogin::Outcome::LoggedIn;
                answer.session = rows.bytes(0, 1);
                answer.stats = statsFrom(rows, 0, 2);
            }
            return answer;
        } catch (const PgError &error) {
            failed(error);
        }
    });
}

ClubDelivery ClubStore::sendResult(std::string_view session, const ClubResult &result)
{
    return onLiveConnection([&] {
        for (int attempt = 1;; ++attempt) {
            try {
                PgRows rows = connection().query(
                    "SELECT status, was_record, check_state "
                    "FROM equilo.record_result($1, $2, $3, $4, $5, $6, $7, $8, $9)",
                    {PgParam::bytes(session), PgParam::text(result.resultId),
                     PgParam::number(result.outcome), PgParam::number(result.caughtCount),
                     PgParam::number(result.matchScore), PgParam::text(result.leftEarly ? "t" : "f"),
                     PgParam::number(result.ticks), PgParam::text(result.playedAt),
                     PgParam::bytes(result.replay)});
                const std::string status = rows.text(0, 0);
                ClubDelivery delivery;
                if (status == "recorded" || status == "duplicate") {
                    delivery.status = ClubDelivery::Status::Recorded;
                    delivery.record = rows.boolean(0, 1);
                    delivery.check = checkStateNamed(rows.text(0, 2));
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

std::vector<ClubTableRow> ClubStore::table()
{
    return onLiveConnection([&] {
        try {
            PgRows rows = connection().query(
                "SELECT login, score, caught, victories, defeats, tribunals, record_waiting "
                "FROM equilo.championship_table()");
            std::vector<ClubTableRow> table;
            table.reserve(std::size_t(rows.count()));
            for (int i = 0; i < rows.count(); ++i)
                table.push_back({rows.text(i, 0), statsFrom(rows, i, 1), rows.boolean(i, 6)});
            return table;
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
            for (int i = 0; i < rows.count() && i < kKeptMatchesPerPlayer; ++i) {
                ReplaySummary summary;
                summary.id = rows.number(i, 0);
                // A server's rows are outside input: a date of the replay's
                // form, a result the game knows.
                summary.date = rows.text(i, 1).substr(0, 40);
                summary.result = std::int32_t(std::clamp(rows.number(i, 2), -1LL, 2LL));
                summary.leftEarly = rows.boolean(i, 3);
                summary.caught = std::int32_t(rows.number(i, 4));
                summary.score = std::int32_t(rows.number(i, 5));
                summary.ticks = rows.number(i, 6);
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

} // namespace equilo

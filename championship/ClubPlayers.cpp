// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ClubPlayers.h"

#include "championship/OutcomeAnnouncement.h"
#include "championship/TableOrder.h"
#include "championship/TypedInputChecks.h"
#include "championship/WipeSecret.h"
#include "platform/PrintableText.h"
#include "platform/StoreRefusal.h"
#include "platform/Texts.h"

#include <iostream>

namespace equilo {

namespace {

// The same texts as the machine's own championship, translated alike.
std::string storeText(const char *source) { return translated("ChampionshipStore", source); }

} // namespace

ClubPlayers::ClubPlayers(std::string conninfo, Toolkit &toolkit, const std::filesystem::path &outboxFile,
                         ClubKeyCost registrationCost)
    : conninfo_(std::move(conninfo)), toolkit_(toolkit), registrationCost_(registrationCost),
      outbox_(outboxFile), clubId_(outbox_.clubAt(conninfo_))
{
}

ClubPlayers::~ClubPlayers() { wipeSecret(session_); }

ClubStore *ClubPlayers::reach(ClubProblem *problem)
{
    if (!club_) {
        try {
            club_ = std::make_unique<ClubStore>(conninfo_, registrationCost_);
            clubName_ = club_->clubName();
            clubId_ = club_->clubId();
        } catch (const ClubUnavailable &unavailable) {
            // The box says what to do; the server's own words go to stderr.
            std::cerr << "equilo: the club cannot be used: " << printableText(unavailable.what())
                      << '\n';
            if (problem)
                *problem = unavailable.problem();
            return nullptr;
        }
    }
    return club_.get();
}

ClubProblem ClubPlayers::connect()
{
    ClubProblem problem = ClubProblem::None;
    reach(&problem);
    return problem;
}

void ClubPlayers::showProblem(ClubProblem problem)
{
    toolkit_.message(clubProblemMessage(problem), clubProblemBoxCaption(), BoxIcon::Error);
}

std::optional<CheckMessage> ClubPlayers::logIn(std::string_view login, std::string_view password)
{
    if (auto failure = checkLoginInput(login, password))
        return failure;
    ClubProblem problem = ClubProblem::None;
    try {
        if (ClubStore *club = reach(&problem)) {
            ClubLogin in = club->logIn(login, password);
            if (in.outcome == ClubLogin::Outcome::UnknownLogin)
                return kUnknownLoginMessage;
            if (in.outcome == ClubLogin::Outcome::WrongPassword)
                return kWrongPasswordMessage;
            wipeSecret(session_);
            login_ = login;
            session_ = std::move(in.session);
            wipeSecret(in.session);
            sendWaitingResults();
            return std::nullopt;
        }
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    return CheckMessage{clubProblemText(problem), clubProblemCaption, "ClubProblem"};
}

std::optional<CheckMessage> ClubPlayers::checkRegistration(std::string_view login,
                                                           std::string_view password,
                                                           std::string_view repeat)
{
    if (auto failure = checkRegistrationInput(login, password, repeat))
        return failure;
    if (!clubAcceptsLogin(login))
        return kClubLoginUnusableMessage;
    ClubProblem problem = ClubProblem::None;
    try {
        if (ClubStore *club = reach(&problem))
            return club->hasPlayer(login) ? std::optional(kLoginTakenMessage) : std::nullopt;
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    return CheckMessage{clubProblemText(problem), clubProblemCaption, "ClubProblem"};
}

bool ClubPlayers::registerPlayer(std::string_view login, std::string_view password)
{
    ClubProblem problem = ClubProblem::None;
    try {
        if (ClubStore *club = reach(&problem)) {
            switch (club->registerPlayer(login, password)) {
            case ClubRegistration::Registered: break;
            case ClubRegistration::Taken: // registered elsewhere since the check
                toolkit_.message(std::string(kLoginTakenMessage.text),
                                 std::string(kLoginTakenMessage.caption), BoxIcon::Warning);
                return false;
            case ClubRegistration::UnusableLogin:
                toolkit_.message(std::string(kClubLoginUnusableMessage.text),
                                 std::string(kClubLoginUnusableMessage.caption), BoxIcon::Warning);
                return false;
            }
            if (const auto failure = logIn(login, password)) {
                toolkit_.message(std::string(failure->text), std::string(failure->caption),
                                 BoxIcon::Error);
                return false;
            }
            return true;
        }
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    showProblem(problem);
    return false;
}

void ClubPlayers::forgetCurrent()
{
    login_.clear();
    wipeSecret(session_);
}

bool ClubPlayers::announce(const FinishedMatch &outcome)
{
    if (login_.empty() || !outcomeCounts(outcome))
        return false;
    // Left with Esc: no box, yet kept in the player's list.
    announceOutcome(toolkit_, outcome.result);
    return true;
}

void ClubPlayers::send(ClubResult result)
{
    const WaitingResult waiting{login_, session_, std::move(result)};
    ClubRecording recording;
    try {
        recording = recordClubResult(reach(), clubId_, outbox_, waiting);
    } catch (const std::exception &error) {
        // The outbox itself could not be written: the result is not kept.
        reportStoreRefusal(outbox_.file(), "cannot be written", &error);
        toolkit_.message(
            storeText(
                "Возможно, требуются права администратора\nСоветую сообщить об ошибке автору программы"),
            storeText("Ошибка при записи в реестр"), BoxIcon::Error);
        return;
    }
    if (recording.sending.problem == ClubProblem::Lost ||
        recording.sending.problem == ClubProblem::NoServer)
        club_.reset(); // the next try connects afresh
    // A club counts a record once its verifier has checked the replay, so
    // the box comes only when the club says this result is a counted record.
    if (recording.delivery && recording.delivery->record)
        toolkit_.message(
            translated("ClubPlayers",
                       "Вы поставили рекорд!\nОн будет внесён в таблицу\nчемпионата клуба."),
            storeText("ПОЗДРАВЛЯЮ"), BoxIcon::Information);
}

void ClubPlayers::applyMatchResult(const FinishedMatch &outcome)
{
    if (!announce(outcome) || outcome.result == MatchResult::None)
        return;
    ClubResult result;
    result.resultId = newClubResultId();
    // Without a replay the club learns the outcome alone.
    result.match.result = outcome.result;
    result.match.caught = outcome.caught;
    result.match.score = outcome.score;
    send(std::move(result));
}

void ClubPlayers::applyRecordedMatch(const FinishedMatch &outcome, const Replay &replay,
                                     const ReplayVerdict &verdict)
{
    // A replay that does not hold here is announced to nobody but still sent:
    // the club's verifier refuses it and keeps it aside, with why, where the
    // administrator looks.
    if (verdict.holds ? !announce(outcome) : login_.empty())
        return;
    if (!verdict.holds)
        std::cerr << "equilo: a match of " << printableText(login_)
                  << " does not hold: " << verdict.mismatch << "; sent to the club to be kept aside\n";
    Replay own = replay;
    own.player = login_; // the club knows the player by his login
    ClubResult result = clubResultOf(own, newClubResultId());
    if (result.replay.size() > kClubMaxReplayBytes) {
        std::cerr << "equilo: a match of " << printableText(login_)
                  << " not sent to the club, its replay of " << result.replay.size()
                  << " bytes is beyond the club's " << kClubMaxReplayBytes << '\n';
        return;
    }
    send(std::move(result));
}

std::vector<ReplaySummary> ClubPlayers::recentMatches(std::string_view login)
{
    if (login.empty() || login != login_ || session_.empty())
        return {};
    ClubProblem problem = ClubProblem::None;
    try {
        if (ClubStore *club = reach(&problem)) {
            std::vector<ReplaySummary> matches = club->recentMatches(session_);
            for (ReplaySummary &summary : matches)
                summary.player = login_;
            return matches;
        }
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
        club_.reset();
    }
    showProblem(problem);
    return {};
}

std::optional<Replay> ClubPlayers::readReplay(const std::optional<std::string> &text, bool boxWhenNone)
{
    if (text) {
        ReplayParse parse = parseReplay(*text);
        if (parse.error == ReplayParseError::None)
            return std::move(parse.replay);
    } else if (!boxWhenNone) {
        return std::nullopt;
    }
    toolkit_.message(translated("ClubPlayers", "Повтор этой игры в клубе не найден или повреждён."),
                     clubProblemBoxCaption(), BoxIcon::Warning);
    return std::nullopt;
}

std::optional<Replay> ClubPlayers::loadReplay(std::int64_t id)
{
    ClubProblem problem = ClubProblem::None;
    try {
        if (ClubStore *club = reach(&problem))
            return readReplay(session_.empty() ? std::nullopt : club->matchReplay(session_, id), true);
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
        club_.reset();
    }
    showProblem(problem);
    return std::nullopt;
}

std::optional<Replay> ClubPlayers::recordReplay(std::string_view login)
{
    ClubProblem problem = ClubProblem::None;
    try {
        if (ClubStore *club = reach(&problem))
            return readReplay(club->recordReplay(login), false);
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
        club_.reset();
    }
    showProblem(problem);
    return std::nullopt;
}

std::optional<std::vector<ChampionshipEntry>> ClubPlayers::table()
{
    ClubProblem problem = ClubProblem::None;
    try {
        if (ClubStore *club = reach(&problem)) {
            std::vector<ChampionshipEntry> entries = club->table();
            exchangeSortByScore(entries, [](const ChampionshipEntry &e) { return e.totals.score; });
            return entries;
        }
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
        club_.reset();
    }
    showProblem(problem);
    return std::nullopt;
}

std::string ClubPlayers::tableTitle() const
{
    return clubName_.empty() ? translated("ClubPlayers", "ЧЕМПИОНАТ КЛУБА")
                             : fillIn(translated("ClubPlayers", "ЧЕМПИОНАТ КЛУБА «%1»"), {clubName_});
}

int ClubPlayers::waitingResults()
{
    try {
        return outbox_.count(clubId_, conninfo_);
    } catch (const std::exception &) {
        return 0;
    }
}

void ClubPlayers::sendWaitingResults()
{
    try {
        if (outbox_.pending(clubId_, conninfo_) == 0)
            return;
        if (ClubStore *club = reach()) {
            const OutboxSending sending = ::equilo::sendWaitingResults(*club, outbox_);
            if (sending.problem != ClubProblem::None)
                club_.reset();
        }
    } catch (const std::exception &) {
        // Tried again at the next result, the next start or the next minute.
    }
}

} // namespace equilo

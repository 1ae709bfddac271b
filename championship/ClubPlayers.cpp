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

// The club's refusal of a login to register, as the dialogs show it.
CheckMessage registrationRefusal(ClubRegistration refusal)
{
    // There is no default: Registered is no refusal, and registerPlayer asks for a text only after
    // ruling it out, so it shares the general text below with UnusableLogin.
    switch (refusal) {
    case ClubRegistration::Taken: return kLoginTakenMessage;
    case ClubRegistration::LookAlike: return kClubLoginLookAlikeMessage;
    case ClubRegistration::InvisibleCharacters: return kClubLoginInvisibleMessage;
    case ClubRegistration::EdgeSpaces: return kClubLoginSpacesMessage;
    case ClubRegistration::Registered:
    case ClubRegistration::UnusableLogin: break;
    }
    return kClubLoginUnusableMessage;
}

void showMessage(Toolkit &toolkit, const CheckMessage &message, BoxIcon icon)
{
    // The views are copied into strings because translated takes a terminated C string. The
    // message's own context selects the translation, so club messages and shared login checks can
    // both pass through here.
    toolkit.message(translated(message.context, std::string(message.text).c_str()),
                    translated(message.context, std::string(message.caption).c_str()), icon);
}

} // namespace

// clubId_ is looked up through outbox_ and conninfo_, and members are initialised in the order the
// class declares them, so both must be declared before clubId_. The path is kept beside the open
// outbox because jobs on the club's thread open their own ResultOutbox from it.
ClubPlayers::ClubPlayers(std::string conninfo, Toolkit &toolkit, const std::filesystem::path &outboxFile,
                         ClubKeyCost registrationCost)
    : conninfo_(std::move(conninfo)), toolkit_(toolkit), registrationCost_(registrationCost),
      outboxFile_(outboxFile), outbox_(outboxFile), clubId_(outbox_.clubAt(conninfo_)),
      worker_(std::make_unique<ClubWorker>(conninfo_, registrationCost))
{
}

// Wipes this object's copy of the session but sends no logout; a caller who wants the club told
// must call endSession first.
ClubPlayers::~ClubPlayers() { wipeSecret(session_); }

// Runs job on the club's thread while the toolkit waits here. Nothing comes back when the wait is
// given up; ClubUnavailable reaches the caller, which turns it into a message or a box. Jobs
// capture copies, never references to locals, because this call can return before the job is done.
template <typename Value>
std::optional<Value> ClubPlayers::ask(const std::string &what, std::function<Value(ClubLink &)> job)
{
    // The club's name and identity travel with the value, so clubName_ and clubId_ are written on
    // the calling thread and not from inside the job.
    struct Answer {
        Value value;
        std::string clubName;
        std::string clubId;
    };
    auto call = worker_->post<Answer>([job = std::move(job)](ClubLink &link) {
        try {
            Value value = job(link);
            return Answer{std::move(value), link.clubName(), link.clubId()};
        } catch (const ClubUnavailable &) {
            link.drop(); // the next call connects afresh
            throw;
        }
    });
    // After a wait given up the answer is not taken, and the known name and identity stay as they
    // were.
    if (!toolkit_.waitFor(what, *call))
        return std::nullopt;
    Answer answer = call->take();
    // An empty name does not erase one learnt earlier; the same holds for the identity below,
    // which the outbox files results under.
    if (!answer.clubName.empty())
        clubName_ = std::move(answer.clubName);
    if (!answer.clubId.empty())
        clubId_ = std::move(answer.clubId);
    return std::move(answer.value);
}

ClubProblem ClubPlayers::connect()
{
    try {
        const auto reached = ask<bool>(translated("ClubPlayers", "Подключение к клубу"),
                                       [](ClubLink &link) {
                                           link.reach();
                                           return true;
                                       });
        // The optional itself is tested: the job can only return true, so an empty one means the
        // wait was given up, which is reported as no server answering.
        return reached ? ClubProblem::None : ClubProblem::NoServer;
    } catch (const ClubUnavailable &unavailable) {
        return unavailable.problem();
    }
}

void ClubPlayers::showProblem(ClubProblem problem)
{
    toolkit_.message(clubProblemMessage(problem), clubProblemBoxCaption(), BoxIcon::Error);
}

std::optional<CheckMessage> ClubPlayers::logIn(std::string_view login, std::string_view password)
{
    // Cleared before any check, so an earlier demand for a new password does not survive a login
    // that ends in another way.
    mustChoosePassword_ = false;
    // Input that fails the local checks costs no trip to the club.
    if (auto failure = checkLoginInput(login, password))
        return failure;
    ClubProblem problem = ClubProblem::None;
    try {
        // The password reaches the club's thread in a copy that is wiped there.
        auto secret = std::make_shared<SecretText>(std::string(password));
        std::optional<ClubLogin> in = ask<ClubLogin>(
            translated("ClubPlayers", "Вход участника"),
            [name = std::string(login), secret](ClubLink &link) {
                return link.reach().logIn(name, secret->get());
            });
        // An empty result is a wait given up, not the club's refusal, and has its own message.
        if (!in)
            return kClubNotAwaitedMessage;
        if (in->outcome == ClubLogin::Outcome::UnknownLogin)
            return kUnknownLoginMessage;
        if (in->outcome == ClubLogin::Outcome::WrongPassword)
            return kWrongPasswordMessage;
        if (in->outcome == ClubLogin::Outcome::Banned)
            return kClubBannedMessage;
        // The password was accepted but a new one is wanted: the flag lets the caller tell this
        // from a plain refusal. login_ and session_ are not touched, so the player is not logged
        // in yet; choosePassword goes on from here.
        if (in->outcome == ClubLogin::Outcome::MustChoosePassword) {
            mustChoosePassword_ = true;
            return kClubChoosePasswordMessage;
        }
        // Up to this point a failed attempt leaves the previous player and session in place. The
        // old session is wiped before the assignment, which could otherwise leave its bytes in
        // released memory.
        wipeSecret(session_);
        login_ = login;
        session_ = std::move(in->session);
        // A moved-from string may still hold its characters, notably a short one stored inside the
        // object, so the source is wiped too.
        wipeSecret(in->session);
        try {
            // Results kept while his session ended go with the new one.
            outbox_.renewSessions(clubId_, conninfo_, login_, session_);
        } catch (const std::exception &error) {
            // An outbox that cannot be rewritten does not undo the login: the refusal is logged
            // and the player goes on with his new session.
            reportStoreRefusal(outbox_.file(), "cannot be written", &error);
        }
        // Queued after the renewal, so that the waiting results are read with the new session. The
        // empty function means nobody is told when the sending ends.
        sendWaitingResultsInBackground({});
        return std::nullopt;
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    // The text stays untranslated and carries its context, like the other check messages, for the
    // dialog to translate.
    return CheckMessage{clubProblemText(problem), clubProblemCaption, "ClubProblem"};
}

std::optional<CheckMessage> ClubPlayers::choosePassword(std::string_view login,
                                                        std::string_view givenPassword,
                                                        std::string_view password,
                                                        std::string_view repeat)
{
    // The new password and its repeat are checked here; the given password is left for the club to
    // judge.
    if (auto failure = checkRegistrationInput(login, password, repeat))
        return failure;
    ClubProblem problem = ClubProblem::None;
    try {
        // A std::function must be copyable; sharing one SecretText lets copies of the job refer to
        // the same secret instead of multiplying it.
        auto given = std::make_shared<SecretText>(std::string(givenPassword));
        auto chosen = std::make_shared<SecretText>(std::string(password));
        const std::optional<ClubLogin::Outcome> outcome = ask<ClubLogin::Outcome>(
            translated("ClubPlayers", "Новый пароль"),
            [name = std::string(login), given, chosen](ClubLink &link) {
                return link.reach().choosePassword(name, given->get(), chosen->get());
            });
        if (!outcome)
            return kClubNotAwaitedMessage;
        if (*outcome == ClubLogin::Outcome::UnknownLogin)
            return kUnknownLoginMessage;
        if (*outcome != ClubLogin::Outcome::LoggedIn)
            return kWrongPasswordMessage;
        // The club answers the change with an outcome and no session, so a full login with the new
        // password follows. It also clears mustChoosePassword_ and sends waiting results.
        return logIn(login, password);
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
    // A login the club's rules exclude is refused without connecting.
    if (!clubAcceptsLogin(login))
        return kClubLoginUnusableMessage;
    ClubProblem problem = ClubProblem::None;
    try {
        // The club decides (what looks like another login is its to know).
        const auto refusal = ask<std::optional<ClubRegistration>>(
            translated("ClubPlayers", "Проверка логина"),
            [name = std::string(login)](ClubLink &link) { return link.reach().loginRefusal(name); });
        // Two optionals are nested here. The outer one is empty when the wait was given up; the
        // inner one is empty when the club has no objection. Only a value in both is a refusal to
        // show.
        if (!refusal)
            return kClubNotAwaitedMessage;
        if (*refusal)
            return registrationRefusal(**refusal);
        return std::nullopt;
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    return CheckMessage{clubProblemText(problem), clubProblemCaption, "ClubProblem"};
}

bool ClubPlayers::registerPlayer(std::string_view login, std::string_view password)
{
    ClubProblem problem = ClubProblem::None;
    try {
        auto secret = std::make_shared<SecretText>(std::string(password));
        const std::optional<ClubRegistration> registration = ask<ClubRegistration>(
            translated("ClubPlayers", "Регистрация участника"),
            [name = std::string(login), secret](ClubLink &link) {
                return link.reach().registerPlayer(name, secret->get());
            });
        if (!registration) {
            toolkit_.message(std::string(kClubNotAwaitedMessage.text),
                             std::string(kClubNotAwaitedMessage.caption), BoxIcon::Warning);
            return false;
        }
        if (*registration != ClubRegistration::Registered) {
            // Registered elsewhere since the check, or refused by the club.
            showMessage(toolkit_, registrationRefusal(*registration), BoxIcon::Warning);
            return false;
        }
        // Registering opens no session, so the player is logged in with the same password. If that
        // fails the result is false although the club has registered the login; the player can
        // then use the ordinary login.
        if (const auto failure = logIn(login, password)) {
            toolkit_.message(std::string(failure->text), std::string(failure->caption), BoxIcon::Error);
            return false;
        }
        return true;
    } catch (const ClubUnavailable &unavailable) {
        // The problem is carried out of the handler, so the box opens once the exception is done
        // with; the calls below follow the same pattern.
        problem = unavailable.problem();
    }
    showProblem(problem);
    return false;
}

void ClubPlayers::endSession()
{
    // An empty session has nothing to end, so a second call queues no second logout.
    if (!session_.empty()) {
        // Nobody waits for it: a club that cannot be reached lets the
        // session expire instead.
        worker_->queue([session = std::make_shared<SecretText>(std::string(session_))](ClubLink &link) {
            try {
                link.reach().logOut(session->get());
            } catch (const ClubUnavailable &) {
                link.drop();
            }
        });
    }
    // login_ stays: ending the session does not by itself change the current player.
    wipeSecret(session_);
}

void ClubPlayers::forgetCurrent()
{
    // The login is cleared as well, after which counts refuses every match until someone logs in.
    endSession();
    login_.clear();
}

// Unlike forgetCurrent, this keeps login_, so matches finished afterwards are still kept under
// that login and can go with its next session.
void ClubPlayers::loggedOut() { endSession(); }

bool ClubPlayers::counts(const FinishedMatch &outcome) const
{
    // The login is asked for, not the session: a match finished after the session ended must still
    // reach the outbox.
    return !login_.empty() && outcomeCounts(outcome);
}

// The order is keep, tell whenMatchKept, announce, send. announced is separate from the result's
// own outcome, so a match can be sent without its outcome box. The result waits in the outbox
// whatever becomes of the sending here.
void ClubPlayers::keepAnnounceSend(ClubResult result, MatchResult announced)
{
    // Kept before any box: a game killed while the box is up loses nothing.
    const WaitingResult waiting{login_, session_, std::move(result)};
    bool kept = true;
    try {
        // Under the club's identity when known, else under its address until
        // the club is reached.
        outbox_.add(clubId_, waiting, conninfo_);
    } catch (const std::exception &error) {
        reportStoreRefusal(outbox_.file(), "cannot be written", &error);
        kept = false;
    }
    // Called before the boxes, so a listener sees the kept match without waiting for the player to
    // close them.
    if (kept && whenMatchKept)
        whenMatchKept();
    // Left with Esc: no box, yet kept in the player's list.
    announceOutcome(toolkit_, announced);
    if (!kept) {
        // The outbox itself could not be written: the result is not kept.
        toolkit_.message(
            storeText(
                "Возможно, требуются права администратора\nСоветую сообщить об ошибке автору программы"),
            storeText("Ошибка при записи в реестр"), BoxIcon::Error);
        return;
    }
    std::optional<ClubDelivery> delivery;
    try {
        // The job opens its own outbox on the file instead of sharing outbox_ between threads. It
        // sends what waits for this club and reports the delivery of the one result whose
        // identifier it was given. The leading :: is needed because the member sendWaitingResults
        // hides the free function.
        delivery = ask<std::optional<ClubDelivery>>(
                       translated("ClubPlayers", "Отправка результата"),
                       [file = outboxFile_, id = waiting.result.resultId](ClubLink &link) {
                           ResultOutbox outbox(file);
                           std::optional<ClubDelivery> delivered;
                           const OutboxSending sending = ::equilo::sendWaitingResults(
                               link.reach(), outbox, id, delivered);
                           // A failed sending leaves the connection in doubt, so it is dropped and
                           // the next job connects again.
                           if (sending.problem != ClubProblem::None)
                               link.drop();
                           return delivered;
                       })
                       .value_or(std::nullopt);
    } catch (const std::exception &) {
        return; // it waits in the outbox for the next try
    }
    // The session is compared because the delivery speaks of the one the result was kept with; a
    // session opened since then must not be wiped for it.
    if (delivery && delivery->status == ClubDelivery::Status::SessionEnded &&
        waiting.session == session_) {
        // Expired or ended elsewhere: the player logs in again. He stays the
        // current player, so that what he plays meanwhile is kept too and
        // goes with his next session.
        wipeSecret(session_);
        showMessage(toolkit_, kClubSessionEndedMessage, BoxIcon::Warning);
        return;
    }
    // A club counts a record once its verifier has checked the replay, so
    // the box comes only when the club says this result is a counted record.
    if (delivery && delivery->record)
        toolkit_.message(
            translated("ClubPlayers",
                       "Вы поставили рекорд!\nОн будет внесён в таблицу\nчемпионата клуба."),
            storeText("ПОЗДРАВЛЯЮ"), BoxIcon::Information);
}

void ClubPlayers::applyMatchResult(const FinishedMatch &outcome)
{
    if (!counts(outcome))
        return;
    // Checked before a result is built, so a match without an outcome never enters the outbox.
    if (outcome.result == MatchResult::None) {
        // Left with Esc: no box, and nothing to send.
        announceOutcome(toolkit_, outcome.result);
        return;
    }
    ClubResult result;
    // The identifier is made once, before the result is stored, so later tries send the stored
    // result under the same one.
    result.resultId = newClubResultId();
    // Without a replay the club learns the outcome alone.
    result.match.result = outcome.result;
    result.match.caught = outcome.caught;
    result.match.score = outcome.score;
    keepAnnounceSend(std::move(result), outcome.result);
}

void ClubPlayers::applyRecordedMatch(const FinishedMatch &outcome, const Replay &replay,
                                     const ReplayVerdict &verdict)
{
    // A replay that does not hold here is announced to nobody but still sent:
    // the club's verifier refuses it and keeps it aside, with why, where the
    // administrator looks.
    if (verdict.holds ? !counts(outcome) : login_.empty())
        return;
    if (!verdict.holds)
        std::cerr << "equilo: a match of " << printableText(login_)
                  << " does not hold: " << verdict.mismatch << "; sent to the club to be kept aside\n";
    // The name must be replaced before clubResultOf makes the replay's text, and on a copy, since
    // the caller's replay is const.
    Replay own = replay;
    own.player = login_; // the club knows the player by his login
    ClubResult result = clubResultOf(own, newClubResultId());
    // The limit applies to the bytes of the finished text, so it can be tested only now. A replay
    // exactly at the limit is sent; one byte more and the match is announced, if it holds, but
    // neither kept in the outbox nor sent.
    if (result.replay.size() > kClubMaxReplayBytes) {
        if (verdict.holds)
            announceOutcome(toolkit_, outcome.result);
        std::cerr << "equilo: a match of " << printableText(login_)
                  << " not sent to the club, its replay of " << result.replay.size()
                  << " bytes is beyond the club's " << kClubMaxReplayBytes << '\n';
        return;
    }
    // None suppresses the outcome box for a replay that does not hold, while the result is kept
    // and sent as usual.
    keepAnnounceSend(std::move(result), verdict.holds ? outcome.result : MatchResult::None);
}

std::vector<ReplaySummary> ClubPlayers::recentMatches(std::string_view login)
{
    // The session speaks for login_ alone, so another player's list cannot be asked for with it;
    // such a request gets an empty list and no box.
    if (login.empty() || login != login_ || session_.empty())
        return {};
    ClubProblem problem = ClubProblem::None;
    try {
        std::optional<std::vector<ReplaySummary>> matches = ask<std::vector<ReplaySummary>>(
            translated("ClubPlayers", "Список игр"),
            [session = session_](ClubLink &link) { return link.reach().recentMatches(session); });
        if (!matches)
            return {};
        // The rows are given the local login as their player, since the request was for his
        // matches alone.
        for (ReplaySummary &summary : *matches)
            summary.player = login_;
        return std::move(*matches);
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    showProblem(problem);
    // A failure also ends in an empty list, so the caller cannot tell it from a player without
    // matches; the box has told the user.
    return {};
}

// A missing text gives the box only when boxWhenNone is set. A text that is there but does not
// parse gives it in either case, because a damaged replay is never an ordinary absence.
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
        // Without a session the club is not asked; the same box as for a missing replay is shown.
        if (session_.empty())
            return readReplay(std::nullopt, true);
        auto text = ask<std::optional<std::string>>(
            translated("ClubPlayers", "Повтор игры"),
            [session = session_, id](ClubLink &link) { return link.reach().matchReplay(session, id); });
        // Outer empty: the player gave up waiting, and needs no box. Otherwise the inner optional,
        // which may be empty, goes to readReplay to decide.
        if (!text)
            return std::nullopt;
        return readReplay(*text, true);
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    showProblem(problem);
    return std::nullopt;
}

std::optional<Replay> ClubPlayers::recordReplay(std::string_view login)
{
    ClubProblem problem = ClubProblem::None;
    try {
        auto text = ask<std::optional<std::string>>(
            translated("ClubPlayers", "Повтор рекорда"),
            [name = std::string(login)](ClubLink &link) { return link.reach().recordReplay(name); });
        if (!text)
            return std::nullopt;
        // False, because a player with no record replay is an ordinary case here: nothing is
        // returned in silence.
        return readReplay(*text, false);
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    showProblem(problem);
    return std::nullopt;
}

std::optional<std::vector<ChampionshipEntry>> ClubPlayers::table()
{
    ClubProblem problem = ClubProblem::None;
    try {
        // Fetched and put in the table's order on the club's thread: a club
        // may have many thousands of players.
        auto entries = ask<std::vector<ChampionshipEntry>>(
            translated("ClubPlayers", "Таблица чемпионата"), [](ClubLink &link) {
                // Sorting inside the job also leaves the calling thread with nothing but the
                // finished list to take over.
                std::vector<ChampionshipEntry> made = link.reach().table();
                fastExchangeSortByScore(made, [](const ChampionshipEntry &e) { return e.totals.score; });
                return made;
            });
        if (!entries)
            return std::nullopt;
        return entries;
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    showProblem(problem);
    return std::nullopt;
}

std::optional<ChampionshipPage> ClubPlayers::tablePage()
{
    ClubProblem problem = ClubProblem::None;
    try {
        // The club orders its table and sends one page: no long list
        // reaches this machine.
        auto page = ask<ChampionshipPage>(
            translated("ClubPlayers", "Таблица чемпионата"), [session = session_](ClubLink &link) {
                // session_ is passed even when empty, so the page can be asked for before anyone
                // logs in; kClubTablePage bounds its length.
                return link.reach().championshipPage(session, kClubTablePage);
            });
        if (!page)
            return std::nullopt;
        return page;
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    showProblem(problem);
    return std::nullopt;
}

std::string ClubPlayers::tableTitle() const
{
    // The name is known once a call has brought it back, so the title is the general one until
    // then.
    return clubName_.empty() ? translated("ClubPlayers", "ЧЕМПИОНАТ КЛУБА")
                             : fillIn(translated("ClubPlayers", "ЧЕМПИОНАТ КЛУБА «%1»"), {clubName_});
}

int ClubPlayers::waitingResults()
{
    try {
        // A send on the club's thread may have learnt the club's identity.
        if (clubId_.empty())
            clubId_ = outbox_.clubAt(conninfo_);
        // Both keys are given because results kept before the club's identity was known are filed
        // under its address.
        return outbox_.count(clubId_, conninfo_);
    } catch (const std::exception &) {
        // An outbox that cannot be read counts as empty: this figure is for display and must not
        // stop the caller.
        return 0;
    }
}

namespace {

// Sends the outbox's waiting results on the club's thread; the count follows.
std::function<bool(ClubLink &)> sendingJob(std::filesystem::path file)
{
    // The job owns the path and captures nothing of ClubPlayers, so it shares no member with the
    // calling thread.
    return [file = std::move(file)](ClubLink &link) {
        // Everything is caught inside, because a queued job has nobody to hand an exception to.
        try {
            ResultOutbox outbox(file);
            if (::equilo::sendWaitingResults(link.reach(), outbox).problem != ClubProblem::None)
                link.drop();
        } catch (const std::exception &) {
            link.drop(); // tried again at the next result, the next start or the next minute
        }
        // True even after a failure: it says that the job ran, not that results were delivered.
        // The value is there to fit ask.
        return true;
    };
}

} // namespace

void ClubPlayers::sendWaitingResults()
{
    try {
        // An identity learnt by a background job is in the outbox file but not yet in clubId_, so
        // it is looked up again.
        if (clubId_.empty())
            clubId_ = outbox_.clubAt(conninfo_);
        // Sent results still wait for the club to hold them durably.
        if (outbox_.pending(clubId_, conninfo_) == 0)
            return;
    } catch (const std::exception &) {
        return;
    }
    // The answer is ignored: what was not sent, or not waited for, is still in the outbox.
    ask<bool>(translated("ClubPlayers", "Отправка результатов"), sendingJob(outboxFile_));
}

void ClubPlayers::sendWaitingResultsInBackground(std::function<void()> whenSent)
{
    // whenSent runs on the club's thread and after a failed sending too, so it must not touch
    // state of the calling thread directly or take the call as proof of delivery.
    worker_->queue([job = sendingJob(outboxFile_), whenSent = std::move(whenSent)](ClubLink &link) {
        job(link);
        // Calling an empty std::function throws, and logIn passes one.
        if (whenSent)
            whenSent();
    });
}

std::optional<std::vector<ClubLevel>> ClubPlayers::clubLevels()
{
    ClubProblem problem = ClubProblem::None;
    try {
        return ask<std::vector<ClubLevel>>(translated("ClubPlayers", "Города клуба"),
                                           [](ClubLink &link) { return link.reach().levels(); });
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    showProblem(problem);
    return std::nullopt;
}

std::optional<ClubPublishing> ClubPlayers::publishLevel(const std::string &name,
                                                        const std::string &levelBytes,
                                                        const ObjectCatalogue &catalogue)
{
    const std::string caption = translated("ClubPlayers", "Публикация в клубе");
    // Both are needed: after a session ends login_ may remain, but the club would not know the
    // player.
    if (login_.empty() || session_.empty()) {
        toolkit_.message(translated("ClubPlayers", "Чтобы опубликовать город, войдите в клуб."), caption,
                         BoxIcon::Warning);
        return std::nullopt;
    }
    // The size is tested first, so an oversized file is never parsed. The limit is 262144 bytes: a
    // file of that size passes, one byte more leaves identity empty.
    const std::optional<LevelIdentity> identity = levelBytes.size() <= kClubMaxLevelBytes
                                                      ? levelIdentity(levelBytes, catalogue)
                                                      : std::nullopt;
    // Name, size and content share one box, since each would have the club refuse the town.
    if (!clubAcceptsLevelName(name) || !identity) {
        toolkit_.message(
            translated("ClubPlayers",
                       "Клуб не примет этот город: его имя должно быть не длиннее 256 байт,\n"
                       "без управляющих символов и пробелов по краям, а файл не больше 256 КБ."),
            caption, BoxIcon::Warning);
        return std::nullopt;
    }
    ClubProblem problem = ClubProblem::None;
    try {
        std::optional<ClubPublishing> published = ask<ClubPublishing>(
            translated("ClubPlayers", "Публикация города"),
            [session = session_, name, levelBytes, identity = *identity](ClubLink &link) {
                return link.reach().publishLevel(session, name, levelBytes, identity);
            });
        if (!published)
            return std::nullopt;
        switch (published->status) {
        // The boxes show published->name, the name the club keeps, which for a known town may
        // differ from the one typed.
        case ClubPublishing::Status::Published:
            toolkit_.message(
                fillIn(translated("ClubPlayers",
                                  "Город «%1» опубликован в клубе.\nУ него уже есть своя таблица; "
                                  "в чемпионат клуба он войдёт,\nкогда его одобрит администратор."),
                       {published->name}),
                caption, BoxIcon::Information);
            break;
        case ClubPublishing::Status::Known:
            toolkit_.message(
                fillIn(published->withdrawn
                           ? translated("ClubPlayers", "Этот город уже есть в клубе под именем «%1»,\n"
                                                       "но администратор клуба снял его.")
                           : translated("ClubPlayers", "Этот город уже есть в клубе под именем «%1»."),
                       {published->name}),
                caption, BoxIcon::Information);
            break;
        case ClubPublishing::Status::Unauthorized:
            toolkit_.message(translated("ClubPlayers", "Клуб не узнал ваш вход.\nВойдите снова."),
                             caption, BoxIcon::Warning);
            break;
        case ClubPublishing::Status::TooMany:
            toolkit_.message(
                fillIn(translated("ClubPlayers", "Вы уже опубликовали в клубе %1 городов:\n"
                                                 "больше клуб от одного игрока не принимает."),
                       {std::to_string(kClubMostPublishedLevels)}),
                caption, BoxIcon::Warning);
            break;
        case ClubPublishing::Status::Refused:
            toolkit_.message(translated("ClubPlayers", "Клуб не принял этот город."), caption,
                             BoxIcon::Warning);
            break;
        }
        // Returned for refusals as well, so a caller must look at status; nothing is returned when
        // the request was not sent, not waited for or failed.
        return published;
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    showProblem(problem);
    return std::nullopt;
}

std::optional<std::string> ClubPlayers::levelBody(const LevelIdentity &identity)
{
    ClubProblem problem = ClubProblem::None;
    try {
        auto body = ask<std::optional<std::string>>(
            translated("ClubPlayers", "Город клуба"),
            [identity](ClubLink &link) { return link.reach().levelBody(identity); });
        // A wait given up and a town the club does not have both come back as nothing, without a
        // box.
        return body.value_or(std::nullopt);
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    showProblem(problem);
    return std::nullopt;
}

std::optional<LevelTable> ClubPlayers::levelTable(const LevelIdentity &level, int limit)
{
    ClubProblem problem = ClubProblem::None;
    try {
        return ask<LevelTable>(
            translated("ClubPlayers", "Рекорды уровня"),
            [level, limit](ClubLink &link) { return link.reach().levelTable(level, limit); });
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    showProblem(problem);
    return std::nullopt;
}

std::optional<std::vector<LevelProgressEntry>> ClubPlayers::levelProgress()
{
    // An empty list, not nothing: having no session is no failure, so callers can show a table
    // without figures.
    if (session_.empty())
        return std::vector<LevelProgressEntry>();
    ClubProblem problem = ClubProblem::None;
    try {
        return ask<std::vector<LevelProgressEntry>>(
            translated("ClubPlayers", "Успехи по городам"),
            [session = session_](ClubLink &link) { return link.reach().levelProgress(session); });
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    showProblem(problem);
    return std::nullopt;
}

std::vector<LevelProgressEntry> ClubPlayers::levelProgress(std::string_view login)
{
    // The session need not be tested here, as the call below returns an empty list without one.
    if (login.empty() || login != login_)
        return {};
    std::optional<std::vector<LevelProgressEntry>> progress = levelProgress();
    // A failure, whose box has been shown by then, becomes an empty list.
    return progress ? std::move(*progress) : std::vector<LevelProgressEntry>();
}

std::optional<Replay> ClubPlayers::levelRecordReplay(std::string_view login, const LevelIdentity &level)
{
    ClubProblem problem = ClubProblem::None;
    try {
        auto text = ask<std::optional<std::string>>(translated("ClubPlayers", "Повтор рекорда"),
                                                    [level, name = std::string(login)](ClubLink &link) {
                                                        return link.reach().levelRecordReplay(level,
                                                                                              name);
                                                    });
        if (!text)
            return std::nullopt;
        // Unlike in recordReplay, a missing replay gets the box here.
        return readReplay(*text, true);
    } catch (const ClubUnavailable &unavailable) {
        problem = unavailable.problem();
    }
    showProblem(problem);
    return std::nullopt;
}

} // namespace equilo

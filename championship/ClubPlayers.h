// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Players kept by a club: the PlayerStore the windows use while the machine
// has joined a club. Logging in and registering need the server; a finished
// match goes to the outbox first and reaches the club now or later, exactly
// once. The machine's own accounts are never touched. Every call to the club
// runs on the club's own thread (ClubWorker); the window waits for it through
// the toolkit, and a player who stops waiting gets no answer and no box.

#include "championship/ClubStore.h"
#include "championship/ClubWorker.h"
#include "championship/PlayerStore.h"
#include "championship/ResultOutbox.h"
#include "platform/Toolkit.h"

#include <filesystem>
#include <memory>

namespace equilo {

class ClubPlayers final : public PlayerStore {
public:
    // outboxFile: the SQLite file on this machine that keeps the outbox.
    // Nothing is connected yet; connect() tries.
    ClubPlayers(std::string conninfo, Toolkit &toolkit, const std::filesystem::path &outboxFile,
                ClubKeyCost registrationCost = ClubKeyCost::interactive());
    ~ClubPlayers() override;

    // Reaches the club now: None, or why it cannot be used.
    ClubProblem connect();
    const std::string &conninfo() const { return conninfo_; }
    // The club's name once it has been reached, else empty.
    const std::string &clubName() const { return clubName_; }
    // The club's identity once it has answered, else empty.
    const std::string &clubId() const { return clubId_; }

    std::optional<CheckMessage> logIn(std::string_view login, std::string_view password) override;
    std::optional<CheckMessage> checkRegistration(std::string_view login, std::string_view password,
                                                  std::string_view repeat) override;
    bool registerPlayer(std::string_view login, std::string_view password) override;
    bool mustChoosePassword() const override { return mustChoosePassword_; }
    std::optional<CheckMessage> choosePassword(std::string_view login, std::string_view givenPassword,
                                               std::string_view password,
                                               std::string_view repeat) override;
    // Both end the player's session in the club (on the club's thread);
    // what waits in the outbox stays for his next login.
    void forgetCurrent() override;
    void loggedOut() override;
    std::string currentLogin() const override { return login_; }
    bool knowsLogin(std::string_view login) const override { return clubAcceptsLogin(login); }
    // A result without its replay is sent as one, and the club's verifier
    // keeps it aside.
    void applyMatchResult(const FinishedMatch &outcome) override;
    // A replay that holds here is sent with its result and waits for the
    // club's verifier; one that does not is not sent (a line on the log).
    void applyRecordedMatch(const FinishedMatch &outcome, const Replay &replay,
                            const ReplayVerdict &verdict) override;
    std::vector<ReplaySummary> recentMatches(std::string_view login) override;
    std::optional<Replay> loadReplay(std::int64_t id) override;
    std::optional<Replay> recordReplay(std::string_view login) override;
    std::optional<std::vector<ChampionshipEntry>> table() override;
    std::string tableTitle() const override;
    // The club's first kClubTablePage rows and the logged-in player's place.
    std::optional<ChampionshipPage> tablePage() override;
    int waitingResults() override;
    // Waits for the sending (with the toolkit's waiting window).
    void sendWaitingResults() override;
    // The same without waiting, for a try nobody asked for; whenSent runs
    // on the club's thread once the try is over.
    void sendWaitingResultsInBackground(std::function<void()> whenSent);

    // The club's towns; nothing (after a box saying why) when they cannot
    // be read now.
    std::optional<std::vector<ClubLevel>> clubLevels();
    // Publishes a town for the logged-in player: levelBytes are its level
    // file's. A box tells how it went; the club's answer, or nothing when
    // it was not asked (no player, a town the game cannot read) or could
    // not answer.
    std::optional<ClubPublishing> publishLevel(const std::string &name, const std::string &levelBytes,
                                               const ObjectCatalogue &catalogue);
    // A town's level file, to play it; nothing when the club has none.
    std::optional<std::string> levelBody(const LevelIdentity &identity);
    // A town's table, best first (at most limit rows, 1 to 100).
    std::optional<LevelTable> levelTable(const LevelIdentity &level, int limit) override;
    // The campaign's view of the same: the logged-in player's figures (none
    // for anybody else, or when the club cannot answer now), and the run a
    // town's table shows for login.
    std::vector<LevelProgressEntry> levelProgress(std::string_view login) override;
    std::optional<Replay> levelRecordReplay(std::string_view login, const LevelIdentity &level) override;
    // The logged-in player's figures on every town he played; empty with
    // no player.
    std::optional<std::vector<LevelProgressEntry>> levelProgress();

private:
    // Runs job on the club's thread and waits for it, saying `what` when it
    // takes a while; nothing when the player stopped waiting. Raises the
    // job's ClubUnavailable (the connection is then dropped).
    template <typename Value>
    std::optional<Value> ask(const std::string &what, std::function<Value(ClubLink &)> job);
    void showProblem(ClubProblem problem);
    // Whether the match counts for somebody here.
    bool counts(const FinishedMatch &outcome) const;
    // Keeps the result in the outbox, then shows the outcome's box, then
    // sends what waits on the club's thread.
    void keepAnnounceSend(ClubResult result, MatchResult announced);
    // Ends the session in the club without waiting, and forgets it here.
    void endSession();
    // A replay text the club handed out, read; nothing after a box.
    std::optional<Replay> readReplay(const std::optional<std::string> &text, bool boxWhenNone);

    std::string conninfo_;
    Toolkit &toolkit_;
    ClubKeyCost registrationCost_;
    std::filesystem::path outboxFile_;
    ResultOutbox outbox_; // the window thread's; the club's thread opens its own
    std::string clubName_;
    std::string clubId_; // the club's identity, once known (kept across reconnections)
    std::string login_;
    std::string session_; // secret: wiped when the player changes
    bool mustChoosePassword_ = false;
    // Last, so that it is gone (its thread joined) before what its calls
    // were given.
    std::unique_ptr<ClubWorker> worker_;
};

// The rows of a club's table its window shows.
inline constexpr int kClubTablePage = 100;

// A club's wait the player stopped: the login or registration did not happen.
inline constexpr CheckMessage kClubNotAwaitedMessage{
    markedText("ClubPlayers", "Вы не дождались ответа клуба.\nПопробуйте ещё раз."),
    markedText("ClubPlayers", "Клуб"), "ClubPlayers"};

inline constexpr CheckMessage kClubLoginLookAlikeMessage{
    markedText("ClubPlayers",
               "Это имя слишком похоже на имя другого игрока.\nВыберите себе другой логин."),
    markedText("ClubPlayers", "Неверный логин"), "ClubPlayers"};

inline constexpr CheckMessage kClubLoginInvisibleMessage{
    markedText("ClubPlayers", "В логине есть невидимые символы\nили знаки направления письма.\n"
                              "Клуб такой логин не примет."),
    markedText("ClubPlayers", "Неверный логин"), "ClubPlayers"};

inline constexpr CheckMessage kClubLoginSpacesMessage{
    markedText("ClubPlayers", "Логин не может начинаться\nили кончаться пробелом."),
    markedText("ClubPlayers", "Неверный логин"), "ClubPlayers"};

inline constexpr CheckMessage kClubBannedMessage{
    markedText("ClubPlayers", "Администратор клуба отстранил этого участника:\n"
                              "войти под этим логином нельзя."),
    markedText("ClubPlayers", "Клуб"), "ClubPlayers"};

inline constexpr CheckMessage kClubChoosePasswordMessage{
    markedText("ClubPlayers", "Администратор клуба сбросил пароль этого участника.\n"
                              "Задайте свой новый пароль."),
    markedText("ClubPlayers", "Новый пароль"), "ClubPlayers"};

inline constexpr CheckMessage kClubSessionEndedMessage{
    markedText("ClubPlayers", "Ваш сеанс в клубе закончился. Войдите снова:\n"
                              "результаты сохранены и будут отправлены после входа."),
    markedText("ClubPlayers", "Клуб"), "ClubPlayers"};

inline constexpr CheckMessage kClubLoginUnusableMessage{
    markedText("ClubPlayers",
               "Такой логин клуб не примет: он длиннее 256 байт\nили содержит управляющие символы."),
    markedText("ClubPlayers", "Неверный логин"), "ClubPlayers"};

} // namespace equilo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Players kept by a club: the PlayerStore the windows use while the machine
// has joined a club. Logging in and registering need the server; a finished
// match goes to the outbox first and reaches the club now or later, exactly
// once. The machine's own accounts are never touched.

#include "championship/ClubStore.h"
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

    std::optional<CheckMessage> logIn(std::string_view login, std::string_view password) override;
    std::optional<CheckMessage> checkRegistration(std::string_view login, std::string_view password,
                                                  std::string_view repeat) override;
    bool registerPlayer(std::string_view login, std::string_view password) override;
    void forgetCurrent() override;
    std::string currentLogin() const override { return login_; }
    bool knowsLogin(std::string_view login) const override { return clubAcceptsLogin(login); }
    void applyMatchResult(const MatchOutcome &outcome) override;
    std::optional<std::vector<ChampionshipEntry>> table() override;
    std::string tableTitle() const override;
    int waitingResults() override;
    void sendWaitingResults() override;

private:
    // The club, connecting when needed; null when it cannot be reached.
    ClubStore *reach(ClubProblem *problem = nullptr);
    void showProblem(ClubProblem problem);

    std::string conninfo_;
    Toolkit &toolkit_;
    ClubKeyCost registrationCost_;
    ResultOutbox outbox_;
    std::unique_ptr<ClubStore> club_;
    std::string clubName_;
    std::string login_;
    std::string session_; // secret: wiped when the player changes
    ClubPlayerStats stats_;
};

inline constexpr CheckMessage kClubLoginUnusableMessage{
    markedText("ClubPlayers",
               "Такой логин клуб не примет: он длиннее 256 байт\nили содержит управляющие символы."),
    markedText("ClubPlayers", "Неверный логин"), "ClubPlayers"};

} // namespace equilo

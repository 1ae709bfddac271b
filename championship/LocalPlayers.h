// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Players kept by this machine's own store: the PlayerStore the windows use
// when no club is joined, exactly as the local championship always worked.

#include "championship/AccountsSession.h"
#include "championship/ChampionshipStore.h"
#include "championship/PlayerStore.h"
#include "platform/Texts.h"
#include "platform/Toolkit.h"

namespace equilo {

// Puts the PlayerStore interface over three borrowed objects: the session answers who is logged in
// and which logins exist, the store keeps matches, replays and level figures, and the toolkit
// shows the message when an account cannot be added. It keeps no state of its own, so a change
// made to the same session elsewhere shows here at once. Registration is the one path that may use
// all three.
class LocalPlayers final : public PlayerStore {
public:
    // Only references are kept, so all three objects must outlive this one. A player already
    // current in the session stays logged in.
    LocalPlayers(AccountsSession &session, ChampionshipStore &store, Toolkit &toolkit)
        : session_(session), store_(store), toolkit_(toolkit)
    {
    }

    std::optional<CheckMessage> logIn(std::string_view login, std::string_view password) override;
    std::optional<CheckMessage> checkRegistration(std::string_view login, std::string_view password,
                                                  std::string_view repeat) override;
    bool registerPlayer(std::string_view login, std::string_view password) override;
    // Clears the pointer only; the account stays in the list and can log in again.
    void forgetCurrent() override { session_.current = nullptr; }
    std::string currentLogin() const override;
    bool knowsLogin(std::string_view login) const override { return session_.accounts.contains(login); }
    void applyMatchResult(const FinishedMatch &outcome) override;
    void applyRecordedMatch(const FinishedMatch &outcome, const Replay &replay,
                            const ReplayVerdict &verdict) override;
    std::vector<ReplaySummary> recentMatches(std::string_view login) override;
    std::optional<Replay> loadReplay(std::int64_t id) override;
    std::optional<Replay> recordReplay(std::string_view login) override;
    std::vector<LevelProgressEntry> levelProgress(std::string_view login) override;
    std::optional<LevelTable> levelTable(const LevelIdentity &level, int limit) override;
    std::optional<Replay> levelRecordReplay(std::string_view login, const LevelIdentity &level) override;
    std::optional<std::vector<ChampionshipEntry>> table() override;
    std::string tableTitle() const override { return translated("LocalPlayers", "ЛОКАЛЬНЫЙ ЧЕМПИОНАТ"); }

private:
    // Its current player points at an entry of its accounts, so that entry must not be removed
    // while it is current.
    AccountsSession &session_;
    ChampionshipStore &store_;
    Toolkit &toolkit_;
};

} // namespace equilo

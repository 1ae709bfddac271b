// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a run of the game keeps while its menu is open: the account store
// with the accounts session, the machine's settings, the players of the
// moment (the machine's own or, when the machine has joined a club, the
// club's; the machine's accounts stay untouched then) and the timer that
// sends a club's waiting results again. Start-up builds it and hands it to
// the main menu, which shows it; nothing here draws.

#include "championship/AccountStore.h"
#include "championship/AccountsSession.h"
#include "championship/ChampionshipStore.h"
#include "championship/ClubPlayers.h"
#include "championship/LevelIdentity.h"
#include "championship/LocalPlayers.h"
#include "championship/PlayerStore.h"
#include "platform/Toolkit.h"
#include "shell/PendingMatches.h"
#include "shell/SettingsKeeper.h"

#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace equilo {

class GameSession {
public:
    // databaseFile: the account store. Reads nothing until load().
    GameSession(Toolkit &toolkit, std::filesystem::path databaseFile);
    ~GameSession();
    GameSession(const GameSession &) = delete;
    GameSession &operator=(const GameSession &) = delete;

    // Loads the accounts (a read error is shown at once) and the settings,
    // and joins the club the settings name. Once; later calls do nothing.
    void load();
    bool loaded() const { return accountStore_ != nullptr; }

    Toolkit &toolkit() { return toolkit_; }

    AccountStore &accountStore() { return *accountStore_; }
    // The accounts and the player logged in; the login, registration and
    // championship dialogs are built on it.
    AccountsSession &accounts() { return accounts_; }
    SettingsKeeper &settings() { return *settings_; }
    // The players of the moment (the machine's or the club's); the login,
    // registration and championship dialogs speak to these.
    PlayerStoreSlot &players() { return players_; }
    // The club joined, or null.
    ClubPlayers *club() const { return club_.get(); }

    // How a level's identity is told once the game's catalogue is loaded:
    // the machine's store knows each recorded match's town by it (and reads
    // the towns of matches it kept before). Empty until then.
    void identifyLevelsWith(LevelIdentifier identify);
    const LevelIdentifier &levelIdentifier() const { return identify_; }

    // Joins the club at conninfo (remembered in the settings when remember
    // is true), or goes back to the machine's players for an empty one.
    // False, nothing changed, when the connection string is refused (with a
    // box: one with a password, say). An outbox that cannot be kept leaves
    // the machine's players, with a box.
    bool useClub(const std::string &conninfo, bool remember);
    // Called every minute while a club is joined, to send what waits.
    void whenRetryDue(std::function<void()> retry) { retry_ = std::move(retry); }
    // The minute's timer of that retry (a test shortens it).
    QTimer &retryTimer() { return retryTimer_; }

    // Matches over but not yet kept, beside the account store.
    PendingMatches &pendingMatches() { return pendingMatches_; }
    // Which players' store a pending match belongs to: the machine's, or a
    // club by its identity (by its address while it never answered).
    std::string storeKey() const;

private:
    Toolkit &toolkit_;
    std::filesystem::path databaseFile_;
    std::unique_ptr<AccountStore> accountStore_;
    AccountsSession accounts_;
    std::unique_ptr<ChampionshipStore> store_;
    std::unique_ptr<SettingsKeeper> settings_;
    std::unique_ptr<LocalPlayers> local_;
    std::unique_ptr<ClubPlayers> club_;
    PlayerStoreSlot players_;
    LevelIdentifier identify_;
    // A club's results that could not be sent are tried again every minute.
    QTimer retryTimer_;
    std::function<void()> retry_;
    PendingMatches pendingMatches_;
};

} // namespace equilo

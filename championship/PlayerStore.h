// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seam between the windows and where players are kept: the machine's
// local store, or a club's database. The login and registration dialogs, the
// main menu and the championship table speak only to this, so that both
// stores check in the same order, with the same texts, and show the same
// boxes.

#include "championship/CheckMessage.h"
#include "championship/LevelRecords.h"
#include "championship/PlayerTotals.h"
#include "world/FinishedMatch.h"
#include "world/ReplayFile.h"
#include "world/ReplayVerdict.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace equilo {

struct ChampionshipEntry {
    std::string login;
    PlayerTotals totals;
    // A club's result that may raise the record is still waiting for its
    // replay's check; the totals count checked results only.
    bool recordWaitingCheck = false;
};

// The table as a window shows it: its first rows in the table's order and,
// when a store knows it, the logged-in player's place and his row when it
// lies beyond them.
struct ChampionshipPage {
    std::vector<ChampionshipEntry> rows;  // places 1, 2, ...
    std::optional<ChampionshipEntry> own; // the player's row below the page
    std::int64_t ownPlace = 0;            // the player's place (from 1); 0 when unknown
};

// Of each player's matches a store keeps the last this many and every one
// that set a record (the local store as many refused ones again, for
// inspection); the lists show at most this many.
inline constexpr int kKeptMatchesPerPlayer = 100;

// One recorded match as the lists of matches show it.
struct ReplaySummary {
    std::int64_t id = 0; // the store's own key, for loadReplay
    std::string player;
    std::string date;    // "YYYY-MM-DDTHH:MM:SSZ", UTC
    FinishedMatch match; // result, leftEarly, caught, score and ticks
    bool setRecord = false;
    ReplayCheckState check = ReplayCheckState::Checked;
};

class PlayerStore {
public:
    virtual ~PlayerStore() = default;

    // The login dialog's checks in order; when none fails, the player is the
    // current one.
    virtual std::optional<CheckMessage> logIn(std::string_view login, std::string_view password) = 0;
    // The registration dialog's checks in order.
    virtual std::optional<CheckMessage>
    checkRegistration(std::string_view login, std::string_view password, std::string_view repeat) = 0;
    // Adds the player and makes him current; false (after a box saying why)
    // when he could not be added or his account could not be saved, and then
    // nothing is added and nobody is made current.
    virtual bool registerPlayer(std::string_view login, std::string_view password) = 0;
    // True when the last logIn refused because the player must choose a
    // new password (a club's administrator reset his): the login dialog
    // then asks for it and calls choosePassword.
    virtual bool mustChoosePassword() const { return false; }
    // With the password the last logIn was given, sets the player's own
    // (typed twice) and logs him in; the check that failed otherwise.
    virtual std::optional<CheckMessage> choosePassword(std::string_view login,
                                                       std::string_view givenPassword,
                                                       std::string_view password,
                                                       std::string_view repeat)
    {
        (void)login, (void)givenPassword, (void)password, (void)repeat;
        return kWrongPasswordMessage;
    }
    // "Только редактор": no current player.
    virtual void forgetCurrent() = 0;
    // The player logged out in the menu; he stays the last player.
    virtual void loggedOut() {}
    // The current player's login; empty when none.
    virtual std::string currentLogin() const = 0;
    // True when a player of that login exists (the login dialog offers the
    // last one only then); never asks a server.
    virtual bool knowsLogin(std::string_view login) const = 0;

    // Announces a finished match and records it for the current player.
    virtual void applyMatchResult(const FinishedMatch &outcome) = 0;
    // Called by applyRecordedMatch once the match is kept, before any box
    // announces it: the caller lets go of what it held of the match on its
    // own (may stay empty).
    std::function<void()> whenMatchKept;
    // Records a finished match with its replay and the verdict of the
    // replay's check: the outcome counts only when the replay holds; one that
    // does not is kept aside, uncounted. The replay is kept for the lists.
    virtual void applyRecordedMatch(const FinishedMatch &outcome, const Replay &replay,
                                    const ReplayVerdict &verdict)
    {
        (void)replay;
        if (verdict.holds)
            applyMatchResult(outcome);
    }

    // The player's last recorded matches, newest first (at most kKeptMatchesPerPlayer).
    virtual std::vector<ReplaySummary> recentMatches(std::string_view login)
    {
        (void)login;
        return {};
    }
    // A kept replay by its summary's id; nothing (after a box saying why)
    // when it cannot be read now.
    virtual std::optional<Replay> loadReplay(std::int64_t id)
    {
        (void)id;
        return std::nullopt;
    }
    // The replay of the match that set the player's record, when kept.
    virtual std::optional<Replay> recordReplay(std::string_view login)
    {
        (void)login;
        return std::nullopt;
    }

    // The player's figures on every town he played (the campaign window's
    // progress); empty when none or when they cannot be read now.
    virtual std::vector<LevelProgressEntry> levelProgress(std::string_view login)
    {
        (void)login;
        return {};
    }
    // A town's table, best first, at most limit rows; nothing (after a box
    // saying why) when it cannot be read now.
    virtual std::optional<LevelTable> levelTable(const LevelIdentity &level, int limit)
    {
        (void)level;
        (void)limit;
        return std::nullopt;
    }
    // The replay of the player's best victory on the town, when kept.
    virtual std::optional<Replay> levelRecordReplay(std::string_view login, const LevelIdentity &level)
    {
        (void)login;
        (void)level;
        return std::nullopt;
    }

    // The championship table in its order, and its window's caption; nothing
    // (after a box saying why) when it cannot be read now.
    virtual std::optional<std::vector<ChampionshipEntry>> table() = 0;
    virtual std::string tableTitle() const = 0;
    // What the table's window shows: by default the whole table and no
    // place of the player's own.
    virtual std::optional<ChampionshipPage> tablePage()
    {
        std::optional<std::vector<ChampionshipEntry>> rows = table();
        if (!rows)
            return std::nullopt;
        return ChampionshipPage{std::move(*rows), std::nullopt, 0};
    }

    // Results made but not yet kept where they belong (a club's results
    // waiting for its server), and a new try to send them.
    virtual int waitingResults() { return 0; }
    virtual void sendWaitingResults() {}
};

// Where the windows find the players of the moment: the machine's own, or a
// club's once the machine has joined one.
struct PlayerStoreSlot {
    PlayerStore *current = nullptr;
    PlayerStore &operator*() const { return *current; }
    PlayerStore *operator->() const { return current; }
};

// The six texts of a table row: login, score, caught, victories, defeats,
// tribunals.
std::array<std::string, 6> championshipRowTexts(const ChampionshipEntry &entry);

} // namespace equilo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading and saving all accounts through the AccountStore, and recording a
// finished match for the current player. Failures reach the user as the
// read or write error box; a save is one transaction, so a failed save
// leaves the stored championship as it was.

#include "championship/AccountStore.h"
#include "championship/Accounts.h"
#include "championship/LevelIdentity.h"
#include "championship/LevelRecords.h"
#include "platform/Toolkit.h"
#include "world/FinishedMatch.h"
#include "world/ReplayFile.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace equilo {

inline constexpr std::string_view accountKeyPath = "Software\\Zelvan\\Equilo";

// A recorded match to keep beside the accounts: its row, its replay's text,
// and how many of the player's matches of its kind stay. A match whose row
// names its town (match.level) is one more try there, counted in the same
// transaction, unless it counts nothing.
struct MatchToKeep {
    StoredMatch match;
    std::string replayText;
    int keepLast = 100;
};

// Whether a finished match is a try of its town: played to an outcome or
// left early, and neither a debug victory nor a town with nothing to catch.
bool countsAsLevelTry(const FinishedMatch &outcome);

class ChampionshipStore {
public:
    ChampionshipStore(AccountStore &accountStore, Toolkit &toolkit)
        : accountStore_(accountStore), toolkit_(toolkit)
    {
    }

    // Replaces accounts' contents with the stored accounts (a store without
    // the account key or its count leaves accounts as it is). After a failed
    // load every save is refused, so a store that could not be read whole
    // is never overwritten.
    void loadAccounts(AccountList &accounts);

    // Merges accounts into the store in one transaction: the stored accounts
    // are read again, keep their places (User0, User1, ...) and gain what
    // this copy changed since it last read or wrote them; accounts
    // registered here are added after them. accounts then holds the merged
    // totals and the accounts other copies added. False, after the write
    // error box, when nothing was saved.
    bool saveAccounts(AccountList &accounts);

    // Updates player's statistics, saves, then announces the outcome (and a
    // new record); a failed save's box comes after them. A run
    // without a result, a debug victory, a victory on a level with nothing
    // to catch or a missing player change nothing and show nothing.
    void applyMatchResult(const FinishedMatch &outcome, Account *player, AccountList &accounts);
    // The same for a recorded match, which is kept in the same transaction
    // as the save (alone when the outcome changes no account). A refused
    // match counts nothing and shows no outcome. The kept row's setRecord
    // says whether the match raised the player's record. No player: nothing
    // counted, nothing kept. False, after the write error box, when nothing
    // was saved. kept, when given, is called once the match is saved, before
    // any box.
    bool applyRecordedMatch(const FinishedMatch &outcome, Account *player, AccountList &accounts,
                            MatchToKeep keep, const std::function<void()> &kept = {});

    // The player's kept matches, newest first, at most limit; nothing after
    // the read error box when the store cannot be read.
    std::optional<std::vector<StoredMatch>> storedMatches(std::string_view player, int limit);
    // A kept match's replay; nothing after the read error box when it is
    // gone or cannot be read or parsed.
    std::optional<Replay> loadReplay(std::int64_t id);
    // The replay of the player's record of that score; nothing when none is
    // kept (after the read error box when it cannot be read).
    std::optional<Replay> recordReplay(std::string_view player, std::int32_t score);

    // The figures of each town. identify tells a level's identity: the
    // replays of kept matches are read with it when the store gains the
    // figures, and levelOf uses it.
    void identifyLevelsWith(LevelIdentifier identify);
    // The town a replay was played on; nothing when it is not known.
    std::optional<LevelIdentity> levelOf(const Replay &replay) const;
    // The player's figures on the towns he played; nothing after the read
    // error box.
    std::optional<std::vector<LevelProgressEntry>> levelProgress(std::string_view player);
    // The town's table, best first; nothing after the read error box.
    std::optional<LevelTable> levelTable(const LevelIdentity &level, int limit);
    // The replay of the player's best victory on the town; nothing when
    // none is kept (after the read error box when it cannot be read).
    std::optional<Replay> levelBestReplay(std::string_view player, const LevelIdentity &level);

    bool loadFailed() const { return loadFailed_; }

private:
    // The box, and one line on stderr naming the file and why it refused.
    void showReadError(const std::exception *cause = nullptr);
    void showWriteError(const std::exception *cause = nullptr);
    // The write error's box alone, after save's line on stderr.
    void showWriteBox();
    void readAccounts(AccountList &accounts);
    // The outcome's counters; true when the player changed. Shows nothing.
    bool countMatchResult(const FinishedMatch &outcome, Account &player);
    // The boxes of a counted match, once it is kept: its outcome, then the
    // new record.
    void announceCounted(const FinishedMatch &outcome, bool newRecord);
    // One transaction: accounts merged into the store (when given) and the
    // match kept (when given), its record weighed against the merged one of
    // player. False on failure, after the write error box unless
    // boxOnFailure is false (the line on stderr is written at once; the
    // caller shows the box after its own boxes).
    bool save(AccountList *accounts, MatchToKeep *keep, const Account *player, bool boxOnFailure = true);
    void mergeAndWrite(AccountList &accounts, MatchToKeep *keep, const Account *player);
    // The kept match and its try on its town, in the open transaction.
    void keepWithTry(MatchToKeep &keep);
    // A kept replay's text parsed; nothing after the read error box.
    std::optional<Replay> parsedReplay(const std::optional<std::string> &text);
    void writeAccounts(const AccountList &accounts);

    AccountStore &accountStore_;
    Toolkit &toolkit_;
    bool loadFailed_ = false;
    LevelIdentifier identify_;
};

} // namespace equilo

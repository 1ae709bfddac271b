// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/LocalPlayers.h"

#include "championship/ChampionshipTable.h"
#include "championship/LoginChecks.h"
#include "platform/Texts.h"

namespace equilo {

// Works on a session, which holds the accounts and a pointer to the current player, and on a store
// that saves and reads what is kept. Logging in or registering sets the pointer, and a finished
// match is then credited to the player it names, so one of them has to come before the match. The
// lookups take a login or a level instead and do not depend on who is logged in.
std::optional<CheckMessage> LocalPlayers::logIn(std::string_view login, std::string_view password)
{
    const LoginCheck check = checkLogin(session_.accounts, login, password);
    // A failed login leaves the previous current player in place.
    if (!check.failure)
        session_.current = check.account;
    return check.failure;
}

std::optional<CheckMessage> LocalPlayers::checkRegistration(std::string_view login,
                                                            std::string_view password,
                                                            std::string_view repeat)
{
    // The qualifier is needed: the plain name would find this three-argument member, which hides
    // the free function.
    return equilo::checkRegistration(session_.accounts, login, password, repeat);
}

bool LocalPlayers::registerPlayer(std::string_view login, std::string_view password)
{
    Account *added = session_.accounts.add(login, password);
    if (!added) {
        // Without an account no match could be recorded: the menu stays logged out.
        toolkit_.message(translated("LocalPlayers", "Не удалось создать участника: не хватает памяти."),
                         translated("LocalPlayers", "Ошибка"), BoxIcon::Error);
        return false;
    }
    // A player whose account is not in the store would play matches that
    // count for nobody once the game ends: without the save, no login.
    if (!store_.saveAccounts(session_.accounts)) {
        // current is set only after a successful save, so it cannot be left pointing at the
        // account removed here.
        session_.accounts.remove(added);
        return false;
    }
    session_.current = added;
    return true;
}

std::string LocalPlayers::currentLogin() const
{
    return session_.current ? session_.current->login : std::string();
}

void LocalPlayers::applyMatchResult(const FinishedMatch &outcome)
{
    // current may be null here; unlike applyRecordedMatch, this passes it on and leaves that case
    // to the store.
    store_.applyMatchResult(outcome, session_.current, session_.accounts);
}

void LocalPlayers::applyRecordedMatch(const FinishedMatch &outcome, const Replay &replay,
                                      const ReplayVerdict &verdict)
{
    Account *player = session_.current;
    if (!player)
        return; // "Только редактор": nothing counted, nothing kept
    MatchToKeep keep;
    // The same limit that recentMatches asks for.
    keep.keepLast = kKeptMatchesPerPlayer;
    StoredMatch &match = keep.match;
    match.player = player->login;
    match.date = replay.date;
    match.match = replay.match;
    // A replay that does not hold is still kept, marked as refused and with its mismatch.
    match.refused = !verdict.holds;
    match.mismatch = verdict.holds ? std::string() : verdict.mismatch;
    // A town without an identity is stored with an empty level; the match itself is not dropped.
    match.level = store_.levelOf(replay).value_or(LevelIdentity());
    // The kept text has to name the player it is filed under. A replay that names somebody else,
    // or nobody, is copied and renamed first, since the caller's is const.
    if (replay.player == player->login) {
        keep.replayText = writeReplay(replay);
    } else {
        Replay named = replay;
        named.player = player->login;
        keep.replayText = writeReplay(named);
    }
    // match refers into keep, so neither may be relied on after this move.
    store_.applyRecordedMatch(outcome, player, session_.accounts, std::move(keep), whenMatchKept);
}

std::vector<ReplaySummary> LocalPlayers::recentMatches(std::string_view login)
{
    std::vector<ReplaySummary> summaries;
    const auto matches = store_.storedMatches(login, kKeptMatchesPerPlayer);
    // No answer from the store looks the same to the caller as a player without matches: an empty
    // list.
    if (!matches)
        return summaries;
    summaries.reserve(matches->size());
    for (const StoredMatch &match : *matches)
        summaries.push_back({match.id, match.player, match.date, match.match, match.setRecord,
                             match.refused ? ReplayCheckState::Refused : ReplayCheckState::Checked});
    return summaries;
}

std::optional<Replay> LocalPlayers::loadReplay(std::int64_t id) { return store_.loadReplay(id); }

std::optional<Replay> LocalPlayers::recordReplay(std::string_view login)
{
    const Account *player = session_.accounts.find(login);
    if (!player)
        return std::nullopt;
    // The store is given the account's score from the session along with the login; an unknown
    // login never gets this far.
    return store_.recordReplay(login, player->totals.score);
}

std::vector<LevelProgressEntry> LocalPlayers::levelProgress(std::string_view login)
{
    // Here too a missing answer becomes an empty list, while levelTable hands it on as nothing.
    return store_.levelProgress(login).value_or(std::vector<LevelProgressEntry>());
}

std::optional<LevelTable> LocalPlayers::levelTable(const LevelIdentity &level, int limit)
{
    return store_.levelTable(level, limit);
}

std::optional<Replay> LocalPlayers::levelRecordReplay(std::string_view login, const LevelIdentity &level)
{
    return store_.levelBestReplay(login, level);
}

std::optional<std::vector<ChampionshipEntry>> LocalPlayers::table()
{
    std::vector<ChampionshipEntry> entries;
    // The rows keep the order championshipOrder gives. The result always holds a list, even one
    // without rows.
    for (const Account *user : championshipOrder(session_.accounts))
        entries.push_back({user->login, user->totals});
    return entries;
}

} // namespace equilo

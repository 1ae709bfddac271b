// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ChampionshipStore.h"

#include "platform/StoreRefusal.h"
#include "platform/Texts.h"

#include "championship/OutcomeAnnouncement.h"
#include "championship/WipeSecret.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace equilo {

namespace {

// Carries accounts, match results and replays between the game and the account store, and shows
// the player a box when that fails. Accounts are loaded once as a snapshot; each save then reads
// the store again inside a write transaction, adds only what this copy changed, and takes over
// what other copies wrote. A finished match is first counted in the player's totals, then saved,
// and only then announced. Reading calls catch the store's exceptions and return an empty
// optional, and a failed load blocks every later save through loadFailed_.
constexpr const char *kReadErrorCaption = markedText("ChampionshipStore", "Ошибка при чтении реестра");
constexpr const char *kWriteErrorCaption = markedText("ChampionshipStore", "Ошибка при записи в реестр");
constexpr const char *kStoreErrorText = markedText(
    "ChampionshipStore",
    "Возможно, требуются права администратора\nСоветую сообщить об ошибке автору программы");

std::string text(const char *source) { return translated("ChampionshipStore", source); }

std::string subkeyPath(int index)
{
    return std::string(accountKeyPath) + "\\User" + std::to_string(index);
}

// The account number of a subkey named "User<n>" (n in decimal without
// leading zeros, as the saver writes it); nothing for any other name.
std::optional<int> accountNumber(std::string_view name)
{
    constexpr std::string_view prefix = "user";
    // A bare "User" without digits is refused here, so digits below is never empty.
    if (name.size() <= prefix.size())
        return std::nullopt;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if ((name[i] | 0x20) != prefix[i]) // key names ignore ASCII case
            return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    // "User07" is refused because subkeyPath(7) would build "User7", another key. "User0" passes.
    if (digits.size() > 1 && digits[0] == '0')
        return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character that does not fit and accepts a minus sign, so the
    // end and the sign are checked too: "User12x" and "User-3" name no account, nor does a number
    // too large for int.
    if (error != std::errc() || end != digits.data() + digits.size() || number < 0)
        return std::nullopt;
    return number;
}

// Counters stop at the largest value rather than wrap.
void addCapped(std::int32_t &counter, std::int64_t amount)
{
    // Added in 64 bits, since the 32-bit sum could overflow before the clamp: 2147483647 plus 1
    // stays 2147483647. The amount may be negative.
    const std::int64_t sum = std::int64_t(counter) + amount;
    counter = std::int32_t(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
}

// The stored account that is mine: the first not yet taken with the same
// login and stored password (a salted hash, so two registrations of one
// login stay two accounts).
Account *findUntaken(const AccountList &stored, std::vector<bool> &taken, const Account &mine)
{
    for (int j = 0; j < stored.count(); ++j) {
        Account *candidate = stored.at(j);
        if (!taken[std::size_t(j)] && candidate->login == mine.login &&
            candidate->encodedPassword == mine.encodedPassword) {
            // Marked at once, so two accounts alike in login and EP, such as two with an empty EP,
            // pair with two stored ones and not both with the first.
            taken[std::size_t(j)] = true;
            return candidate;
        }
    }
    return nullptr;
}

// What the store holds plus what this copy added since it last read or wrote
// the account; the record is the better of the two.
PlayerTotals mergedTotals(PlayerTotals stored, const Account &mine)
{
    const PlayerTotals now = mine.totals;
    // An account never saved has no earlier reading, so its counters are added whole.
    const PlayerTotals before = mine.lastStored.value_or(PlayerTotals{});
    // Only the difference is added. With 5 victories at the last reading, 6 now and 7 in the
    // store, because another copy saved two, the result is 8. Writing 6 would lose the other
    // copy's two, and adding 6 would count the first five twice.
    addCapped(stored.caught, std::int64_t(now.caught) - before.caught);
    addCapped(stored.victories, std::int64_t(now.victories) - before.victories);
    addCapped(stored.defeats, std::int64_t(now.defeats) - before.defeats);
    addCapped(stored.tribunals, std::int64_t(now.tribunals) - before.tribunals);
    stored.score = std::max(stored.score, now.score);
    return stored;
}

// The code replays store for the developers' debug victory (the Pause key).
constexpr int kDebugVictoryKeyCode = 19;

} // namespace

bool countsAsLevelTry(const FinishedMatch &outcome)
{
    // A match without a result is a try only if the player left it early. countMatchResult still
    // leaves such a match out of the totals.
    return outcomeCounts(outcome) && (outcome.result != MatchResult::None || outcome.leftEarly);
}

void ChampionshipStore::showReadError(const std::exception *cause)
{
    reportStoreRefusal(accountStore_.databaseFile(), "cannot be read", cause);
    toolkit_.message(text(kStoreErrorText), text(kReadErrorCaption), BoxIcon::Error);
}

void ChampionshipStore::showWriteError(const std::exception *cause)
{
    reportStoreRefusal(accountStore_.databaseFile(), "cannot be written", cause);
    showWriteBox();
}

void ChampionshipStore::showWriteBox()
{
    toolkit_.message(text(kStoreErrorText), text(kWriteErrorCaption), BoxIcon::Error);
}

void ChampionshipStore::loadAccounts(AccountList &accounts)
{
    try {
        // One snapshot, so that a save by another copy is seen whole or not at all.
        AccountStoreTransaction snapshot(accountStore_, AccountStoreTransaction::Kind::Read);
        readAccounts(accounts);
        snapshot.commit();
    } catch (const std::exception &error) {
        accountStore_.rollback();
        // From now on save refuses to write. The list may be empty or half read, and it must not
        // become the basis of a write.
        loadFailed_ = true;
        showReadError(&error);
    }
}

void ChampionshipStore::readAccounts(AccountList &accounts)
{
    if (!accountStore_.keyExists(accountKeyPath))
        return;
    accountStore_.openKeyReadOnly(accountKeyPath);
    // Without NPlayers the count is -1: the caller's list is not cleared, and no subkey number is
    // below it, so nothing is read.
    const std::int32_t stored = accountStore_.valueExists("NPlayers")
                                    ? accountStore_.readInteger("NPlayers")
                                    : -1;
    accountStore_.closeKey();
    if (stored != -1)
        accounts.clear();

    // The subkeys User0 .. User<stored-1> that exist, in number order; found
    // by listing, so a huge stored count costs nothing.
    std::vector<int> numbers;
    // A number at or above NPlayers is skipped. Such a subkey can remain after writeAccounts has
    // renumbered the accounts.
    for (const std::string &name : accountStore_.subkeyNames(accountKeyPath))
        if (const auto number = accountNumber(name); number && *number < stored)
            numbers.push_back(*number);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    for (const int number : numbers) {
        accountStore_.openKeyReadOnly(subkeyPath(number));
        const std::string login = accountStore_.valueExists("Name") ? accountStore_.readString("Name")
                                                                    : "";
        SecretText encoded(accountStore_.valueExists("EP") ? accountStore_.readString("EP") : "");
        Account *user = accounts.addEncoded(login, encoded.get());
        // Throws rather than skips, since a list missing one account would otherwise pass as a
        // complete load.
        if (!user)
            throw std::bad_alloc();
        // Pairs each value name with the field it fills, so one loop reads all five. writeAccounts
        // must use the same names.
        struct Counter {
            const char *name;
            std::int32_t PlayerTotals::*field;
        };
        static constexpr Counter kCounters[] = {
            {"BadguysCaptured", &PlayerTotals::caught},
            {"Victories", &PlayerTotals::victories},
            {"Defeats", &PlayerTotals::defeats},
            {"Tribunals", &PlayerTotals::tribunals},
            {"Score", &PlayerTotals::score},
        };
        for (const Counter &counter : kCounters)
            if (accountStore_.valueExists(counter.name))
                user->totals.*counter.field = accountStore_.readInteger(counter.name);
        accountStore_.closeKey();
        // The starting point for mergedTotals: the next save adds only what is counted after this
        // reading.
        user->lastStored = user->totals;
    }
}

bool ChampionshipStore::saveAccounts(AccountList &accounts) { return save(&accounts, nullptr, nullptr); }

// With accounts, the whole list is merged and written, and the match, if there is one, goes into
// the same transaction. With only a match, the accounts are not touched. The result is false on
// any failure; boxOnFailure decides whether the player sees it here or the caller shows the box
// later.
bool ChampionshipStore::save(AccountList *accounts, MatchToKeep *keep, const Account *player,
                             bool boxOnFailure)
{
    if (loadFailed_) {
        if (boxOnFailure)
            showWriteError();
        else
            reportStoreRefusal(accountStore_.databaseFile(), "cannot be written", nullptr);
        return false;
    }
    try {
        if (accounts)
            mergeAndWrite(*accounts, keep, player);
        else if (keep) {
            // keepMatch could open its own transaction, but the match and its town's figures must
            // be stored together or not at all.
            AccountStoreTransaction alone(accountStore_, AccountStoreTransaction::Kind::Write);
            keepWithTry(*keep);
            alone.commit();
        }
        return true;
    } catch (const std::exception &error) {
        accountStore_.rollback();
        if (boxOnFailure)
            showWriteError(&error);
        else
            reportStoreRefusal(accountStore_.databaseFile(), "cannot be written", &error);
        return false;
    }
}

void ChampionshipStore::mergeAndWrite(AccountList &accounts, MatchToKeep *keep, const Account *player)
{
    // Reading, merging and writing share this one transaction. If another copy could save between
    // the reading and the writing, its counters would be overwritten with older ones.
    AccountStoreTransaction save(accountStore_, AccountStoreTransaction::Kind::Write);
    // What the store holds now, another copy's saves included.
    AccountList stored(accounts.hashCost);
    readAccounts(stored);
    // Runs parallel to stored: taken[j] tells whether stored.at(j) belongs to an account of this
    // copy.
    std::vector<bool> taken(std::size_t(stored.count()), false);
    std::vector<Account *> savedAs;
    // savedAs[i] is where accounts.at(i) ended up in stored. The pointers survive later additions,
    // because the list holds each account by unique_ptr and growing moves only those.
    savedAs.reserve(std::size_t(accounts.count()));
    for (int i = 0; i < accounts.count(); ++i) {
        const Account &mine = *accounts.at(i);
        Account *same = findUntaken(stored, taken, mine);
        if (same) {
            same->totals = mergedTotals(same->totals, mine);
        } else {
            // Registered here, or gone from the store: added after the others.
            same = stored.addEncoded(mine.login, mine.encodedPassword);
            if (!same)
                throw std::bad_alloc();
            same->totals = mine.totals;
            // Keeps taken as long as stored. findUntaken indexes it up to stored.count(), and the
            // last loop below would otherwise add this account a second time.
            taken.push_back(true);
        }
        savedAs.push_back(same);
    }
    writeAccounts(stored);
    // Must come before the match is kept, since keepMatch writes the flag into the row. If this
    // match made 500 points and the merged record is 700, it set no record in the shared store. An
    // equal score leaves the flag standing.
    if (keep && keep->match.setRecord) {
        // Another copy may have stored a better record since this one read it.
        for (int i = 0; i < accounts.count(); ++i)
            if (accounts.at(i) == player &&
                savedAs[std::size_t(i)]->totals.score > keep->match.match.score)
                keep->match.setRecord = false;
    }
    if (keep)
        keepWithTry(*keep);
    // The list in memory changes only after the commit. If anything above throws, totals and
    // lastStored stay as they were, and a later save adds the same difference again.
    save.commit();

    // This copy now knows what the store holds, the other copies' accounts too.
    for (int i = 0; i < accounts.count(); ++i) {
        accounts.at(i)->totals = savedAs[std::size_t(i)]->totals;
        // Both must move together. With an old lastStored, the next save would add the same
        // matches once more.
        accounts.at(i)->lastStored = accounts.at(i)->totals;
    }
    for (int j = 0; j < stored.count(); ++j) {
        if (taken[std::size_t(j)])
            continue;
        const Account &theirs = *stored.at(j);
        // If memory runs out here, the account is only missing from this list. It is already in
        // the store, and the next save reads it and tries again.
        if (Account *added = accounts.addEncoded(theirs.login, theirs.encodedPassword)) {
            added->totals = theirs.totals;
            added->lastStored = theirs.totals;
        }
    }
}

void ChampionshipStore::keepWithTry(MatchToKeep &keep)
{
    // Comes first, as it brings the store to the newest version, the one with the figures per
    // town. The caller holds the transaction, so the match and its try are committed together.
    accountStore_.keepMatch(keep.match, keep.replayText, keep.keepLast);
    if (!keep.match.level.empty())
        accountStore_.countLevelTry(keep.match.player, keep.match.level, keep.match.match);
}

void ChampionshipStore::writeAccounts(const AccountList &accounts)
{
    accountStore_.openKey(accountKeyPath, true);
    // The accounts are numbered anew from 0 without gaps. If User0 and User2 were read, they
    // become User0 and User1 with NPlayers 2; an old User2 key may stay, but readAccounts ignores
    // it because 2 is not below 2.
    accountStore_.writeInteger("NPlayers", accounts.count());
    accountStore_.closeKey();
    for (int i = 0; i < accounts.count(); ++i) {
        const Account &user = *accounts.at(i);
        accountStore_.openKey(subkeyPath(i), true);
        accountStore_.writeString("Name", user.login);
        accountStore_.writeString("EP", user.encodedPassword);
        accountStore_.writeInteger("BadguysCaptured", user.totals.caught);
        accountStore_.writeInteger("Victories", user.totals.victories);
        accountStore_.writeInteger("Defeats", user.totals.defeats);
        accountStore_.writeInteger("Tribunals", user.totals.tribunals);
        accountStore_.writeInteger("Score", user.totals.score);
        accountStore_.closeKey();
    }
}

void ChampionshipStore::applyMatchResult(const FinishedMatch &outcome, Account *player,
                                         AccountList &accounts)
{
    if (!player)
        return;
    // Read before countMatchResult raises the score, as the comparison below needs the old record.
    const std::int32_t recordBefore = player->totals.score;
    if (!countMatchResult(outcome, *player))
        return;
    const bool newRecord = player->totals.score > recordBefore;
    // Kept first, announced after: a game ended while a box is up has
    // already saved its result.
    const bool saved = save(&accounts, nullptr, nullptr, false);
    announceCounted(outcome, newRecord);
    if (!saved)
        showWriteBox();
}

bool ChampionshipStore::applyRecordedMatch(const FinishedMatch &outcome, Account *player,
                                           AccountList &accounts, MatchToKeep keep,
                                           const std::function<void()> &kept)
{
    if (!player)
        return false;
    const std::int32_t recordBefore = player->totals.score;
    // The refusal is tested first, so a refused match never reaches the player's totals. It is
    // still kept below, with its mismatch.
    const bool counted = !keep.match.refused && countMatchResult(outcome, *player);
    const bool newRecord = counted && player->totals.score > recordBefore;
    // Overrides whatever the caller put there. mergeAndWrite may still take the flag back if the
    // store holds a better score.
    keep.match.setRecord = newRecord;
    // Only a try names its town: a refused or uncounted match is never the
    // town's best either.
    if (keep.match.refused || !countsAsLevelTry(outcome))
        keep.match.level.clear();
    // An uncounted match changed no totals, so only the match itself is written.
    const bool saved = save(counted ? &accounts : nullptr, &keep, player, false);
    // Called before any box opens, so whatever waits for the stored match need not wait for the
    // player to close one.
    if (saved && kept)
        kept();
    if (counted)
        announceCounted(outcome, newRecord);
    if (!saved)
        showWriteBox();
    return saved;
}

// Changes the totals in memory only; saving is up to the caller. Only a victory adds caught and
// can raise the score: with a record of 300, a victory of 250 counts but leaves 300. False means
// nothing was changed.
bool ChampionshipStore::countMatchResult(const FinishedMatch &outcome, Account &player)
{
    if (!outcomeCounts(outcome))
        return false;
    switch (outcome.result) {
    case MatchResult::Victory:
        addCapped(player.totals.victories, 1);
        addCapped(player.totals.caught, outcome.caught);
        player.totals.score = std::max(player.totals.score, outcome.score);
        return true;
    case MatchResult::Defeat: addCapped(player.totals.defeats, 1); return true;
    case MatchResult::Tribunal: addCapped(player.totals.tribunals, 1); return true;
    default: return false;
    }
}

void ChampionshipStore::announceCounted(const FinishedMatch &outcome, bool newRecord)
{
    announceOutcome(toolkit_, outcome.result);
    if (newRecord)
        toolkit_.message(
            translated("ChampionshipStore",
                       "Вы поставили рекорд!\nОн будет внесён в таблицу\nлокального чемпионата."),
            translated("ChampionshipStore", "ПОЗДРАВЛЯЮ"), BoxIcon::Information);
}

std::optional<std::vector<StoredMatch>> ChampionshipStore::storedMatches(std::string_view player,
                                                                         int limit)
{
    try {
        // An empty list means no matches are kept; no list at all means the store could not be
        // read and the player has been told.
        return accountStore_.storedMatches(player, limit);
    } catch (const std::exception &error) {
        showReadError(&error);
        return std::nullopt;
    }
}

std::optional<Replay> ChampionshipStore::loadReplay(std::int64_t id)
{
    std::optional<std::string> text;
    try {
        text = accountStore_.matchReplayText(id);
    } catch (const std::exception &) {
    }
    // A missing match and a failed read both arrive here without text, so both end in the read
    // error box.
    return parsedReplay(text);
}

std::optional<Replay> ChampionshipStore::recordReplay(std::string_view player, std::int32_t score)
{
    std::optional<std::string> text;
    try {
        text = accountStore_.recordReplayText(player, score);
        // Unlike loadReplay, a missing replay is a normal answer here and returns without a box.
        // After an exception text is still empty, and parsedReplay reports that.
        if (!text)
            return std::nullopt; // none kept: nothing went wrong
    } catch (const std::exception &) {
    }
    return parsedReplay(text);
}

void ChampionshipStore::identifyLevelsWith(LevelIdentifier identify)
{
    identify_ = std::move(identify);
    if (!identify_) {
        // Without an identifier the store's reader is taken away too, so none set earlier goes on
        // being called.
        accountStore_.readKeptLevelsWith({});
        return;
    }
    accountStore_.readKeptLevelsWith(
        [identify = identify_](std::string_view replayText) -> std::optional<KeptMatchLevel> {
            const ReplayParse parsed = parseReplay(replayText);
            // A replay that cannot be parsed names no town. It gives nothing instead of an error,
            // so one bad text is told apart from a failure.
            if (parsed.error != ReplayParseError::None)
                return std::nullopt;
            std::optional<LevelIdentity> level = replayLevelIdentity(parsed.replay, identify);
            if (!level)
                return std::nullopt;
            // The developers' victory key (19) counts for nobody.
            const bool debugVictory =
                parsed.replay.match.result == MatchResult::Victory &&
                std::any_of(parsed.replay.keys.begin(), parsed.replay.keys.end(),
                            [](const ReplayKey &key) { return key.code == kDebugVictoryKeyCode; });
            return KeptMatchLevel{std::move(*level), !debugVictory};
        });
}

std::optional<LevelIdentity> ChampionshipStore::levelOf(const Replay &replay) const
{
    try {
        return replayLevelIdentity(replay, identify_);
    } catch (const std::exception &) {
        return std::nullopt; // no hash library: the match counts, its town is not known
    }
}

std::optional<std::vector<LevelProgressEntry>> ChampionshipStore::levelProgress(std::string_view player)
{
    // As in storedMatches, nothing is returned only after a failure that has been shown.
    try {
        return accountStore_.levelProgress(player);
    } catch (const std::exception &error) {
        showReadError(&error);
        return std::nullopt;
    }
}

std::optional<LevelTable> ChampionshipStore::levelTable(const LevelIdentity &level, int limit)
{
    try {
        return accountStore_.levelTable(level, limit);
    } catch (const std::exception &error) {
        showReadError(&error);
        return std::nullopt;
    }
}

std::optional<Replay> ChampionshipStore::levelBestReplay(std::string_view player,
                                                         const LevelIdentity &level)
{
    std::optional<std::string> text;
    try {
        text = accountStore_.levelBestReplayText(player, level);
        // Nothing kept returns quietly, as in recordReplay; only a failed read or a damaged text
        // brings up the box.
        if (!text)
            return std::nullopt; // none kept: nothing went wrong
    } catch (const std::exception &) {
    }
    return parsedReplay(text);
}

std::optional<Replay> ChampionshipStore::parsedReplay(const std::optional<std::string> &text)
{
    // Missing text, a parse error and an exception while parsing all fall through to the one box
    // at the end, so callers never report a bad replay themselves.
    if (text) {
        try {
            ReplayParse parsed = parseReplay(*text);
            if (parsed.error == ReplayParseError::None)
                return std::move(parsed.replay);
        } catch (const std::exception &) {
        }
    }
    showReadError();
    return std::nullopt;
}

} // namespace equilo

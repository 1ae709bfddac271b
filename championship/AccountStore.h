// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The account store: a small typed key/value tree kept in an SQLite database
// in the user's data folder. Keys are addressed by their full path
// ("Software\Zelvan\Equilo\User0"), values are text or 32-bit integers and
// keep their type, so reading a value as the wrong type fails. Operations
// work on the one open key, as the account code expects. Beside the keys it
// holds the machine's settings and the players' recorded matches with their
// replays (its formats: AccountStoreSchema.h). Every failure is raised as
// AccountStoreError.

#include "championship/LevelRecords.h"
#include "platform/SqliteDatabase.h"
#include "world/FinishedMatch.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace equilo {

class AccountStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A recorded match as the store keeps it beside the accounts: what the
// lists of matches show. Its replay's text is kept with it and read apart.
struct StoredMatch {
    std::int64_t id = 0; // the store's own key, given when the match is kept
    std::string player;  // the account's login, byte for byte
    std::string date;    // "YYYY-MM-DDTHH:MM:SSZ"
    FinishedMatch match; // the store keeps neither the elapsed time nor the flags that stop a count
    bool setRecord = false;
    bool refused = false; // its replay did not play out as claimed: kept for inspection only
    std::string mismatch; // what differed, when refused
    LevelIdentity level;  // the town it was played on; empty when not known

    friend bool operator==(const StoredMatch &, const StoredMatch &) = default;
};

// What the store's upgrade to the per-town figures learns of a match kept
// before: its town, and whether it counts in the figures.
struct KeptMatchLevel {
    LevelIdentity level;
    bool counts = false;
};
// Reads a kept replay's text; nothing when it names no town the game reads.
using KeptMatchLevelReader = std::function<std::optional<KeptMatchLevel>(std::string_view replayText)>;

class AccountStore {
public:
    // The store lives in databaseFile; nothing is created until the first
    // write. busyTimeoutMs is how long a write waits for another instance.
    explicit AccountStore(std::filesystem::path databaseFile, int busyTimeoutMs = 5000);
    ~AccountStore();
    AccountStore(const AccountStore &) = delete;
    AccountStore &operator=(const AccountStore &) = delete;

    // $XDG_DATA_HOME/equilo/championship.db, or ~/.local/share/equilo/...
    // when XDG_DATA_HOME is unset or not an absolute path.
    static std::filesystem::path defaultDatabaseFile();

    const std::filesystem::path &databaseFile() const { return db_.file(); }
    // True once the store was found in a place this user cannot write: it
    // is read, and every write raises.
    bool readOnly() const { return db_.readOnly(); }

    // False when the store or the key does not exist; raises when the store
    // exists but cannot be read.
    bool keyExists(std::string_view path);
    // Names of the direct subkeys of path ("User0" for "A\\User0"), in no
    // particular order; empty when the store or the key does not exist.
    std::vector<std::string> subkeyNames(std::string_view path);
    // Opens the key for writing, creating it and its missing parents.
    // Without create, a missing key leaves no key open and returns false.
    bool openKey(std::string_view path, bool create);
    // Opens the key for reading; false (no key open) when it does not exist.
    bool openKeyReadOnly(std::string_view path);
    void closeKey();
    bool hasOpenKey() const { return openKeyId_.has_value(); }

    bool valueExists(std::string_view name);
    // Raise when no key is open, the value is missing or has the other type.
    std::int32_t readInteger(std::string_view name);
    std::string readString(std::string_view name);
    // Raise when no key is open for writing or the store refuses the write.
    void writeInteger(std::string_view name, std::int32_t value);
    void writeString(std::string_view name, std::string_view value);

    // The machine's settings, apart from the keys: name to integer or text.
    using Setting = std::variant<std::int64_t, std::string>;
    using Settings = std::map<std::string, Setting, std::less<>>;
    // Every stored setting; empty when the store does not exist or was
    // written before settings were kept. Raises when the store exists but
    // cannot be read.
    Settings readSettings();
    // Writes the given settings at once (others stay), in a transaction of
    // its own, so none may be open. A store that holds only accounts gains
    // the settings table in the same transaction, its accounts kept. On a
    // failure it raises and the store stays exactly as it was.
    void writeSettings(const Settings &settings);

    // Keeps a match with its replay's text, in the write transaction that
    // is open (or in one of its own). Of the player's matches of the same
    // kind, checked or refused, the newest keepLast stay, and every checked
    // one that set a record; the older are deleted in the same transaction.
    // A store of an earlier version gains the table of matches here, its
    // accounts and settings kept. Returns the match's id.
    std::int64_t keepMatch(const StoredMatch &match, std::string_view replayText, int keepLast);
    // The player's kept matches, newest first, at most limit of them; empty
    // when the store does not exist or keeps no matches yet.
    std::vector<StoredMatch> storedMatches(std::string_view player, int limit);
    // The replay text of a kept match; nothing when none has that id.
    std::optional<std::string> matchReplayText(std::int64_t id);
    // The replay text of the newest checked match of the player that set a
    // record of that score; nothing when none is kept.
    std::optional<std::string> recordReplayText(std::string_view player, std::int32_t score);

    // The per-town figures (AccountStoreLevels.cpp). A store of an earlier
    // version gains them in the first write that keeps a match or counts a
    // try: the kept matches are then read with reader (when set) for their
    // town, and those that count are counted into the figures.
    void readKeptLevelsWith(KeptMatchLevelReader reader) { keptLevelReader_ = std::move(reader); }
    // One more try of player on level, in the write transaction that is open
    // (or one of its own): a victory raises his best score and shortens his
    // shortest win when it does.
    void countLevelTry(std::string_view player, std::string_view level, const FinishedMatch &match);
    // The player's figures on every town he played, in no particular order.
    std::vector<LevelProgressEntry> levelProgress(std::string_view player);
    // The town's table, best first, at most limit rows.
    LevelTable levelTable(std::string_view level, int limit);
    // The replay text of the player's best victory on the town (the higher
    // score, then the shorter); nothing when none is kept.
    std::optional<std::string> levelBestReplayText(std::string_view player, std::string_view level);

    // A write transaction: everything written until commit() lands at once,
    // or (rollback(), a failure, a killed process) not at all. Taking it
    // creates the store when absent and waits for other instances.
    void beginWrite();
    // A read snapshot, so that a save by another instance is seen whole or
    // not at all. Does nothing while the store does not exist.
    void beginRead();
    void commit();
    // Never raises; also closes the open key.
    void rollback() noexcept;
    bool inTransaction() const { return db_.inTransaction(); }

private:
    // False when there is no database file. A store that cannot be written
    // here is opened for reading only (readOnly()).
    bool openExisting() { return db_.openExisting(); }
    void openForWriting();
    void checkSchema(bool mayCreate);
    int schemaVersion();
    // Whether the store exists and keeps matches; raises when it cannot be read.
    bool holdsMatches();
    bool holdsLevelFigures();
    // In an open write transaction: the store brought to the newest version,
    // what it holds kept, its kept matches counted into the figures.
    void upgradeToNewest();
    void countKeptMatches();
    std::optional<std::int64_t> findKey(std::string_view path);
    std::int64_t requireOpenKey(bool forWriting) const;
    // The open key's value as stored: an integer or a text.
    std::variant<std::int64_t, std::string> readValue(std::string_view name);
    void exec(const char *sql) { db_.exec(sql); }
    [[noreturn]] void fail(const std::string &what) const { db_.fail(what); }

    SqliteDatabase db_;
    bool writable_ = false;
    std::optional<std::int64_t> openKeyId_;
    bool openKeyWritable_ = false;
    KeptMatchLevelReader keptLevelReader_;
};

// Rolls the transaction back unless commit() was reached.
class AccountStoreTransaction {
public:
    enum class Kind { Read, Write };
    AccountStoreTransaction(AccountStore &accountStore, Kind kind);
    ~AccountStoreTransaction();
    AccountStoreTransaction(const AccountStoreTransaction &) = delete;
    AccountStoreTransaction &operator=(const AccountStoreTransaction &) = delete;
    void commit();

private:
    AccountStore &accountStore_;
    bool done_ = false;
};

} // namespace equilo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The account store: a small typed key/value tree kept in an SQLite database
// in the user's data folder. Keys are addressed by their full path
// ("Software\Zelvan\Equilo\User0"), values are text or 32-bit integers and
// keep their type, so reading a value as the wrong type fails. Operations
// work on the one open key, as the account code expects. Every failure is
// raised as AccountStoreError.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace equilo {

class AccountStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

    const std::filesystem::path &databaseFile() const { return file_; }
    // True once the store was found in a place this user cannot write: it
    // is read, and every write raises.
    bool readOnly() const { return readOnly_; }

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
    bool inTransaction() const { return inTransaction_; }

private:
    // False when there is no database file. A store that cannot be written
    // here is opened for reading only (readOnly()).
    bool openExisting();
    void open(const std::string &name, int flags);
    void close() noexcept;
    void openForWriting();
    void checkSchema(bool mayCreate);
    int schemaVersion();
    // True for the formats whose account tables this build reads and writes.
    static bool holdsAccounts(int version);
    std::optional<std::int64_t> findKey(std::string_view path);
    std::int64_t requireOpenKey(bool forWriting) const;
    // The open key's value as stored: an integer or a text.
    std::variant<std::int64_t, std::string> readValue(std::string_view name);
    void exec(const char *sql);
    [[noreturn]] void fail(const std::string &what) const;

    std::filesystem::path file_;
    int busyTimeoutMs_;
    sqlite3 *db_ = nullptr;
    bool writable_ = false;
    bool readOnly_ = false;
    bool inTransaction_ = false;
    std::optional<std::int64_t> openKeyId_;
    bool openKeyWritable_ = false;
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

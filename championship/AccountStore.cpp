// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/AccountStore.h"

#include "championship/AccountStoreSchema.h"
#include "championship/AccountStoreStatement.h"
#include "platform/DataFolder.h"

#include <utility>

namespace equilo {

namespace {

namespace schema = accountschema;

// Keeps a tree of typed values in SQLite: openKey or openKeyReadOnly turns a path into a row id
// held in openKeyId_, and the value methods work on the rows under that id. Lookups of keys and
// settings go through openExisting and come back empty when there is no file, while openKey with
// create and beginWrite make the tables of an empty store. A commit that ends a transaction and
// each rollback close the key, so a caller opens it again in the next transaction.
constexpr int kLargestValueBytes = 256 << 20;

} // namespace

AccountStore::AccountStore(std::filesystem::path databaseFile, int busyTimeoutMs)
    : db_(std::move(databaseFile), "account store", busyTimeoutMs, raiseAs<AccountStoreError>)
{
    // No value this store keeps comes near this, a replay's text included:
    // a damaged file can make a read fail, never make it take gigabytes.
    db_.limitValueBytes(kLargestValueBytes);
    // False, as merely opening a file must not create tables in it. The callback holds this, which
    // stays valid because a store can be neither copied nor moved.
    db_.whenOpened([this] { checkSchema(false); });
}

AccountStore::~AccountStore() { rollback(); }

std::filesystem::path AccountStore::defaultDatabaseFile()
{
    return gameDataFolder() / "championship.db";
}

void AccountStore::openForWriting()
{
    db_.openForWriting();
    if (!writable_) {
        // Several instances of the game may share the file.
        exec("PRAGMA journal_mode = WAL");
        writable_ = true;
    }
}

// Asked of the file at each call, not remembered, because this store or another instance may
// upgrade it meanwhile.
int AccountStore::schemaVersion()
{
    AccountStoreStatement version(db_, "PRAGMA user_version");
    version.step();
    return sqlite3_column_int(version.get(), 0);
}

// The order of the tests decides: a version that holds accounts is accepted, a newer one raises,
// and what remains passes only if the file has no objects at all. So version 0 with one foreign
// table raises, and version 0 with none gets the tables when mayCreate is set.
void AccountStore::checkSchema(bool mayCreate)
{
    const int found = schemaVersion();
    if (schema::holdsAccounts(found))
        return;
    if (found > schema::kNewest)
        fail("the store was written by a newer version of the game");
    AccountStoreStatement objects(db_, "SELECT count(*) FROM sqlite_schema");
    objects.step();
    if (sqlite3_column_int(objects.get(), 0) != 0)
        fail("the file is not an account store");
    if (!mayCreate)
        return; // an empty file: no keys yet
    // SQLite does not nest BEGIN. beginWrite calls this inside its transaction, openKey may call
    // it outside one; only in the second case does this method begin, commit and undo.
    const bool ownTransaction = !db_.inTransaction();
    if (ownTransaction)
        exec("BEGIN IMMEDIATE");
    try {
        exec(schema::kCreateAccountTables);
        exec(schema::kCreateSettingTable);
        exec(schema::kSetWithSettings);
        if (ownTransaction)
            exec("COMMIT");
    } catch (...) {
        // Called directly and its result dropped, so that a failing ROLLBACK cannot replace the
        // error being raised. In a caller's transaction the undoing is left to the caller.
        if (ownTransaction)
            sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<std::int64_t> AccountStore::findKey(std::string_view path)
{
    if (!schema::holdsAccounts(schemaVersion()))
        return std::nullopt; // empty store, schema not made yet
    AccountStoreStatement find(db_, "SELECT id FROM registry_key WHERE path = ?1");
    find.bind(1, path);
    if (!find.step())
        return std::nullopt;
    return sqlite3_column_int64(find.get(), 0);
}

bool AccountStore::keyExists(std::string_view path)
{
    if (!openExisting())
        return false;
    return findKey(path).has_value();
}

// For path "A" the name starts at character 3: "A\User0" gives "User0". "A\B\C" gives "B\C",
// dropped for its backslash, and "AB\C" is dropped because its first two characters are not "A\".
std::vector<std::string> AccountStore::subkeyNames(std::string_view path)
{
    std::vector<std::string> names;
    if (!openExisting() || !findKey(path))
        return names;
    // Key paths compare without regard to ASCII case, as the lookups do.
    AccountStoreStatement list(db_, "SELECT substr(path, length(?1) + 2) FROM registry_key "
                                    "WHERE length(path) > length(?1) + 1 "
                                    "AND substr(path, 1, length(?1) + 1) = ?1 || '\\' COLLATE NOCASE "
                                    "AND instr(substr(path, length(?1) + 2), '\\') = 0");
    list.bind(1, path);
    while (list.step()) {
        names.push_back(list.text(0));
    }
    return names;
}

bool AccountStore::openKey(std::string_view path, bool create)
{
    // Closed first, so every return of false and every raise leaves no key open.
    closeKey();
    if (!create) {
        if (!openKeyReadOnly(path))
            return false;
        openKeyWritable_ = true;
        return true;
    }
    // Such a path would give the loop below an empty prefix or a name that ends in a backslash.
    if (path.empty() || path.front() == '\\' || path.back() == '\\')
        throw AccountStoreError("account store: bad key path");
    openForWriting();
    checkSchema(true);
    // The key and each missing parent ("A", "A\B", "A\B\C").
    AccountStoreStatement insert(
        db_, "INSERT INTO registry_key(path) VALUES (?1) ON CONFLICT(path) DO NOTHING");
    // For "A\B\C" end is 1, then 3, then npos, where substr takes the whole path and the loop
    // stops. A row that exists already is left as it is.
    for (std::size_t end = path.find('\\');; end = path.find('\\', end + 1)) {
        const std::string_view prefix = path.substr(0, end);
        insert.reset();
        insert.bind(1, prefix);
        insert.step();
        if (end == std::string_view::npos)
            break;
    }
    // Looked up rather than taken from the insert, which adds no row and so yields no id when the
    // key was there before.
    openKeyId_ = findKey(path);
    if (!openKeyId_)
        fail("key vanished while being created");
    openKeyWritable_ = true;
    return true;
}

bool AccountStore::openKeyReadOnly(std::string_view path)
{
    closeKey();
    if (!openExisting())
        return false;
    openKeyId_ = findKey(path);
    openKeyWritable_ = false;
    return openKeyId_.has_value();
}

void AccountStore::closeKey()
{
    openKeyId_.reset();
    openKeyWritable_ = false;
}

std::int64_t AccountStore::requireOpenKey(bool forWriting) const
{
    if (!openKeyId_)
        throw AccountStoreError("account store: no key is open");
    if (forWriting && !openKeyWritable_)
        throw AccountStoreError("account store: the key is open for reading only");
    return *openKeyId_;
}

bool AccountStore::valueExists(std::string_view name)
{
    if (!openKeyId_)
        return false;
    AccountStoreStatement find(db_, "SELECT 1 FROM registry_value WHERE key_id = ?1 AND name = ?2");
    find.bind(1, *openKeyId_).bind(2, name);
    return find.step();
}

std::variant<std::int64_t, std::string> AccountStore::readValue(std::string_view name)
{
    const std::int64_t key = requireOpenKey(false);
    AccountStoreStatement read(db_, "SELECT data FROM registry_value WHERE key_id = ?1 AND name = ?2");
    read.bind(1, key).bind(2, name);
    if (!read.step())
        throw AccountStoreError("account store: no value " + std::string(name));
    if (sqlite3_column_type(read.get(), 0) == SQLITE_INTEGER)
        return sqlite3_column_int64(read.get(), 0);
    return read.text(0);
}

std::int32_t AccountStore::readInteger(std::string_view name)
{
    const auto value = readValue(name);
    const auto *number = std::get_if<std::int64_t>(&value);
    if (!number)
        throw AccountStoreError("account store: value " + std::string(name) + " is not an integer");
    // The column can hold 64 bits: 2147483648 raises here, where the cast alone would give another
    // number.
    if (*number < INT32_MIN || *number > INT32_MAX)
        throw AccountStoreError("account store: value " + std::string(name) + " is out of range");
    return std::int32_t(*number);
}

std::string AccountStore::readString(std::string_view name)
{
    auto value = readValue(name);
    auto *text = std::get_if<std::string>(&value);
    if (!text)
        throw AccountStoreError("account store: value " + std::string(name) + " is not a text");
    return std::move(*text);
}

void AccountStore::writeInteger(std::string_view name, std::int32_t value)
{
    const std::int64_t key = requireOpenKey(true);
    // A second write under the same name replaces the data in its row, so a key holds at most one
    // value of each name.
    AccountStoreStatement write(db_,
                                "INSERT INTO registry_value(key_id, name, data) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT(key_id, name) DO UPDATE SET data = excluded.data");
    write.bind(1, key).bind(2, name).bind(3, std::int64_t(value));
    write.step();
}

void AccountStore::writeString(std::string_view name, std::string_view value)
{
    const std::int64_t key = requireOpenKey(true);
    AccountStoreStatement write(db_,
                                "INSERT INTO registry_value(key_id, name, data) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT(key_id, name) DO UPDATE SET data = excluded.data");
    write.bind(1, key).bind(2, name).bind(3, value);
    write.step();
}

AccountStore::Settings AccountStore::readSettings()
{
    Settings settings;
    if (!openExisting())
        return settings;
    checkSchema(false); // again: a store refused once stays refused
    if (!schema::holdsSettings(schemaVersion()))
        return settings; // no settings table yet
    AccountStoreStatement read(db_, "SELECT name, data FROM setting");
    while (read.step()) {
        if (sqlite3_column_type(read.get(), 1) == SQLITE_INTEGER)
            settings.emplace(read.text(0), read.integer(1));
        else
            settings.emplace(read.text(0), read.text(1));
    }
    return settings;
}

void AccountStore::writeSettings(const Settings &settings)
{
    // Outside the try: when the caller already has a transaction open this raises, and the
    // rollback below would undo the caller's work.
    beginWrite();
    try {
        // Tested inside the write transaction, so no other instance can add the table between the
        // test and the CREATE.
        if (schemaVersion() == schema::kAccountsOnly) {
            // The accounts stay as they are; only the settings table is new.
            exec(schema::kCreateSettingTable);
            exec(schema::kSetWithSettings);
        }
        AccountStoreStatement write(db_, "INSERT INTO setting(name, data) VALUES (?1, ?2) "
                                         "ON CONFLICT(name) DO UPDATE SET data = excluded.data");
        for (const auto &[name, value] : settings) {
            write.reset();
            write.bind(1, name);
            if (const auto *number = std::get_if<std::int64_t>(&value))
                write.bind(2, *number);
            else
                write.bind(2, std::string_view(std::get<std::string>(value)));
            write.step();
        }
        commit();
    } catch (...) {
        rollback();
        throw;
    }
}

void AccountStore::beginWrite()
{
    if (db_.inTransaction())
        throw AccountStoreError("account store: a transaction is already open");
    // Before the transaction begins, because SQLite cannot switch to WAL inside one.
    openForWriting();
    db_.beginWrite();
    try {
        checkSchema(true);
    } catch (...) {
        rollback();
        throw;
    }
}

void AccountStore::beginRead() { db_.beginRead(); }

void AccountStore::commit()
{
    if (!db_.inTransaction())
        return;
    db_.commit();
    closeKey();
}

void AccountStore::rollback() noexcept
{
    // The id may belong to a key created in this very transaction, whose row the rollback removes.
    closeKey();
    db_.rollback();
}

AccountStoreTransaction::AccountStoreTransaction(AccountStore &accountStore, Kind kind)
    : accountStore_(accountStore)
{
    // If either call raises, the object was never built and its destructor does not run, so an
    // outer transaction that made beginWrite raise is left alone.
    if (kind == Kind::Write)
        accountStore_.beginWrite();
    else
        accountStore_.beginRead();
}

AccountStoreTransaction::~AccountStoreTransaction()
{
    if (!done_)
        accountStore_.rollback();
}

void AccountStoreTransaction::commit()
{
    accountStore_.commit();
    // Last, so that a commit that raises leaves done_ false and the destructor rolls back.
    done_ = true;
}

} // namespace equilo

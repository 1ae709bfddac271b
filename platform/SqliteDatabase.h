// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One SQLite file of a store, opened when first needed: an existing file is
// opened for writing, or for reading only when this user cannot write it
// or its folder; a missing one is created, readable by the user alone,
// only when it is first written. Links are never followed. Every failure
// is raised as the store's own error (SqliteError unless it names one), its
// message led by the store's name.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

struct sqlite3;

namespace equilo {

class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raise for SqliteDatabase: throws Error(message).
template <class Error>
[[noreturn]] void raiseAs(const std::string &message)
{
    throw Error(message);
}

class SqliteDatabase {
public:
    // Raises the store's error with message; must not return.
    using Raise = void (*)(const std::string &message);

    // Opens nothing yet. name leads every message ("account store");
    // busyTimeoutMs is how long a statement waits for another instance.
    SqliteDatabase(std::filesystem::path file, std::string name, int busyTimeoutMs,
                   Raise raiseError = raiseAs<SqliteError>);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    const std::filesystem::path &file() const { return file_; }
    const std::string &name() const { return name_; }
    sqlite3 *handle() const { return db_; }
    bool isOpen() const { return db_ != nullptr; }
    // True once the file was found where this user cannot write: it is read,
    // and openForWriting() raises.
    bool readOnly() const { return readOnly_; }

    // A text or blob longer than this makes a read or write fail (0: SQLite's
    // own limit), so that a damaged file cannot make a read take gigabytes.
    void limitValueBytes(int bytes) { largestValueBytes_ = bytes; }
    // Called after each opening of the file (the store checks its format
    // there); what it raises fails the opening.
    void whenOpened(std::function<void()> check) { whenOpened_ = std::move(check); }

    // False when there is no file. A file this user cannot write here is
    // opened for reading only.
    bool openExisting();
    // Creates the file and its folders when missing (folders 0700, the file
    // 0600), then opens it. Raises when it can only be read here.
    void openForWriting();
    void close() noexcept;

    void exec(const char *sql);
    // Raises "name: what: SQLite's message".
    [[noreturn]] void fail(const std::string &what) const;
    // Raises "name: message" as the store's error.
    [[noreturn]] void raise(const std::string &message) const;

    // A write transaction takes the write lock at once (creating the file
    // when missing); a read transaction is a snapshot, and does nothing
    // while the file does not exist.
    void beginWrite();
    void beginRead();
    void commit();
    // Never raises.
    void rollback() noexcept;
    bool inTransaction() const { return inTransaction_; }

private:
    void open(const std::string &name, int flags);

    std::filesystem::path file_;
    std::string name_;
    int busyTimeoutMs_;
    Raise raise_;
    int largestValueBytes_ = 0;
    std::function<void()> whenOpened_;
    sqlite3 *db_ = nullptr;
    bool readOnly_ = false;
    bool inTransaction_ = false;
};

// Rolls the transaction back unless commit() was reached.
class SqliteTransaction {
public:
    enum class Kind { Read, Write };
    SqliteTransaction(SqliteDatabase &database, Kind kind);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;
    void commit();

private:
    SqliteDatabase &database_;
    bool done_ = false;
};

} // namespace equilo

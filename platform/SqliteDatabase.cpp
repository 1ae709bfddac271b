// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SqliteDatabase.h"

#include "platform/DataFolder.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace equilo {

namespace {

// The file as an SQLite URI with the given query: every byte but the
// unreserved ones and '/' percent-encoded, so no name can add a parameter.
std::string fileUri(const std::filesystem::path &file, const char *query)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // Reading each byte as unsigned keeps c >> 4 within 0 to 15 for non-ASCII names; a negative
    // char would index before kHex. The file "/a b?.db" with "mode=ro" becomes
    // "file:/a%20b%3F.db?mode=ro": '?' is 0x3F, giving digits 3 and F.
    for (const unsigned char c : file.string()) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~' || c == '/') {
            uri += char(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}

} // namespace

SqliteDatabase::SqliteDatabase(std::filesystem::path file, std::string name, int busyTimeoutMs,
                               Raise raiseError)
    : file_(std::move(file)), name_(std::move(name)), busyTimeoutMs_(busyTimeoutMs), raise_(raiseError)
{
}

SqliteDatabase::~SqliteDatabase()
{
    // An open transaction is ended while the connection still exists; rollback() does nothing once
    // db_ is null.
    rollback();
    close();
}

void SqliteDatabase::raise(const std::string &message) const
{
    const std::string full = name_ + ": " + message;
    raise_(full);
    throw SqliteError(full); // a Raise that returned
}

void SqliteDatabase::fail(const std::string &what) const
{
    std::string message = what;
    if (db_)
        message += std::string(": ") + sqlite3_errmsg(db_);
    raise(message);
}

void SqliteDatabase::exec(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before the free, because raise() leaves by exception and SQLite owns the buffer.
        const std::string message = error ? error : "failed";
        sqlite3_free(error);
        raise(message);
    }
}

void SqliteDatabase::open(const std::string &name, int flags)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; its message has to be copied
        // before the handle is closed.
        const std::string message = "cannot open " + file_.string() + ": " +
                                    (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        raise(message);
    }
    db_ = db;
    sqlite3_extended_result_codes(db_, 1);
    if (largestValueBytes_ > 0)
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, largestValueBytes_);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    // db_ is already set, so the check can run statements through handle(), with the limits above
    // in force. If it throws, db_ stays set and the caller has to close it.
    if (whenOpened_)
        whenOpened_();
}

void SqliteDatabase::close() noexcept
{
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteDatabase::openExisting()
{
    if (db_)
        return true;
    std::error_code ignored;
    if (!std::filesystem::exists(file_, ignored))
        return false;
    try {
        open(file_.string(), SQLITE_OPEN_READWRITE);
        return true;
    } catch (...) {
        close();
        // A file in a folder this user cannot write: reading a WAL file
        // needs its -shm file, which cannot be made here. It is read
        // without it, and every write is refused.
        const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
        if (::access(folder.c_str(), W_OK) == 0 && ::access(file_.c_str(), W_OK) == 0)
            throw;
    }
    // Set before reopening, so a whenOpened_ check already sees readOnly().
    readOnly_ = true;
    const int uriReadOnly = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    try {
        open(fileUri(file_, "mode=ro"), uriReadOnly);
    } catch (...) {
        close();
        // Nothing can change a file in a folder nobody here may write.
        open(fileUri(file_, "immutable=1"), uriReadOnly);
    }
    return true;
}

void SqliteDatabase::openForWriting()
{
    // Tested before db_, since a read-only connection is open too and would otherwise pass for a
    // writable one.
    if (readOnly_)
        raise(file_.string() + " can only be read here");
    if (db_)
        return;
    std::filesystem::path failed;
    if (const std::error_code error = makePrivateFolders(file_.parent_path(), failed))
        raise("cannot create folder " + failed.string() + ": " + error.message());
    // Created here rather than by SQLite so that the mode is 0600 from the start. Without O_EXCL
    // an existing file is kept as it is, and SQLite takes an empty file as a new database.
    const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        raise("cannot create " + file_.string() + ": " + std::strerror(errno));
    ::close(fd);
    openExisting();
}

void SqliteDatabase::beginWrite()
{
    if (inTransaction_)
        raise("a transaction is already open");
    openForWriting();
    // Taking the write lock now puts the wait for another instance here, before any work is done.
    exec("BEGIN IMMEDIATE");
    inTransaction_ = true;
}

void SqliteDatabase::beginRead()
{
    if (inTransaction_)
        raise("a transaction is already open");
    // With no file inTransaction_ stays false, so a later commit() or rollback() does nothing;
    // handle() is null then.
    if (!openExisting())
        return;
    exec("BEGIN");
    inTransaction_ = true;
}

void SqliteDatabase::commit()
{
    if (!inTransaction_)
        return;
    // If COMMIT fails, exec() throws with inTransaction_ still true, so rollback() can still end
    // the transaction.
    exec("COMMIT");
    inTransaction_ = false;
}

void SqliteDatabase::rollback() noexcept
{
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    // SQLite rolls back by itself after some errors, such as a full disk; autocommit is then on
    // again and there is nothing left to undo.
    if (db_ && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

SqliteTransaction::SqliteTransaction(SqliteDatabase &database, Kind kind) : database_(database)
{
    // If beginning throws, the destructor never runs, so a nested attempt leaves the outer
    // transaction untouched.
    if (kind == Kind::Write)
        database_.beginWrite();
    else
        database_.beginRead();
}

SqliteTransaction::~SqliteTransaction()
{
    if (!done_)
        database_.rollback();
}

void SqliteTransaction::commit()
{
    database_.commit();
    // Reached only when the commit succeeded; otherwise the destructor rolls back.
    done_ = true;
}

} // namespace equilo

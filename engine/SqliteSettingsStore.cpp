/*
 * Keeps settings as rows of key, kind and value in one SQLite table. Open configures and checks
 * the file, creates the table and prepares four statements, which later calls reuse until the
 * destructor finalizes them. A call binds its arguments, steps its statement and resets it through
 * StatementScope. Reads fall back to the caller's default on a missing key, another kind or a
 * failure, while writes return an error. The statements carry state, so one call must be done with
 * a statement before another uses it.
 */
#include "engine/SqliteSettingsStore.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Engine {

namespace {

// These numbers are stored in the kind column, so existing files depend on them; 0 stays free
// because Find takes it as any kind.
enum Kind { KindInt = 1, KindFloat = 2, KindString = 3 };

// An extended code keeps its primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsCorruption(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Resets a statement when the call that used it ends, so no read stays open between calls.
struct StatementScope {
    sqlite3_stmt* statement;
    ~StatementScope() {
        sqlite3_reset(statement);
        // A reset leaves bindings in place; clearing them keeps an old key or value out of the
        // next call.
        sqlite3_clear_bindings(statement);
    }
};

// SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call. An empty
// view may hold a null pointer, which would bind NULL instead of an empty string.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A view may have no terminator; the length keeps embedded and trailing bytes exact.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(),
                               static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Runs one statement and returns the first column of each row.
Result<std::vector<std::string>> Query(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return Error{sqlite3_errmsg(db), sqlite3_extended_errcode(db)};
    }
    std::vector<std::string> rows;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    // Taken before finalizing, as later calls on the connection may replace the message.
    Error error{sqlite3_errmsg(db), sqlite3_extended_errcode(db)};
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        return error;
    return rows;
}

} // namespace

Result<std::unique_ptr<SqliteSettingsStore>> SqliteSettingsStore::Open(const std::filesystem::path& path) {
    // Owned at once, so an early return below runs the destructor, which closes the connection.
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
    store->_path = path;
    const std::string where = "settings store " + path.string() + ": ";

    int rc = sqlite3_open_v2(path.c_str(), &store->_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = store->_db ? sqlite3_errmsg(store->_db) : sqlite3_errstr(rc);
        return Error{where + "cannot open: " + message, ErrorOpen};
    }
    sqlite3_extended_result_codes(store->_db, 1);
    sqlite3_busy_timeout(store->_db, 2000);

    // The first statements are the first reads of the file, so this is where a file that is not a
    // database shows.
    auto fail = [&](std::string_view step, const Error& error) -> Error {
        if (IsCorruption(error.Code))
            return Error{where + "the file is corrupt or not a settings database (" + error.Message + ")",
                         ErrorCorrupt};
        return Error{where + std::string(step) + ": " + error.Message, ErrorOpen};
    };
    auto mode = Query(store->_db, "PRAGMA journal_mode=WAL");
    if (!mode)
        return fail("cannot set the journal mode", mode.error());
    if (mode->empty() || mode->front() != "wal")
        return Error{where + "write-ahead logging is not available", ErrorOpen};
    // In write-ahead mode, FULL syncs the log at each commit, so a finished write does not wait
    // for a checkpoint to be durable.
    if (auto sync = Query(store->_db, "PRAGMA synchronous=FULL"); !sync)
        return fail("cannot set full sync", sync.error());

    auto check = Query(store->_db, "PRAGMA quick_check");
    if (!check)
        return fail("cannot check the file", check.error());
    // A sound database answers with the single row "ok"; otherwise the rows describe problems, and
    // the first goes into the message.
    if (check->size() != 1 || check->front() != "ok")
        return Error{where + "the file is corrupt (" + (check->empty() ? "no answer" : check->front()) + ")",
                     ErrorCorrupt};

    // The value column has no declared type, so SQLite keeps integers, reals and text as bound.
    // The getters' type checks rely on this: in a NUMERIC column 1.0 would become an integer and
    // GetFloat would give the default.
    if (auto created = Query(store->_db, "CREATE TABLE IF NOT EXISTS settings("
                                         "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
        !created)
        return fail("cannot create the settings table", created.error());
    // An existing settings table is left as it is above, so one without the expected columns shows
    // here, when the statements fail to compile.
    if (auto prepared = store->Prepare(); !prepared)
        return Error{where + "not a settings database (" + prepared.error().Message + ")", ErrorCorrupt};
    return store;
}

Result<void> SqliteSettingsStore::Prepare() {
    struct Entry {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Entry entries[] = {
        {&_select, "SELECT kind, value FROM settings WHERE key = ?1"},
        {&_upsert, "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&_delete, "DELETE FROM settings WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM settings"},
    };
    for (const Entry& entry : entries)
        if (sqlite3_prepare_v3(_db, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement, nullptr) !=
            SQLITE_OK)
            return Result<void>::Fail(sqlite3_errmsg(_db), sqlite3_extended_errcode(_db));
    return Ok();
}

SqliteSettingsStore::~SqliteSettingsStore() {
    // Statements go first, because sqlite3_close refuses while one is unfinalized; finalizing null
    // does nothing.
    for (sqlite3_stmt* statement : {_select, _upsert, _delete, _deleteAll})
        sqlite3_finalize(statement);
    // Closing the last connection folds the log back into the file.
    sqlite3_close(_db);
}

void SqliteSettingsStore::LogReadFailure(std::string_view key) const {
    Log::Warning("Settings store: reading '" + std::string(key) + "' failed: " + sqlite3_errmsg(_db));
}

// Leaves _select on the found row so that the caller can read column 1, which is why the caller
// holds the StatementScope. Kind 0 matches any row. A failure is logged and reads as not found.
bool SqliteSettingsStore::Find(std::string_view key, int kind) const {
    if (BindText(_select, 1, key) != SQLITE_OK) {
        LogReadFailure(key);
        return false;
    }
    int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW)
        return kind == 0 || sqlite3_column_int(_select, 0) == kind;
    if (rc != SQLITE_DONE)
        LogReadFailure(key);
    return false;
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
    StatementScope scope{_select};
    return Find(key, 0);
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) const {
    StatementScope scope{_select};
    // The column type is checked besides the kind, because SQLite would convert silently, for
    // instance text "abc" to 0.
    if (!Find(key, KindInt) || sqlite3_column_type(_select, 1) != SQLITE_INTEGER)
        return defaultValue;
    sqlite3_int64 value = sqlite3_column_int64(_select, 1);
    // SQLite integers have 64 bits; 3000000000 gives the default rather than a truncated number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(value);
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    StatementScope scope{_select};
    if (!Find(key, KindFloat) || sqlite3_column_type(_select, 1) != SQLITE_FLOAT)
        return defaultValue;
    // SetFloat widened the value to a double, which holds any float exactly, so narrowing restores
    // it.
    return static_cast<float>(sqlite3_column_double(_select, 1));
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    StatementScope scope{_select};
    if (!Find(key, KindString) || sqlite3_column_type(_select, 1) != SQLITE_TEXT)
        return std::string(defaultValue);
    const unsigned char* text = sqlite3_column_text(_select, 1);
    int bytes = sqlite3_column_bytes(_select, 1);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
                : std::string();
}

// Runs a statement that yields no rows; SQLITE_DONE means the change is committed, as no
// transaction is opened around it. When bound is false the step is skipped, so a half-bound
// statement does not run.
Result<void> SqliteSettingsStore::Finish(sqlite3_stmt* statement, bool bound, std::string_view what) {
    if (bound && sqlite3_step(statement) == SQLITE_DONE)
        return Ok();
    return Result<void>::Fail("settings store: " + std::string(what) + " failed: " + sqlite3_errmsg(_db),
                              ErrorWrite);
}

Result<void> SqliteSettingsStore::SetInt(std::string_view key, int value) {
    StatementScope scope{_upsert};
    bool bound = BindText(_upsert, 1, key) == SQLITE_OK &&
                 sqlite3_bind_int(_upsert, 2, KindInt) == SQLITE_OK &&
                 sqlite3_bind_int64(_upsert, 3, value) == SQLITE_OK;
    return Finish(_upsert, bound, "storing '" + std::string(key) + "'");
}

Result<void> SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    // SQLite keeps NaN as NULL, which would read back as the default.
    if (std::isnan(value))
        return Result<void>::Fail("settings store: refusing to store NaN under '" + std::string(key) + "'",
                                  ErrorWrite);
    StatementScope scope{_upsert};
    bool bound = BindText(_upsert, 1, key) == SQLITE_OK &&
                 sqlite3_bind_int(_upsert, 2, KindFloat) == SQLITE_OK &&
                 sqlite3_bind_double(_upsert, 3, static_cast<double>(value)) == SQLITE_OK;
    return Finish(_upsert, bound, "storing '" + std::string(key) + "'");
}

Result<void> SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    StatementScope scope{_upsert};
    bool bound = BindText(_upsert, 1, key) == SQLITE_OK &&
                 sqlite3_bind_int(_upsert, 2, KindString) == SQLITE_OK &&
                 BindText(_upsert, 3, value) == SQLITE_OK;
    return Finish(_upsert, bound, "storing '" + std::string(key) + "'");
}

Result<void> SqliteSettingsStore::DeleteKey(std::string_view key) {
    StatementScope scope{_delete};
    // Deleting a missing key succeeds too: the statement matches no row and still ends with
    // SQLITE_DONE.
    return Finish(_delete, BindText(_delete, 1, key) == SQLITE_OK, "deleting '" + std::string(key) + "'");
}

Result<void> SqliteSettingsStore::DeleteAll() {
    StatementScope scope{_deleteAll};
    return Finish(_deleteAll, true, "deleting every key");
}

Result<void> SqliteSettingsStore::Save() {
    // A passive checkpoint copies what it can from the log into the main file without waiting for
    // other connections. A partial copy still counts as success, since the changes are already in
    // the log.
    if (auto done = Query(_db, "PRAGMA wal_checkpoint(PASSIVE)"); !done)
        return Result<void>::Fail("settings store: save failed: " + done.error().Message, ErrorWrite);
    return Ok();
}

} // namespace Engine

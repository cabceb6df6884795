/*
 * Keeps the backend's accounts, sessions, items, balances, statistics and player data in one
 * SQLite file, with small in-memory copies of some rows in front of it. Open closes up the file's
 * permissions, sets the connection up and brings the tables up to date. Queries then run through
 * Statement, which borrows from the statement cache. Reads fill the memory copies while no write
 * transaction is open, and writes drop the copy they touch before changing the file. Committing
 * and reaching the disk are two steps: CommitUnsynced returns a number, and SyncTo waits until the
 * log is synced that far.
 */
#include "peers/backend/Storage.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace NimbrelBackend {

namespace {

using Bound = std::variant<std::nullptr_t, int64_t, std::string>;

// One use of a prepared statement with bound parameters. The statement comes from the storage's
// cache, so its SQL is parsed once per connection; the use resets it and drops its bindings when
// it goes out of scope, so nothing of one query's parameters or rows reaches the next.
class Statement {
public:
    // Parameters are bound in list order starting at 1, so the first one is ?1 in the SQL. SQL
    // that does not prepare and a bind that fails both throw StorageError.
    Statement(StatementCache& cache, std::string_view sql, std::initializer_list<Bound> params)
        : _db(cache.Db), _lease(cache.Lease(sql)) {
        _stmt = _lease.Stmt;
        if (!_stmt)
            Fail();
        int index = 1;
        for (const Bound& param : params) {
            int rc = SQLITE_OK;
            if (std::holds_alternative<int64_t>(param))
                rc = sqlite3_bind_int64(_stmt, index, std::get<int64_t>(param));
            else if (std::holds_alternative<std::string>(param)) {
                const std::string& text = std::get<std::string>(param);
                // SQLITE_TRANSIENT makes SQLite copy the text. The parameter list is gone once the
                // constructor's full expression ends, while the statement may be stepped long
                // after.
                rc = sqlite3_bind_text64(_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
            } else
                rc = sqlite3_bind_null(_stmt, index);
            if (rc != SQLITE_OK)
                Fail();
            ++index;
        }
    }
    ~Statement() { cache().Return(_lease); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True while a row is there; throws on failure. A unique-constraint failure returns false
    // and sets `constraint` when the caller asked for it.
    bool Step(bool* constraint = nullptr) {
        int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        // Open turns on extended result codes, so the mask is needed to get back to the primary
        // one: a unique failure is 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT. Other kinds of
        // constraint failure share that low byte and land here too.
        if (constraint && (rc & 0xff) == SQLITE_CONSTRAINT) {
            *constraint = true;
            return false;
        }
        Fail();
        return false;
    }
    void Run() {
        // Rows are passed over, which suits statements run for their effect. No constraint pointer
        // is given, so a constraint failure throws.
        while (Step()) {
        }
    }
    std::string Text(int column) const {
        // The text is fetched before its length, because fetching may convert the value and the
        // byte count must be that of the converted text. Using the count keeps text with zero
        // bytes in it whole. A NULL column reads as "", so callers that must tell the two apart
        // ask IsNull.
        const unsigned char* text = sqlite3_column_text(_stmt, column);
        return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(_stmt, column))
                    : "";
    }
    bool IsNull(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }
    int64_t Int(int column) const { return sqlite3_column_int64(_stmt, column); }

private:
    // The message is the connection's latest, so this has to be called before another SQLite call
    // replaces it.
    [[noreturn]] void Fail() { throw StorageError(std::string("storage: ") + sqlite3_errmsg(_db)); }
    StatementCache& cache() const { return *_lease.Cache; }

    sqlite3* _db = nullptr;
    StatementCache::Leased _lease;
    sqlite3_stmt* _stmt = nullptr;
};

// Run at every opening, hence IF NOT EXISTS throughout. Display names are unique without regard to
// ASCII case, so "Ann" and "ann" collide, while accounts with no name are left out of that index.
// The seq columns record the order of creation, which sorts items and settles ties on
// leaderboards.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  player_id TEXT PRIMARY KEY NOT NULL,
  device_hash TEXT NOT NULL UNIQUE,
  display_name TEXT,
  created TEXT NOT NULL,
  last_login TEXT,
  seq INTEGER NOT NULL,
  name_skeleton TEXT);
CREATE UNIQUE INDEX IF NOT EXISTS accounts_display_name ON accounts(display_name COLLATE NOCASE)
  WHERE display_name IS NOT NULL;
CREATE TABLE IF NOT EXISTS sessions(
  ticket_hash TEXT PRIMARY KEY NOT NULL,
  player_id TEXT NOT NULL REFERENCES accounts(player_id),
  created TEXT NOT NULL,
  expires INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS items(
  instance_id TEXT PRIMARY KEY NOT NULL,
  player_id TEXT NOT NULL REFERENCES accounts(player_id),
  item_id TEXT NOT NULL,
  item_class TEXT NOT NULL,
  catalog_version TEXT NOT NULL,
  display_name TEXT NOT NULL,
  remaining_uses INTEGER,
  custom_data TEXT NOT NULL,
  purchase_date TEXT NOT NULL,
  unit_currency TEXT NOT NULL,
  unit_price INTEGER NOT NULL,
  seq INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS items_player ON items(player_id, seq);
CREATE TABLE IF NOT EXISTS balances(
  player_id TEXT NOT NULL, code TEXT NOT NULL, balance INTEGER NOT NULL, PRIMARY KEY(player_id, code));
CREATE TABLE IF NOT EXISTS statistics(
  player_id TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL, PRIMARY KEY(player_id, name));
CREATE INDEX IF NOT EXISTS statistics_rank ON statistics(name, value);
CREATE TABLE IF NOT EXISTS player_data(
  player_id TEXT NOT NULL, internal INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
  updated TEXT NOT NULL, PRIMARY KEY(player_id, internal, key));
)sql";

// The column numbers follow the order of kItemColumns, and InsertItem binds its values in that
// order as well, so a change to one has to be made in all three. A NULL count of uses stays an
// empty optional, distinct from 0.
ItemRow ReadItem(const Statement& s) {
    ItemRow row;
    row.InstanceId = s.Text(0);
    row.PlayerId = s.Text(1);
    row.ItemId = s.Text(2);
    row.ItemClass = s.Text(3);
    row.CatalogVersion = s.Text(4);
    row.DisplayName = s.Text(5);
    if (!s.IsNull(6))
        row.RemainingUses = static_cast<int>(s.Int(6));
    row.CustomData = s.Text(7);
    row.PurchaseDate = s.Text(8);
    row.UnitCurrency = s.Text(9);
    row.UnitPrice = static_cast<int>(s.Int(10));
    return row;
}

// The player id's length first: no id and key can run into another's.
std::string DataKey(const std::string& playerId, bool internal, const std::string& key) {
    // Player "ab" with key "c" gives "2rabc", and player "a" with key "bc" gives "1rabc"; without
    // the length both would be "rabc". The letter ends the digits and keeps internal data apart
    // from the rest.
    std::string kept = std::to_string(playerId.size());
    kept += internal ? 'i' : 'r';
    kept += playerId;
    kept += key;
    return kept;
}

// seq is left out because readers only sort by it and InsertItem works it out inside the INSERT.
constexpr const char* kItemColumns =
    "instance_id, player_id, item_id, item_class, catalog_version, display_name, "
    "remaining_uses, custom_data, purchase_date, unit_currency, unit_price";

} // namespace

namespace {

// The file holds every player's data and the hashed tickets: only the owner may reach it. SQLite
// gives its -wal and -shm files the main file's mode; ones left by an older run are closed up too.
std::optional<std::string> MakeOwnerOnly(const std::filesystem::path& path) {
    // A bare file name has no parent, so the folder to close up is then the current one.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (::chmod(folder.c_str(), 0700) != 0)
        return "cannot make the data folder owner-only: " + std::string(std::strerror(errno));
    // The file is made here, before SQLite opens it, so that it starts out owner-only. O_NOFOLLOW
    // refuses a symbolic link in its place.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return "cannot open: " + std::string(std::strerror(errno));
    // The mode given to open counts only for a file it creates; this covers one that was already
    // there.
    const bool closed = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!closed)
        return "cannot make the file owner-only: " + std::string(std::strerror(errno));
    // These files exist only at times, so a missing one is no failure.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string side = path.string() + suffix;
        if (::chmod(side.c_str(), 0600) != 0 && errno != ENOENT)
            return "cannot make " + side + " owner-only: " + std::strerror(errno);
    }
    return std::nullopt;
}

} // namespace

Engine::Result<std::unique_ptr<Storage>> Storage::Open(const std::filesystem::path& path) {
    std::unique_ptr<Storage> storage(new Storage());
    const std::string where = "backend storage " + path.string() + ": ";
    if (auto refused = MakeOwnerOnly(path))
        return Engine::Error{where + *refused};
    int rc =
        sqlite3_open_v2(path.c_str(), &storage->_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually gives a handle even when opening fails, and the detailed message is read from
    // it; with none, the code's general text has to do. Returning destroys the storage, whose
    // destructor closes the handle.
    if (rc != SQLITE_OK)
        return Engine::Error{
            where + "cannot open: " + (storage->_db ? sqlite3_errmsg(storage->_db) : sqlite3_errstr(rc))};
    sqlite3_extended_result_codes(storage->_db, 1);
    // The cache takes the handle when it is built, so it has to come after the open and before the
    // first Statement.
    storage->_statements = std::make_unique<StatementCache>(storage->_db);
    // A lock held by another connection is waited for up to five seconds before a statement fails
    // as busy.
    sqlite3_busy_timeout(storage->_db, 5000);
    try {
        Statement mode(*storage->_statements, "PRAGMA journal_mode=WAL", {});
        if (!mode.Step() || mode.Text(0) != "wal")
            return Engine::Error{where + "write-ahead logging is not available"};
        // The log is synced by SyncTo, outside the service's lock, instead of inside each COMMIT.
        storage->Exec("PRAGMA synchronous=NORMAL");
        // SQLite leaves foreign keys unenforced unless each connection turns them on; without this
        // the REFERENCES clauses in the schema would check nothing.
        storage->Exec("PRAGMA foreign_keys=ON");
        // Checked before the schema statements and column additions write to the file.
        if (std::string check = storage->IntegrityCheck(); check != "ok")
            return Engine::Error{where + "the file is damaged (" + check + ")"};
        storage->Exec(kSchema);
        // Files made before tickets expired: their old tickets count as expired (0).
        Statement column(*storage->_statements,
                         "SELECT 1 FROM pragma_table_info('sessions') WHERE name = 'expires'", {});
        // No row means the column is missing. A NOT NULL column can be added to a table only with
        // a default, which the rows already there then take.
        if (!column.Step())
            storage->Exec("ALTER TABLE sessions ADD COLUMN expires INTEGER NOT NULL DEFAULT 0");
        // Files made before names were folded: their skeletons are filled in by the service.
        Statement skeleton(*storage->_statements,
                           "SELECT 1 FROM pragma_table_info('accounts') WHERE name = 'name_skeleton'", {});
        // With no default the old rows read NULL here, which is what NamesWithoutSkeleton looks
        // for.
        if (!skeleton.Step())
            storage->Exec("ALTER TABLE accounts ADD COLUMN name_skeleton TEXT");
        // Kept out of kSchema because an older file gets the column only just above, and indexing
        // a missing column would fail.
        storage->Exec("CREATE INDEX IF NOT EXISTS accounts_name_skeleton ON accounts(name_skeleton) "
                      "WHERE name_skeleton IS NOT NULL");
    } catch (const StorageError& e) {
        return Engine::Error{where + e.what()};
    }
    // SQLite is asked for the log's name because it may have resolved the path it was given. The
    // text belongs to the connection, so it is copied into _logPath.
    const char* log = sqlite3_filename_wal(sqlite3_db_filename(storage->_db, "main"));
    if (!log)
        return Engine::Error{where + "its write-ahead log has no name"};
    storage->_logPath = log;
    return storage;
}

Storage::~Storage() {
    // The statements are finalised while their connection is still open; otherwise
    // sqlite3_close_v2 would put off the real close until the last of them was gone.
    _statements.reset();
    sqlite3_close_v2(_db);
    if (_logFd >= 0)
        ::close(_logFd);
}

// Nothing is kept during a write transaction, since the value might come from a change that is
// later undone. A full map is emptied whole instead of choosing an entry to drop; the cost is some
// extra reads from the file. emplace would leave an existing entry as it is, so callers come here
// only after a lookup has missed.
template <class Map, class Value>
void Storage::KeepCommitted(Map& kept, size_t most, const std::string& key, const Value& value) {
    if (Writing())
        return;
    if (kept.size() >= most)
        kept.clear();
    kept.emplace(key, value);
}

// Runs SQL without the statement cache and may hold several statements, as kSchema does. The
// message is SQLite's own allocation, so it is copied before it is freed and the error thrown.
void Storage::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(_db);
        sqlite3_free(message);
        throw StorageError("storage: " + text);
    }
}

// IMMEDIATE takes the write lock at once, so the transaction cannot read first and then find that
// it may not write. From here Writing is true and reads stop filling memory. The change count is
// noted for CommitUnsynced to compare.
void Storage::Begin() {
    Statement(*_statements, "BEGIN IMMEDIATE", {}).Run();
    _changesAtBegin = sqlite3_total_changes64(_db);
}
void Storage::BeginRead() {
    // Begun on the first read that misses memory: most requests read only what is kept, and an
    // empty BEGIN and COMMIT cost them two statements. What is kept is what the file holds as
    // long as no transaction writes (this is the file's only connection), so reads from memory
    // before the BEGIN and from the file after it see one state.
    _readPending = true;
    _changesAtBegin = sqlite3_total_changes64(_db);
}
// Queries get the cache through here so that a pending read transaction really begins before them;
// going to _statements directly would run them outside it. The flag is cleared first, so if the
// BEGIN throws, nothing is left pending for Rollback or CommitUnsynced.
StatementCache& Storage::Statements() {
    if (_readPending) {
        _readPending = false;
        Statement(*_statements, "BEGIN DEFERRED", {}).Run();
    }
    return *_statements;
}
void Storage::Commit() {
    if (!SyncTo(CommitUnsynced()))
        throw StorageError("storage: the disk failed to sync the log");
}
// Ends the transaction and returns the number to give SyncTo. If _committed is 7, a transaction
// that changed rows returns 8 and one that only read returns 7, so a reader that syncs to its
// number also waits for the commits whose data it may have seen.
uint64_t Storage::CommitUnsynced() {
    // The BEGIN was never run, so there is nothing to commit.
    if (std::exchange(_readPending, false))
        return _committed;
    // Rows changed in a part undone since count too: at worst a sync with nothing new to sync.
    const bool wrote = Writing() && sqlite3_total_changes64(_db) != _changesAtBegin;
    Statement(*_statements, "COMMIT", {}).Run();
    return wrote ? ++_committed : _committed.load();
}
// May be called from several threads; one syncs while the others wait. Say _committed is 5 when a
// caller starts to sync, and 6 and 7 are committed meanwhile. Their callers wake to find _synced
// at 5, one of them syncs up to 7, and the other returns without a sync of its own.
bool Storage::SyncTo(uint64_t commit) {
    std::unique_lock lock(_syncMutex);
    for (;;) {
        // A failure is final: after one, calls return false even for commits synced earlier.
        // Retrying proves nothing, since a later fdatasync can succeed although the earlier data
        // was lost.
        if (_syncFailed)
            return false;
        if (_synced >= commit)
            return true;
        if (!_syncing)
            break;
        _syncDone.wait(lock);
    }
    // This caller syncs for every commit made so far; those who come meanwhile wait for it and
    // then for the next, which covers theirs.
    _syncing = true;
    // Read before the sync starts, because a commit made during it may not be included. The lock
    // is then let go so that others can queue up while the disk works.
    const uint64_t covered = _committed;
    lock.unlock();
    // A commit that wrote has made the log, which stays while this connection is open.
    if (_logFd < 0)
        _logFd = ::open(_logPath.c_str(), O_RDONLY | O_CLOEXEC);
    // fdatasync flushes the file's data whichever descriptor wrote it, so a read-only one will do.
    const bool synced = _logFd >= 0 && ::fdatasync(_logFd) == 0;
    // Saved at once, before later calls can overwrite errno.
    const int error = errno;
    ++_syncs;
    lock.lock();
    _syncing = false;
    // On failure _synced stays where it was, and only the first failure is logged.
    if (synced)
        _synced = std::max(_synced, covered);
    else if (!std::exchange(_syncFailed, true))
        Engine::Log::Error(std::string("storage: the disk failed to sync the log: ") + std::strerror(error));
    // Waiters are woken after a failure too, or they would sleep on instead of seeing _syncFailed.
    _syncDone.notify_all();
    return synced;
}
// Does not throw, so it can be used while another error is being handled. The kept rows need no
// undoing: writes have already dropped theirs, and reads made during a write transaction were not
// kept.
void Storage::Rollback() {
    if (std::exchange(_readPending, false))
        return;
    // SQLite ends the transaction by itself after some errors, such as a full disk; another
    // ROLLBACK would then fail.
    if (sqlite3_get_autocommit(_db))
        return;
    // Leased by hand because Statement throws when the SQL does not prepare. In that case
    // sqlite3_exec gets a last try.
    const StatementCache::Leased rollback = _statements->Lease("ROLLBACK");
    if (rollback.Stmt)
        sqlite3_step(rollback.Stmt);
    else
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    _statements->Return(rollback);
}

// Marks a part of the transaction that can be undone alone. It goes through Statements so that a
// pending BEGIN comes first; a SAVEPOINT outside a transaction would open one of its own. KeepPart
// and UndoPart come after it and can use the cache directly.
void Storage::BeginPart() {
    Statement(Statements(), "SAVEPOINT request", {}).Run();
}
void Storage::KeepPart() {
    Statement(*_statements, "RELEASE request", {}).Run();
}
// ROLLBACK TO undoes the changes but leaves the savepoint in place, so RELEASE follows to remove
// it. If SQLite has already ended the whole transaction, the savepoint went with it.
void Storage::UndoPart() {
    if (sqlite3_get_autocommit(_db))
        return;
    for (const char* sql : {"ROLLBACK TO request", "RELEASE request"}) {
        const StatementCache::Leased undo = _statements->Lease(sql);
        if (undo.Stmt)
            sqlite3_step(undo.Stmt);
        _statements->Return(undo);
    }
}
// A read transaction counts from BeginRead on, even before its BEGIN has run.
bool Storage::InTransaction() const {
    return _readPending || !sqlite3_get_autocommit(_db);
}
bool Storage::Writing() const {
    // A null schema name asks for the highest state among the connection's databases.
    return sqlite3_txn_state(_db, nullptr) == SQLITE_TXN_WRITE;
}

std::string Storage::IntegrityCheck() {
    Statement s(Statements(), "PRAGMA quick_check", {});
    return s.Step() ? s.Text(0) : "no answer";
}

std::optional<std::string> Storage::FindAccountByDevice(const std::string& deviceHash) {
    Statement s(Statements(), "SELECT player_id FROM accounts WHERE device_hash = ?1", {deviceHash});
    if (s.Step())
        return s.Text(0);
    return std::nullopt;
}

// The first account gets seq 1, since MAX over an empty table is NULL and counts as 0. A player id
// or device hash already in use breaks a constraint and throws.
void Storage::CreateAccount(const std::string& playerId, const std::string& deviceHash,
                            const std::string& now) {
    _names.erase(playerId);
    Statement(Statements(),
              "INSERT INTO accounts(player_id, device_hash, created, seq) "
              "VALUES(?1, ?2, ?3, (SELECT IFNULL(MAX(seq), 0) + 1 FROM accounts))",
              {playerId, deviceHash, now})
        .Run();
}

bool Storage::AccountExists(const std::string& playerId) {
    Statement s(Statements(), "SELECT 1 FROM accounts WHERE player_id = ?1", {playerId});
    return s.Step();
}

std::string Storage::AccountCreated(const std::string& playerId) {
    Statement s(Statements(), "SELECT created FROM accounts WHERE player_id = ?1", {playerId});
    return s.Step() ? s.Text(0) : "";
}

// Empty both for an unknown player and for one whose login time was not set.
std::optional<std::string> Storage::LastLogin(const std::string& playerId) {
    Statement s(Statements(), "SELECT last_login FROM accounts WHERE player_id = ?1", {playerId});
    if (s.Step() && !s.IsNull(0))
        return s.Text(0);
    return std::nullopt;
}

void Storage::SetLastLogin(const std::string& playerId, const std::string& now) {
    Statement(Statements(), "UPDATE accounts SET last_login = ?2 WHERE player_id = ?1", {playerId, now})
        .Run();
}

std::optional<std::string> Storage::DisplayName(const std::string& playerId) {
    // A kept entry may itself be empty, which means the account exists but has no name. Unknown
    // accounts are not kept.
    if (auto kept = _names.find(playerId); kept != _names.end())
        return kept->second;
    Statement s(Statements(), "SELECT display_name FROM accounts WHERE player_id = ?1", {playerId});
    if (!s.Step())
        return std::nullopt;
    std::optional<std::string> name;
    if (!s.IsNull(0))
        name = s.Text(0);
    // Kept by the sessions' rules, for an account that exists.
    KeepCommitted(_names, kMaxKeptNames, playerId, name);
    return name;
}

// Returns false when the name is taken, and that failure undoes just this statement, so the
// transaction can go on. The kept name is dropped before the update, so whether it succeeds, fails
// or is rolled back later, the next DisplayName asks the file.
bool Storage::SetDisplayName(const std::string& playerId, const std::string& name,
                             const std::string& skeleton) {
    _names.erase(playerId);
    Statement s(Statements(),
                "UPDATE accounts SET display_name = ?2, name_skeleton = ?3 WHERE player_id = ?1",
                {playerId, name, skeleton});
    bool constraint = false;
    s.Step(&constraint);
    return !constraint;
}

// The index on skeletons is not unique, so a clash has to be looked for here. The player's own row
// is left out, which lets them change to a name with the same skeleton as their present one.
bool Storage::NameSkeletonHeldByAnother(const std::string& skeleton, const std::string& playerId) {
    Statement s(Statements(), "SELECT 1 FROM accounts WHERE name_skeleton = ?1 AND player_id != ?2 LIMIT 1",
                {skeleton, playerId});
    return s.Step();
}

// The rows are gathered first, so the query is finished before the caller starts writing skeletons
// back.
std::vector<std::pair<std::string, std::string>> Storage::NamesWithoutSkeleton() {
    Statement s(Statements(),
                "SELECT player_id, display_name FROM accounts WHERE display_name IS NOT NULL AND "
                "name_skeleton IS NULL",
                {});
    std::vector<std::pair<std::string, std::string>> names;
    while (s.Step())
        names.emplace_back(s.Text(0), s.Text(1));
    return names;
}

void Storage::SetNameSkeleton(const std::string& playerId, const std::string& skeleton) {
    Statement(Statements(), "UPDATE accounts SET name_skeleton = ?2 WHERE player_id = ?1",
              {playerId, skeleton})
        .Run();
}

void Storage::CreateSession(const std::string& ticketHash, const std::string& playerId,
                            const std::string& now, int64_t nowMs, int64_t expiresMs) {
    // The player's kept sessions are dropped whether expired or not; those still in the file are
    // read again when asked for.
    std::erase_if(_sessions, [&](const auto& kept) { return kept.second.PlayerId == playerId; });
    // With nowMs at 1000, a session expiring at 999 goes and one expiring at 1000 stays. Sessions
    // marked 0 in older files go here too.
    Statement(Statements(), "DELETE FROM sessions WHERE player_id = ?1 AND expires < ?2", {playerId, nowMs})
        .Run();
    Statement(Statements(),
              "INSERT INTO sessions(ticket_hash, player_id, created, expires) VALUES(?1, ?2, ?3, ?4)",
              {ticketHash, playerId, now, expiresMs})
        .Run();
}

// The expiry is handed back without being compared with the clock, so a row found here may already
// have expired.
std::optional<SessionRow> Storage::FindSession(const std::string& ticketHash) {
    if (auto kept = _sessions.find(ticketHash); kept != _sessions.end())
        return kept->second;
    Statement s(Statements(), "SELECT player_id, expires FROM sessions WHERE ticket_hash = ?1", {ticketHash});
    if (!s.Step())
        return std::nullopt;
    SessionRow row{s.Text(0), s.Int(1)};
    // A row this transaction may have written could still be undone.
    KeepCommitted(_sessions, kMaxKeptSessions, ticketHash, row);
    return row;
}

std::vector<ItemRow> Storage::Items(const std::string& playerId) {
    std::string sql = std::string("SELECT ") + kItemColumns + " FROM items WHERE player_id = ?1 ORDER BY seq";
    Statement s(Statements(), sql, {playerId});
    std::vector<ItemRow> rows;
    while (s.Step())
        rows.push_back(ReadItem(s));
    return rows;
}

// The player is part of the condition, so an instance that belongs to someone else counts as not
// found.
std::optional<ItemRow> Storage::Item(const std::string& playerId, const std::string& instanceId) {
    std::string sql =
        std::string("SELECT ") + kItemColumns + " FROM items WHERE player_id = ?1 AND instance_id = ?2";
    Statement s(Statements(), sql, {playerId, instanceId});
    if (s.Step())
        return ReadItem(s);
    return std::nullopt;
}

// seq runs over the items of all players. With 1, 2 and 3 in the table the next is 4; if 3 is
// deleted first, its number is used again, which still leaves the new item last.
void Storage::InsertItem(const ItemRow& item) {
    std::string sql = std::string("INSERT INTO items(") + kItemColumns +
                      ", seq) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
                      "(SELECT IFNULL(MAX(seq), 0) + 1 FROM items))";
    Bound uses = item.RemainingUses ? Bound(int64_t{*item.RemainingUses}) : Bound(nullptr);
    Statement(Statements(), sql,
              {item.InstanceId, item.PlayerId, item.ItemId, item.ItemClass, item.CatalogVersion,
               item.DisplayName, uses, item.CustomData, item.PurchaseDate, item.UnitCurrency,
               int64_t{item.UnitPrice}})
        .Run();
}

// An empty optional stores NULL, the same form InsertItem writes and ReadItem turns back. An
// instance that is not there changes nothing and raises no error.
void Storage::SetItemUses(const std::string& instanceId, std::optional<int> uses) {
    Bound value = uses ? Bound(int64_t{*uses}) : Bound(nullptr);
    Statement(Statements(), "UPDATE items SET remaining_uses = ?2 WHERE instance_id = ?1",
              {instanceId, value})
        .Run();
}

void Storage::SetItemCustomData(const std::string& instanceId, const std::string& customData) {
    Statement(Statements(), "UPDATE items SET custom_data = ?2 WHERE instance_id = ?1",
              {instanceId, customData})
        .Run();
}

void Storage::DeleteItem(const std::string& instanceId) {
    Statement(Statements(), "DELETE FROM items WHERE instance_id = ?1", {instanceId}).Run();
}

// A currency without a row is missing from the map, not present as 0.
std::map<std::string, int64_t> Storage::Balances(const std::string& playerId) {
    Statement s(Statements(), "SELECT code, balance FROM balances WHERE player_id = ?1", {playerId});
    std::map<std::string, int64_t> balances;
    while (s.Step())
        balances[s.Text(0)] = s.Int(1);
    return balances;
}

// Stores the balance as given and adds nothing to the old one, so a caller that adds or spends
// reads first and keeps both steps in one transaction.
void Storage::SetBalance(const std::string& playerId, const std::string& code, int64_t balance) {
    Statement(Statements(),
              "INSERT INTO balances(player_id, code, balance) VALUES(?1, ?2, ?3) "
              "ON CONFLICT(player_id, code) DO UPDATE SET balance = excluded.balance",
              {playerId, code, balance})
        .Run();
}

std::map<std::string, int> Storage::Statistics(const std::string& playerId) {
    Statement s(Statements(), "SELECT name, value FROM statistics WHERE player_id = ?1", {playerId});
    std::map<std::string, int> values;
    while (s.Step())
        values[s.Text(0)] = static_cast<int>(s.Int(1));
    return values;
}

void Storage::SetStatistic(const std::string& playerId, const std::string& name, int value) {
    Statement(Statements(),
              "INSERT INTO statistics(player_id, name, value) VALUES(?1, ?2, ?3) "
              "ON CONFLICT(player_id, name) DO UPDATE SET value = excluded.value",
              {playerId, name, int64_t{value}})
        .Run();
}

// Positions count from zero over the whole board: with start 10 the first row returned has
// position 10. Equal values put the older account first. An account with no display name is listed
// with an empty one.
std::vector<LeaderboardRow> Storage::Leaderboard(const std::string& statistic, int start, int count) {
    Statement s(Statements(),
                "SELECT s.player_id, IFNULL(a.display_name, ''), s.value FROM statistics s "
                "JOIN accounts a ON a.player_id = s.player_id WHERE s.name = ?1 "
                "ORDER BY s.value DESC, a.seq ASC LIMIT ?3 OFFSET ?2",
                {statistic, int64_t{start}, int64_t{count}});
    std::vector<LeaderboardRow> rows;
    int position = start;
    while (s.Step())
        rows.push_back({s.Text(0), s.Text(1), static_cast<int>(s.Int(2)), position++});
    return rows;
}

// Counts the players ahead, by the same order as Leaderboard, so the two agree. With values 50, 40
// and 40, the newer account of the tied pair has two ahead and gets position 2. A player without
// the statistic gives no row, hence nullopt.
std::optional<int> Storage::LeaderboardPosition(const std::string& statistic, const std::string& playerId) {
    Statement s(Statements(),
                "SELECT (SELECT COUNT(*) FROM statistics o JOIN accounts oa ON oa.player_id = o.player_id "
                "WHERE o.name = ?1 AND (o.value > s.value OR (o.value = s.value AND oa.seq < a.seq))) "
                "FROM statistics s JOIN accounts a ON a.player_id = s.player_id "
                "WHERE s.name = ?1 AND s.player_id = ?2",
                {statistic, playerId});
    if (s.Step())
        return static_cast<int>(s.Int(0));
    return std::nullopt;
}

// Reads the file without using or filling _data. The two agree because writes go to the file and
// drop the kept copy.
std::map<std::string, DataRow> Storage::PlayerData(const std::string& playerId, bool internal) {
    Statement s(Statements(),
                "SELECT key, value, updated FROM player_data WHERE player_id = ?1 AND internal = ?2",
                {playerId, int64_t{internal ? 1 : 0}});
    std::map<std::string, DataRow> data;
    while (s.Step())
        data[s.Text(0)] = {s.Text(1), s.Text(2)};
    return data;
}

std::optional<DataRow> Storage::PlayerDatum(const std::string& playerId, bool internal,
                                            const std::string& key) {
    const std::string kept = DataKey(playerId, internal, key);
    if (auto found = _data.find(kept); found != _data.end())
        return found->second;
    Statement s(Statements(),
                "SELECT value, updated FROM player_data WHERE player_id = ?1 AND internal = ?2 AND key = ?3",
                {playerId, int64_t{internal ? 1 : 0}, key});
    // A missing key is not remembered, so asking for it again goes to the file again.
    if (!s.Step())
        return std::nullopt;
    DataRow row{s.Text(0), s.Text(1)};
    // A row this transaction may have written could still be undone.
    if (!Writing()) {
        // The limit counts bytes of values, not keys or dates. With a limit of 100 and 90 held, a
        // value of 20 empties the map and leaves 20 counted. A value above the limit is still
        // kept, until the next one added clears it.
        if (_dataBytes + row.Value.size() > kMaxKeptDataBytes) {
            _data.clear();
            _dataBytes = 0;
        }
        _dataBytes += row.Value.size();
        _data.emplace(kept, row);
    }
    return row;
}

// The size is taken off before the entry is erased, so that _dataBytes stays the sum of the values
// held.
void Storage::ForgetDatum(const std::string& playerId, bool internal, const std::string& key) {
    if (auto found = _data.find(DataKey(playerId, internal, key)); found != _data.end()) {
        _dataBytes -= found->second.Value.size();
        _data.erase(found);
    }
}

void Storage::SetPlayerData(const std::string& playerId, bool internal, const std::string& key,
                            const std::string& value, const std::string& now) {
    // Dropped before the write and not replaced with the new value, since the transaction may
    // still be undone; the next read outside a write transaction keeps it again.
    ForgetDatum(playerId, internal, key);
    Statement(Statements(),
              "INSERT INTO player_data(player_id, internal, key, value, updated) VALUES(?1, ?2, ?3, ?4, ?5) "
              "ON CONFLICT(player_id, internal, key) DO UPDATE SET value = excluded.value, "
              "updated = excluded.updated",
              {playerId, int64_t{internal ? 1 : 0}, key, value, now})
        .Run();
}

// Removing a key that is not there is no error.
void Storage::RemovePlayerData(const std::string& playerId, bool internal, const std::string& key) {
    ForgetDatum(playerId, internal, key);
    Statement(Statements(), "DELETE FROM player_data WHERE player_id = ?1 AND internal = ?2 AND key = ?3",
              {playerId, int64_t{internal ? 1 : 0}, key})
        .Run();
}

} // namespace NimbrelBackend

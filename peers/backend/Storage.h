#pragma once

#include "engine/Result.h"
#include "peers/backend/StatementCache.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;

namespace NimbrelBackend {

// A failed SQLite call inside a request; the service rolls the request back and answers 500.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One owned item instance as stored.
struct ItemRow {
    std::string InstanceId;
    std::string PlayerId;
    std::string ItemId;
    std::string ItemClass;
    std::string CatalogVersion;
    std::string DisplayName;
    std::optional<int> RemainingUses;
    std::string CustomData; // JSON object text of string values, empty when none
    std::string PurchaseDate;
    std::string UnitCurrency;
    int UnitPrice = 0;
    bool operator==(const ItemRow&) const = default;
};

struct DataRow {
    std::string Value;
    std::string LastUpdated;
    bool operator==(const DataRow&) const = default;
};

struct SessionRow {
    std::string PlayerId;
    int64_t ExpiresMs = 0; // milliseconds since the epoch
    bool operator==(const SessionRow&) const = default;
};

struct LeaderboardRow {
    std::string PlayerId;
    std::string DisplayName;
    int Value = 0;
    int Position = 0;
    bool operator==(const LeaderboardRow&) const = default;
};

// The service's SQLite file: accounts, sessions, items, balances, statistics and player data.
// WAL; a commit is durable once its log is synced (Commit, or CommitUnsynced then SyncTo). Every
// statement binds its parameters and is prepared once. Not thread-safe, but for SyncTo: the
// service serialises requests and wraps each in one transaction (Begin or BeginRead, then
// Commit / Rollback).
// Failures inside a transaction throw StorageError.
class Storage {
public:
    static Engine::Result<std::unique_ptr<Storage>> Open(const std::filesystem::path& path);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    void Begin();
    // A transaction that only reads: it sees one consistent state and takes no write lock. It
    // opens in the file only when a read misses what is kept in memory.
    void BeginRead();
    // Commits and waits for the disk.
    void Commit();
    // Commits without waiting for the disk. Returns what SyncTo must reach for this commit, and
    // every one before it, to be on the disk; a transaction that wrote nothing adds nothing.
    uint64_t CommitUnsynced();
    // Thread-safe, and meant to be called outside the caller's lock, so that the next
    // transactions go on meanwhile: one sync of the log covers every commit made before it began,
    // so commits made close together share it. False once the disk failed a sync: what was
    // committed since may be lost, so nothing counts as on the disk from then on.
    bool SyncTo(uint64_t commit);
    uint64_t Committed() const { return _committed.load(); }
    uint64_t syncs() const { return _syncs.load(); } // the log's syncs so far
    void Rollback();
    // One request's part of a transaction several requests share: kept, or undone alone.
    void BeginPart();
    void KeepPart();
    void UndoPart(); // never throws; a transaction SQLite already undid stays undone
    bool InTransaction() const;
    bool Writing() const; // the open transaction holds the write lock: it wrote, or began to write

    // Accounts: the device id is stored only as its hash.
    std::optional<std::string> FindAccountByDevice(const std::string& deviceHash);
    void CreateAccount(const std::string& playerId, const std::string& deviceHash, const std::string& now);
    bool AccountExists(const std::string& playerId);
    std::string AccountCreated(const std::string& playerId);
    std::optional<std::string> LastLogin(const std::string& playerId);
    void SetLastLogin(const std::string& playerId, const std::string& now);
    // Kept in memory once read (see _names).
    std::optional<std::string> DisplayName(const std::string& playerId);
    // False when another player holds the name (compared without regard to case). The skeleton is
    // what the name looks like (NameSkeleton), kept beside it so look-alikes are found by index.
    bool SetDisplayName(const std::string& playerId, const std::string& name, const std::string& skeleton);
    bool NameSkeletonHeldByAnother(const std::string& skeleton, const std::string& playerId);
    // Names stored before skeletons were: player id, name.
    std::vector<std::pair<std::string, std::string>> NamesWithoutSkeleton();
    void SetNameSkeleton(const std::string& playerId, const std::string& skeleton);

    // Sessions: only the ticket's hash is stored.
    // Also forgets the player's sessions that ended before `nowMs`.
    void CreateSession(const std::string& ticketHash, const std::string& playerId, const std::string& now,
                       int64_t nowMs, int64_t expiresMs);
    // Every request asks this, so sessions once read are kept in memory (see _sessions).
    std::optional<SessionRow> FindSession(const std::string& ticketHash);

    std::vector<ItemRow> Items(const std::string& playerId);
    std::optional<ItemRow> Item(const std::string& playerId, const std::string& instanceId);
    void InsertItem(const ItemRow& item);
    void SetItemUses(const std::string& instanceId, std::optional<int> uses);
    void SetItemCustomData(const std::string& instanceId, const std::string& customData);
    void DeleteItem(const std::string& instanceId);

    std::map<std::string, int64_t> Balances(const std::string& playerId);
    void SetBalance(const std::string& playerId, const std::string& code, int64_t balance);

    std::map<std::string, int> Statistics(const std::string& playerId);
    void SetStatistic(const std::string& playerId, const std::string& name, int value);
    // Players ordered by the statistic, highest first; ties by the earlier account.
    std::vector<LeaderboardRow> Leaderboard(const std::string& statistic, int start, int count);
    // The 0-based position of the player, or none when the player has no value.
    std::optional<int> LeaderboardPosition(const std::string& statistic, const std::string& playerId);

    // Read-only data is visible to the player; internal data only to the scripts.
    std::map<std::string, DataRow> PlayerData(const std::string& playerId, bool internal);
    // Read by key on most requests, so values once read are kept in memory (see _data).
    std::optional<DataRow> PlayerDatum(const std::string& playerId, bool internal, const std::string& key);
    void SetPlayerData(const std::string& playerId, bool internal, const std::string& key,
                       const std::string& value, const std::string& now);
    void RemovePlayerData(const std::string& playerId, bool internal, const std::string& key);

    std::string IntegrityCheck();

private:
    static constexpr size_t kMaxKeptSessions = 4096;      // then they are forgotten and read again
    static constexpr size_t kMaxKeptNames = 4096;         // the same for display names
    static constexpr size_t kMaxKeptDataBytes = 4u << 20; // the same for player data values

    Storage() = default;
    void Exec(const char* sql);
    // The statements, once a read transaction begun but not yet opened is opened.
    StatementCache& Statements();
    void ForgetDatum(const std::string& playerId, bool internal, const std::string& key);

    // Keeps a value read from the file, when this transaction wrote nothing: what it read is then
    // what is committed. A map holding `most` is emptied first.
    template <class Map, class Value>
    void KeepCommitted(Map& kept, size_t most, const std::string& key, const Value& value);

    sqlite3* _db = nullptr;
    int64_t _changesAtBegin = 0; // the connection's changed rows when the transaction began
    // The write-ahead log, opened again for its syncs only. SQLite syncs it itself (synchronous=
    // NORMAL) only before a checkpoint, which then syncs the database file too.
    std::string _logPath;
    int _logFd = -1; // opened by the first sync, under _syncing
    std::atomic<uint64_t> _committed{0}; // commits that wrote, counted under the caller's lock
    std::mutex _syncMutex;
    std::condition_variable _syncDone;
    uint64_t _synced = 0; // every commit up to this one is on the disk
    bool _syncing = false;
    bool _syncFailed = false;
    std::atomic<uint64_t> _syncs{0};
    bool _readPending = false;                   // BeginRead was called and nothing has read the file since
    std::unique_ptr<StatementCache> _statements; // before the connection closes, its statements go
    // Sessions by ticket hash, as the file holds them. Filled only from a transaction that wrote
    // nothing (so from what is committed) and rid of a player's sessions before any of them is
    // removed: it never answers for a session the file does not hold. Expiry is the caller's
    // check against its clock, as for a row read from the file.
    std::unordered_map<std::string, SessionRow> _sessions;
    // Player data by player, kind and key, kept by the same rules: filled only from a transaction
    // that wrote nothing, and rid of a key before it is written or removed.
    std::unordered_map<std::string, DataRow> _data;
    // Display names by player (none: the account has no name yet), kept by the same rules: every
    // script call tells its script the name, twice.
    std::unordered_map<std::string, std::optional<std::string>> _names;
    size_t _dataBytes = 0;
};

} // namespace NimbrelBackend

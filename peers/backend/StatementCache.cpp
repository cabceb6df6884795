/*
 * Lease hands out the kept statement for a SQL text, or prepares a throwaway one when that is
 * already out, and Return tells the two apart by whether the lease carries a mark.
 */
#include "peers/backend/StatementCache.h"

#include <sqlite3.h>

namespace NimbrelBackend {

StatementCache::~StatementCache() {
    for (auto& [sql, entry] : _entries)
        sqlite3_finalize(entry.Stmt);
}

StatementCache::Leased StatementCache::Lease(std::string_view sql) {
    auto prepare = [&](unsigned flags) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(Db, sql.data(), static_cast<int>(sql.size()), flags, &stmt, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(stmt);
            return static_cast<sqlite3_stmt*>(nullptr);
        }
        return stmt;
    };
    auto it = _entries.find(sql);
    if (it == _entries.end()) {
        // The flag tells SQLite that this statement will live long.
        sqlite3_stmt* stmt = prepare(SQLITE_PREPARE_PERSISTENT);
        if (!stmt)
            return {this, nullptr, nullptr};
        it = _entries.emplace(std::string(sql), Entry{stmt, false}).first;
    }
    if (it->second.Lent)
        return {this, prepare(0), nullptr};
    it->second.Lent = true;
    // Map nodes stay put when others are added, so this pointer holds good for as long as the
    // cache does.
    return {this, it->second.Stmt, &it->second.Lent};
}

void StatementCache::Return(const Leased& leased) {
    if (!leased.Stmt)
        return;
    if (!leased.Lent) {
        sqlite3_finalize(leased.Stmt);
        return;
    }
    sqlite3_reset(leased.Stmt);
    sqlite3_clear_bindings(leased.Stmt);
    *leased.Lent = false;
}

} // namespace NimbrelBackend

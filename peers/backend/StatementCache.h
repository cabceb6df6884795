#pragma once

#include <map>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace NimbrelBackend {

// A connection's prepared statements, kept by their SQL so each is parsed once. A statement is
// lent to one use at a time; a second use of the same SQL while the first is still stepping gets
// a statement of its own, finalised when it comes back. Not thread-safe, as the connection is not.
class StatementCache {
public:
    struct Leased {
        StatementCache* Cache = nullptr;
        sqlite3_stmt* Stmt = nullptr; // null when the SQL did not prepare
        bool* Lent = nullptr;         // the cache's mark, or null for a one-off
    };

    explicit StatementCache(sqlite3* db) : Db(db) {}
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    Leased Lease(std::string_view sql);
    // Resets the statement and clears its bindings, or finalises a one-off.
    void Return(const Leased& leased);

    sqlite3* const Db;

private:
    struct Entry {
        sqlite3_stmt* Stmt = nullptr;
        bool Lent = false;
    };
    std::map<std::string, Entry, std::less<>> _entries;
};

} // namespace NimbrelBackend

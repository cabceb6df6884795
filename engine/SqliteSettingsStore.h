#pragma once

#include "engine/SettingsStore.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// Settings kept in an SQLite file. Every change is its own transaction, committed with a full
// sync before the call returns, so a change that was acknowledged survives the app being killed.
// Main thread only: the prepared statements are shared between calls.
class SqliteSettingsStore final : public SettingsStore {
public:
    // Error codes of the failures it reports.
    static constexpr int ErrorOpen = 1;    // the file could not be opened or created
    static constexpr int ErrorCorrupt = 2; // the file is not a settings database, or is damaged
    static constexpr int ErrorWrite = 3;   // a change was not stored

    static Result<std::unique_ptr<SqliteSettingsStore>> Open(const std::filesystem::path& path);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    Result<void> SetInt(std::string_view key, int value) override;
    Result<void> SetFloat(std::string_view key, float value) override;
    Result<void> SetString(std::string_view key, std::string_view value) override;
    Result<void> DeleteKey(std::string_view key) override;
    Result<void> DeleteAll() override;
    Result<void> Save() override;

    const std::filesystem::path& path() const { return _path; }

private:
    SqliteSettingsStore() = default;
    Result<void> Prepare();
    // Steps the select for key; true when a row of the wanted kind is current.
    bool Find(std::string_view key, int kind) const;
    // Runs a bound change; a value that could not be bound is a failure, never a NULL stored.
    Result<void> Finish(sqlite3_stmt* statement, bool bound, std::string_view what);
    void LogReadFailure(std::string_view key) const;

    std::filesystem::path _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
};

} // namespace Engine

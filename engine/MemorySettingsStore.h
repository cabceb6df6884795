/*
 * Declares a settings store backed by a map that lives and dies with the object, for callers that
 * work against the SettingsStore interface.
 */
#pragma once

#include "engine/SettingsStore.h"

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace Engine {

// Keeps settings in memory only, for tests and tools.
class MemorySettingsStore final : public SettingsStore {
public:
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

private:
    using Value = std::variant<int, float, std::string>;
    // The transparent comparator lets find take a string_view directly, so lookups build no
    // temporary std::string; with plain std::less<std::string> those find calls would not compile.
    std::map<std::string, Value, std::less<>> _values;
};

} // namespace Engine

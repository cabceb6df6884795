#pragma once

#include "engine/Result.h"

#include <string>
#include <string_view>

namespace Engine {

// The device's key-value store for local settings. Each key holds one int, float or string;
// reading a missing key, or a key stored as another type, gives the default.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    // A set replaces the key's value and type. NaN is refused: it cannot be read back.
    virtual Result<void> SetInt(std::string_view key, int value) = 0;
    virtual Result<void> SetFloat(std::string_view key, float value) = 0;
    virtual Result<void> SetString(std::string_view key, std::string_view value) = 0;

    virtual Result<void> DeleteKey(std::string_view key) = 0;
    virtual Result<void> DeleteAll() = 0;
    // Every change is already kept when its call returns; Save is for callers that want a
    // point where everything is written out.
    virtual Result<void> Save() = 0;
};

} // namespace Engine

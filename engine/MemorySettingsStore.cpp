/*
 * Holds each setting as a variant in an ordered map, so an entry remembers the type it was last
 * written with. Getters fall back to the caller's default, and setters report through Result.
 */
#include "engine/MemorySettingsStore.h"

#include <cmath>

namespace Engine {

bool MemorySettingsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    // No conversion between types: a key written by SetFloat reads as missing here, and
    // defaultValue comes back although HasKey says true. The other getters work alike.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float MemorySettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end())
        return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

Result<void> MemorySettingsStore::SetInt(std::string_view key, int value) {
    // Replaces the old value together with its type, so a key holds one type at a time.
    _values.insert_or_assign(std::string(key), Value(value));
    return Ok();
}

Result<void> MemorySettingsStore::SetFloat(std::string_view key, float value) {
    // Checked before the map is touched, so a refused write leaves the earlier value in place.
    // Infinities pass.
    if (std::isnan(value))
        return Result<void>::Fail("settings: refusing to store NaN under '" + std::string(key) + "'");
    _values.insert_or_assign(std::string(key), Value(value));
    return Ok();
}

Result<void> MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), Value(std::string(value)));
    return Ok();
}

Result<void> MemorySettingsStore::DeleteKey(std::string_view key) {
    // Deleting an absent key succeeds too.
    if (auto it = _values.find(key); it != _values.end())
        _values.erase(it);
    return Ok();
}

Result<void> MemorySettingsStore::DeleteAll() {
    _values.clear();
    return Ok();
}

Result<void> MemorySettingsStore::Save() {
    // There is no backing storage to flush, so this has nothing to do and succeeds.
    return Ok();
}

} // namespace Engine

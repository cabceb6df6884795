#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The data layer's JSON reading and writing, kept in one place so it can move onto the platform's
// object mapper when that exists. Objects keep their key order: a module's "value" is read by the
// "module" that came before it.
namespace DataJson {

using Json = nlohmann::ordered_json;

// Never throws; none when the text is not JSON.
std::optional<Json> Parse(std::string_view text);

// The value under key, matched exactly first and then without regard to case, as the object
// mapper matches field names; null when the object lacks it or is not an object.
const Json* Find(const Json& object, std::string_view key);

// An integer that fits 32 bits; none for any other value.
std::optional<int32_t> AsInt(const Json& value);

// The text as a quoted JSON string, escaped so that no id can break the text around it.
std::string Quote(std::string_view text);

bool SameText(std::string_view a, std::string_view b);

} // namespace DataJson

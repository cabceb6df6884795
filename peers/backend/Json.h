#pragma once

#include <nlohmann/json.hpp>

namespace NimbrelBackend {

// Objects keep their keys in the order written: the client reads the first currency of a pack
// and the currencies of a chest in the order sent.
using Json = nlohmann::ordered_json;

// Parses without throwing; a discarded value when the text is not JSON.
inline Json ParseJson(std::string_view text) {
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

// Compact text that never throws on invalid UTF-8.
inline std::string DumpJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace NimbrelBackend

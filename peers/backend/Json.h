#pragma once

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace NimbrelBackend {

// Objects keep their keys in the order written: the client reads the first currency of a pack
// and the currencies of a chest in the order sent.
using Json = nlohmann::ordered_json;

// Deeper than any request the game sends; copying, comparing and writing a value recurse once
// per level, so nothing deeper may reach them.
constexpr int kMaxJsonDepth = 64;

// Whether no array or object in the text nests deeper than `limit`, counted without parsing
// (brackets inside strings do not count), so the check itself cannot run out of stack.
inline bool JsonTextDepthWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// The same for a value already built, walked with a stack of its own.
inline bool JsonDepthWithin(const Json& value, int limit) {
    std::vector<std::pair<const Json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured())
            continue;
        if (depth + 1 > limit)
            return false;
        for (const Json& child : *node)
            pending.emplace_back(&child, depth + 1);
    }
    return true;
}

// Parses without throwing; a discarded value when the text is not JSON.
inline Json ParseJson(std::string_view text) {
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

// Compact text that never throws on invalid UTF-8.
inline std::string DumpJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace NimbrelBackend

#pragma once

#include "shell/analytics/Velmora.h"

#include <string>
#include <string_view>

namespace Talvex::Velmora::Internal {

// The payload text the library parses from a trigger's data.
struct DictionaryExtension {
    // [{ key : [{ "k":"v" },{ "k2":"v2" }] } ,{ key2 : [] } ]
    // Inner keys and values are escaped as JSON strings (quote, backslash, control characters), so
    // text from outside cannot change the structure; outer keys must be bare words.
    static std::string ToVelmoraJsonArrayString(const TriggerData& data);
    static std::string EscapeText(std::string_view text);
};

} // namespace Talvex::Velmora::Internal

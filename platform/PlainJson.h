#pragma once

#include "platform/JsonMapping.h"

#include <string>
#include <string_view>

namespace Platform {

// The engine's JSON utility for plain records: public fields by their exact names, written in
// declaration order, compact (no whitespace) unless pretty-printed. It shares the field
// descriptions of the object mapper but matches keys exactly, ignores ReadMapped/WriteMapped and
// never writes null: an empty optional is written as its type's default. Reading leaves a
// missing or null key at the field's default and fails on a wrong type.
class PlainJson {
public:
    template <class T> static Engine::Result<T> FromJson(std::string_view text) {
        return JsonDetail::FromJson<JsonStyle::Plain, T>(text);
    }
    template <class T> static Engine::Result<T> FromValue(const JsonValue& value) {
        return JsonDetail::FromValue<JsonStyle::Plain, T>(value);
    }
    // pretty: one member per line, indented by four spaces.
    template <class T> static std::string ToJson(const T& value, bool pretty = false) {
        JsonWriter writer;
        JsonDetail::Write<JsonStyle::Plain>(writer, value);
        return writer.Dump(pretty ? 4 : -1);
    }
};

} // namespace Platform

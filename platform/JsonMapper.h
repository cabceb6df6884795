#pragma once

#include "platform/JsonMapping.h"

#include <string>
#include <string_view>

namespace Platform {

// The object mapper: JSON text to records and back, for records that declare their fields
// (JsonFields.h). Reading matches keys without regard to case (an exact match wins), takes an
// enum by name (exact, then without regard to case) or by number, reads null or a missing key as
// none (an empty optional, or the field's default), ignores unknown keys and fails with the path
// of the offending value ("$.players[1].id: expected ..."). Writing is compact, fields in
// declaration order, an empty optional as null and enums by number.
// Supported: bool, integers (range-checked), float, double, std::string, named enums, records,
// std::vector, std::map<std::string, T>, OrderedMap<T>, std::optional, JsonValue (any JSON),
// and types with their own ReadMapped/WriteMapped (see JsonMapping.h).
class JsonMapper {
public:
    template <class T> static Engine::Result<T> FromJson(std::string_view text) {
        return JsonDetail::FromJson<JsonStyle::Mapped, T>(text);
    }
    template <class T> static Engine::Result<T> FromValue(const JsonValue& value) {
        return JsonDetail::FromValue<JsonStyle::Mapped, T>(value);
    }
    template <class T> static std::string ToJson(const T& value) {
        JsonWriter writer;
        JsonDetail::Write<JsonStyle::Mapped>(writer, value);
        return writer.Dump();
    }
    template <class T> static JsonValue ToValue(const T& value) {
        JsonWriter writer;
        JsonDetail::Write<JsonStyle::Mapped>(writer, value);
        return writer.ToValue();
    }
};

} // namespace Platform

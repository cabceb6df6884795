#pragma once

#include "engine/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// A parsed JSON value: the tree reader. Object keys keep their document order and are matched
// exactly (FindIgnoringCase is for the object mapper). Copies are cheap: a value and every value
// taken from it share the parsed document. Getters return a failure naming the key on a missing
// key or a wrong type; nothing here throws.
class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    // Fails with the parser's position and reason on a bad document (including invalid UTF-8).
    static Engine::Result<JsonValue> Parse(std::string_view text);

    JsonValue() = default; // null

    Type type() const;
    bool IsNull() const { return type() == Type::Null; }
    bool IsBool() const { return type() == Type::Bool; }
    bool IsNumber() const { return type() == Type::Number; }
    bool IsInteger() const; // a number written without fraction or exponent
    bool IsString() const { return type() == Type::String; }
    bool IsArray() const { return type() == Type::Array; }
    bool IsObject() const { return type() == Type::Object; }
    static const char* TypeName(Type type); // "null", "a boolean", "a number", ...

    // The value itself. AsInt is 32-bit and fails out of range; AsDouble takes any number.
    Engine::Result<std::string> AsString() const;
    Engine::Result<bool> AsBool() const;
    Engine::Result<int> AsInt() const;
    Engine::Result<std::int64_t> AsInt64() const;
    Engine::Result<std::uint64_t> AsUInt64() const;
    Engine::Result<double> AsDouble() const;
    Engine::Result<float> AsFloat() const;

    // Object members, exact keys. Has is false for a non-object.
    bool Has(std::string_view key) const;
    std::optional<JsonValue> Find(std::string_view key) const;
    // ASCII case folding; an exact match wins over a folded one, else the first folded match.
    std::optional<JsonValue> FindIgnoringCase(std::string_view key) const;
    std::vector<std::string> Keys() const;                          // document order
    std::vector<std::pair<std::string, JsonValue>> Members() const; // document order
    std::vector<JsonValue> Elements() const;                        // array elements
    std::size_t size() const; // elements of an array or members of an object, else 0

    // Typed getters on an object member: fail when this is not an object, the key is missing or
    // the member has another type. GetObject and GetArray check the member's type.
    Engine::Result<JsonValue> Get(std::string_view key) const;
    Engine::Result<std::string> GetString(std::string_view key) const;
    Engine::Result<bool> GetBool(std::string_view key) const;
    Engine::Result<int> GetInt(std::string_view key) const;
    Engine::Result<std::int64_t> GetInt64(std::string_view key) const;
    Engine::Result<double> GetDouble(std::string_view key) const;
    Engine::Result<float> GetFloat(std::string_view key) const;
    Engine::Result<JsonValue> GetObject(std::string_view key) const;
    Engine::Result<std::vector<JsonValue>> GetArray(std::string_view key) const;

    // Compact text (no spaces), or indented by `indent` spaces when indent >= 0.
    std::string Dump(int indent = -1) const;

    bool operator==(const JsonValue& other) const; // same JSON content

    // For JsonWriter, which builds documents in the same representation.
    static JsonValue Adopt(nlohmann::ordered_json&& document);
    const nlohmann::ordered_json* node() const { return _node; }

private:
    JsonValue(std::shared_ptr<const nlohmann::ordered_json> root, const nlohmann::ordered_json* node);
    JsonValue Child(const nlohmann::ordered_json& node) const { return JsonValue(_root, &node); }
    Engine::Error WrongType(const char* expected) const;

    std::shared_ptr<const nlohmann::ordered_json> _root;
    const nlohmann::ordered_json* _node = nullptr; // null when default-constructed
};

} // namespace Platform

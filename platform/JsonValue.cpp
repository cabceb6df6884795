/*
 * Reads JSON through handles that pair a shared, immutable document with a pointer to one node in
 * it. Parse hands the finished tree to Adopt, which makes the first handle; lookups make further
 * ones through Child, so a member stays usable after the handle it came from is gone. Conversions
 * check the node's type before touching it and report a mismatch through WrongType. The typed
 * getters run Get and then a conversion, adding the key to a conversion failure. A handle without
 * a node behaves as JSON null.
 */
#include "platform/JsonValue.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Platform {

using Json = nlohmann::ordered_json;

namespace {

// Used by Dump and operator== for a handle that has no node. Returning a reference to a static
// lets their conditional expressions pick between two existing objects without copying the
// document.
const Json& NullJson() {
    static const Json null;
    return null;
}

// The non-throwing parse says only that the text is bad; this second pass finds out why.
struct ErrorFinder : nlohmann::json_sax<Json> {
    // Stays empty unless parse_error runs; Parse then falls back to a plain "bad JSON".
    std::string message;
    // The event handlers ignore their values and return true, which tells the parser to go on
    // until it meets the error.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        message = "bad JSON at byte " + std::to_string(position) + ": " + e.what();
        // False ends the parse, so the message describes the first error.
        return false;
    }
};

bool FoldedEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds A to Z alone, so the result doesn't depend on the locale and the bytes of
        // non-ASCII UTF-8 characters must match exactly.
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

std::string KeyError(std::string_view key, const std::string& what) {
    return "key \"" + std::string(key) + "\": " + what;
}

} // namespace

// The node must lie inside the tree that root owns: the raw pointer is valid just as long as some
// handle keeps that tree alive.
JsonValue::JsonValue(std::shared_ptr<const Json> root, const Json* node)
    : _root(std::move(root)), _node(node) {}

Engine::Result<JsonValue> JsonValue::Parse(std::string_view text) {
    // The final false turns exceptions off, so bad text comes back as a discarded value; the
    // nullptr means no filter callback.
    Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) {
        ErrorFinder finder;
        Json::sax_parse(text.begin(), text.end(), &finder);
        return Engine::Error{finder.message.empty() ? std::string("bad JSON") : finder.message};
    }
    return Adopt(std::move(document));
}

JsonValue JsonValue::Adopt(Json&& document) {
    auto root = std::make_shared<const Json>(std::move(document));
    // Taken before root is moved from, because root.get() would be null afterwards. The move
    // passes on ownership and leaves the tree at the same address.
    const Json* node = root.get();
    return JsonValue(std::move(root), node);
}

JsonValue::Type JsonValue::type() const {
    if (!_node)
        return Type::Null;
    switch (_node->type()) {
    case Json::value_t::boolean:
        return Type::Bool;
    // The library stores signed, unsigned and floating numbers as separate kinds; callers see a
    // single Number type and use IsInteger to tell them apart.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return Type::Number;
    case Json::value_t::string:
        return Type::String;
    case Json::value_t::array:
        return Type::Array;
    case Json::value_t::object:
        return Type::Object;
    default:
        return Type::Null;
    }
}

// True for signed and unsigned storage alike. A literal too large for 64 bits, such as
// 18446744073709551616, is parsed as floating point and so doesn't count as an integer.
bool JsonValue::IsInteger() const {
    return _node && _node->is_number_integer();
}

const char* JsonValue::TypeName(Type type) {
    switch (type) {
    case Type::Null:
        return "null";
    case Type::Bool:
        return "a boolean";
    case Type::Number:
        return "a number";
    case Type::String:
        return "a string";
    case Type::Array:
        return "an array";
    case Type::Object:
        return "an object";
    }
    return "?";
}

Engine::Error JsonValue::WrongType(const char* expected) const {
    // Numbers are quoted by value because a range failure would make no sense without it: AsInt on
    // 3000000000 gives "expected a 32-bit integer, got the number 3000000000". Other types are
    // only named, which keeps long strings and whole objects out of the message.
    std::string got = IsNumber() ? "the number " + Dump() : std::string(TypeName(type()));
    return Engine::Error{std::string("expected ") + expected + ", got " + got};
}

Engine::Result<std::string> JsonValue::AsString() const {
    if (!IsString())
        return WrongType("a string");
    return _node->get_ref<const std::string&>();
}

Engine::Result<bool> JsonValue::AsBool() const {
    if (!IsBool())
        return WrongType("a boolean");
    return _node->get<bool>();
}

Engine::Result<std::int64_t> JsonValue::AsInt64() const {
    if (!IsInteger())
        return WrongType("an integer");
    // The parser stores non-negative integers as unsigned, so 5 takes this branch and -5 skips it.
    // 9223372036854775807 passes; 9223372036854775808 has no int64 value and is refused before the
    // cast.
    if (_node->is_number_unsigned()) {
        auto v = _node->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return WrongType("a 64-bit integer");
        return static_cast<std::int64_t>(v);
    }
    return _node->get<std::int64_t>();
}

Engine::Result<std::uint64_t> JsonValue::AsUInt64() const {
    // IsInteger comes first because it also rules out a missing node. Signed storage is accepted
    // when it isn't negative, since JsonWriter::Int(5) stores a signed 5.
    if (!IsInteger() || (!_node->is_number_unsigned() && _node->get<std::int64_t>() < 0))
        return WrongType("an unsigned integer");
    return _node->get<std::uint64_t>();
}

Engine::Result<int> JsonValue::AsInt() const {
    auto v = AsInt64();
    // An integer too big even for AsInt64 is reported as out of the 32-bit range; anything else,
    // such as 1.5, keeps the "expected an integer" error.
    if (!v)
        return IsInteger() ? WrongType("a 32-bit integer") : v.error();
    if (*v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return WrongType("a 32-bit integer");
    return static_cast<int>(*v);
}

Engine::Result<double> JsonValue::AsDouble() const {
    if (!IsNumber())
        return WrongType("a number");
    return _node->get<double>();
}

Engine::Result<float> JsonValue::AsFloat() const {
    auto v = AsDouble();
    if (!v)
        return v.error();
    // Checked before the cast because converting a double beyond float's range is undefined: 1e39
    // fails. Lost precision is accepted, so 0.1 becomes the nearest float.
    if (std::fabs(*v) > std::numeric_limits<float>::max())
        return WrongType("a 32-bit float");
    return static_cast<float>(*v);
}

bool JsonValue::Has(std::string_view key) const {
    return Find(key).has_value();
}

// A member whose value is null is still found: for {"a":null}, Find("a") returns a handle of type
// Null and Has("a") is true.
std::optional<JsonValue> JsonValue::Find(std::string_view key) const {
    if (!IsObject())
        return std::nullopt;
    auto it = _node->find(key);
    if (it == _node->end())
        return std::nullopt;
    return Child(*it);
}

std::optional<JsonValue> JsonValue::FindIgnoringCase(std::string_view key) const {
    if (auto exact = Find(key))
        return exact;
    if (!IsObject())
        return std::nullopt;
    // Walks the members in document order. With {"ID":1,"id":2}, the key "Id" gives 1, while "id"
    // was already answered with 2 by the exact lookup.
    for (const auto& [name, value] : _node->items()) {
        if (FoldedEqual(name, key))
            return Child(value);
    }
    return std::nullopt;
}

std::vector<std::string> JsonValue::Keys() const {
    std::vector<std::string> keys;
    if (IsObject()) {
        for (const auto& member : _node->items())
            keys.push_back(member.key());
    }
    return keys;
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::Members() const {
    std::vector<std::pair<std::string, JsonValue>> members;
    if (IsObject()) {
        for (const auto& member : _node->items())
            members.emplace_back(member.key(), Child(member.value()));
    }
    return members;
}

std::vector<JsonValue> JsonValue::Elements() const {
    std::vector<JsonValue> elements;
    if (IsArray()) {
        for (const auto& element : *_node)
            elements.push_back(Child(element));
    }
    return elements;
}

std::size_t JsonValue::size() const {
    // The type check is needed because the library counts a scalar as one element, and it also
    // covers a missing node.
    return (IsArray() || IsObject()) ? _node->size() : 0;
}

Engine::Result<JsonValue> JsonValue::Get(std::string_view key) const {
    if (!IsObject())
        return WrongType("an object");
    auto member = Find(key);
    if (!member)
        return Engine::Error{"key \"" + std::string(key) + "\" is missing"};
    return *member;
}

namespace {

// Looks the key up and converts it, prefixing a conversion failure with the key.
template <class T, class Convert>
Engine::Result<T> GetAs(const JsonValue& object, std::string_view key, Convert convert) {
    // Get's errors pass through unchanged: the missing-key message already names the key.
    auto member = object.Get(key);
    if (!member)
        return member.error();
    Engine::Result<T> converted = convert(*member);
    // For {"a":null}, GetString("a") fails with: key "a": expected a string, got null.
    if (!converted)
        return Engine::Error{KeyError(key, converted.error().Message)};
    return converted;
}

} // namespace

Engine::Result<std::string> JsonValue::GetString(std::string_view key) const {
    return GetAs<std::string>(*this, key, [](const JsonValue& v) { return v.AsString(); });
}
Engine::Result<bool> JsonValue::GetBool(std::string_view key) const {
    return GetAs<bool>(*this, key, [](const JsonValue& v) { return v.AsBool(); });
}
Engine::Result<int> JsonValue::GetInt(std::string_view key) const {
    return GetAs<int>(*this, key, [](const JsonValue& v) { return v.AsInt(); });
}
Engine::Result<std::int64_t> JsonValue::GetInt64(std::string_view key) const {
    return GetAs<std::int64_t>(*this, key, [](const JsonValue& v) { return v.AsInt64(); });
}
Engine::Result<double> JsonValue::GetDouble(std::string_view key) const {
    return GetAs<double>(*this, key, [](const JsonValue& v) { return v.AsDouble(); });
}
Engine::Result<float> JsonValue::GetFloat(std::string_view key) const {
    return GetAs<float>(*this, key, [](const JsonValue& v) { return v.AsFloat(); });
}
Engine::Result<JsonValue> JsonValue::GetObject(std::string_view key) const {
    return GetAs<JsonValue>(*this, key, [](const JsonValue& v) -> Engine::Result<JsonValue> {
        // A handle can't be converted further, so the type is checked here; without this a number
        // would be returned as if it were an object.
        if (!v.IsObject())
            return v.WrongType("an object");
        return v;
    });
}
Engine::Result<std::vector<JsonValue>> JsonValue::GetArray(std::string_view key) const {
    return GetAs<std::vector<JsonValue>>(*this, key,
                                         [](const JsonValue& v) -> Engine::Result<std::vector<JsonValue>> {
                                             if (!v.IsArray())
                                                 return v.WrongType("an array");
                                             return v.Elements();
                                         });
}

std::string JsonValue::Dump(int indent) const {
    // Text we were given as invalid UTF-8 is written with replacement characters, not thrown.
    return (_node ? *_node : NullJson()).dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Compares contents, not addresses, so a default-constructed value equals a parsed null. Numbers
// compare across storage kinds: 1 equals 1.0.
bool JsonValue::operator==(const JsonValue& other) const {
    return (_node ? *_node : NullJson()) == (other._node ? *other._node : NullJson());
}

} // namespace Platform

/*
 * Builds a JSON tree in memory and turns it into text or a JsonValue. Each value goes through
 * Impl::Place, which puts it at the top level, under the pending key or at the end of the
 * innermost open array. Begin calls also push the new container on a stack that End calls pop, and
 * the stack must be empty before the result is taken.
 */
#include "platform/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <cassert>
#include <charconv>
#include <optional>
#include <vector>

namespace Platform {

using Json = nlohmann::ordered_json;

struct JsonWriter::Impl {
    Json root;
    bool written = false;
    // The pointers stay valid because only the innermost container grows; its parents, whose
    // storage holds it, don't change until it is ended.
    std::vector<Json*> open; // the containers begun and not yet ended, innermost last
    std::optional<std::string> key;

    // Places a value where the writer stands and returns it.
    Json& Place(Json value) {
        if (open.empty()) {
            assert(!written && "a JSON document has one top-level value");
            written = true;
            root = std::move(value);
            return root;
        }
        Json& container = *open.back();
        if (container.is_object()) {
            assert(key && "a value inside an object needs a key");
            // A new key is appended, while a repeated one reuses its slot: writing a=1, b=2, a=3
            // gives {"a":3,"b":2}.
            Json& slot = container[*key];
            key.reset();
            slot = std::move(value);
            return slot;
        }
        assert(!key && "a key outside an object");
        container.push_back(std::move(value));
        return container.back();
    }
};

JsonWriter::JsonWriter() : _impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs in order to delete it.
JsonWriter::~JsonWriter() = default;

void JsonWriter::BeginObject() {
    _impl->open.push_back(&_impl->Place(Json::object()));
}
void JsonWriter::BeginArray() {
    _impl->open.push_back(&_impl->Place(Json::array()));
}

void JsonWriter::EndObject() {
    // The key check catches a Key call that never got its value.
    assert(!_impl->open.empty() && _impl->open.back()->is_object() && !_impl->key);
    _impl->open.pop_back();
}

void JsonWriter::EndArray() {
    assert(!_impl->open.empty() && _impl->open.back()->is_array());
    _impl->open.pop_back();
}

void JsonWriter::Key(std::string_view key) {
    assert(!_impl->open.empty() && _impl->open.back()->is_object() && !_impl->key);
    // Copied, since the caller's text may be gone before the value arrives.
    _impl->key = std::string(key);
}

void JsonWriter::Null() {
    _impl->Place(nullptr);
}
void JsonWriter::Bool(bool value) {
    _impl->Place(value);
}
void JsonWriter::Int(std::int64_t value) {
    _impl->Place(value);
}
void JsonWriter::UInt(std::uint64_t value) {
    _impl->Place(value);
}
// NaN and infinity stay numbers in the tree, but Dump writes them as null.
void JsonWriter::Double(double value) {
    _impl->Place(value);
}

void JsonWriter::Float(float value) {
    // Widening 0.1f gives 0.100000001490116; going through the float's shortest text keeps 0.1.
    char digits[32];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    assert(ec == std::errc());
    // Keeps the plain widening if from_chars stores nothing.
    double widened = value;
    std::from_chars(digits, end, widened);
    _impl->Place(widened);
}

void JsonWriter::String(std::string_view text) {
    _impl->Place(std::string(text));
}

void JsonWriter::Value(const JsonValue& value) {
    _impl->Place(value.node() ? *value.node() : Json());
}

std::string JsonWriter::Dump(int indent) const {
    assert(_impl->open.empty() && "a JSON container was begun and not ended");
    return _impl->root.dump(indent, ' ', false, Json::error_handler_t::replace);
}

JsonValue JsonWriter::ToValue() const {
    assert(_impl->open.empty() && "a JSON container was begun and not ended");
    // Adopts a copy, so the writer keeps its own tree.
    return JsonValue::Adopt(Json(_impl->root));
}

} // namespace Platform

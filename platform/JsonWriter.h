#pragma once

#include "platform/JsonValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// Builds a JSON document value by value, in the order written: objects keep their keys in the
// order of the Key calls. Misuse (a value without a key inside an object, an unbalanced End)
// is a programmer mistake and fails an assert.
class JsonWriter {
public:
    JsonWriter();
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key); // the next value's key; a repeated key replaces the earlier value

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    void Double(double value);
    void Float(float value); // written with the float's shortest digits (0.1f as 0.1)
    void String(std::string_view text);
    void Value(const JsonValue& value); // a parsed value, copied in

    // The document written so far (null when nothing was). Compact unless indent >= 0.
    std::string Dump(int indent = -1) const;
    JsonValue ToValue() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform

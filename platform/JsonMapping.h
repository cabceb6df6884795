/*
 * Converts between JsonValue trees and C++ values, choosing the code for each type at compile
 * time. Reading runs from FromJson, which parses the text, to FromValue, which starts from a
 * default-built target, and on to Read, which recurses through records, maps, vectors and
 * optionals with a path that grows on the way down for error messages. Write goes the opposite way
 * and hands the parts of a value to a JsonWriter in sequence. Read and Write are each a chain of
 * type tests in which the first match wins, so the order of the branches matters.
 */
#pragma once

#include "engine/Result.h"
#include "platform/JsonFields.h"
#include "platform/JsonValue.h"
#include "platform/JsonWriter.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// The reading and writing shared by JsonMapper and PlainJson. Use those two; this is their engine.

namespace Platform {

// Passed as a template argument, so each style compiles to its own code. It decides key lookup,
// the use of custom converters and what an empty optional is written as; null, enum names and
// integer ranges are read alike in both.
enum class JsonStyle {
    Mapped, // object mapper: keys without regard to case, none written as null, custom converters
    Plain,  // plain records: exact keys, never null (an empty optional is written as its default)
};

namespace JsonDetail {

// These traits match the exact type only: a const or reference-qualified T falls through to
// false_type.
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOrderedMap : std::false_type {};
template <class T> struct IsOrderedMap<std::vector<std::pair<std::string, T>>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
// Depends on T so that a static_assert on it fires only when the branch holding it is
// instantiated; a plain false could be rejected as soon as the template is parsed.
template <class> inline constexpr bool Unsupported = false;

template <class T>
concept Record = requires {
    T::JsonFields();
};
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T e) {
    JsonEnumNames(e);
};
// A type may take over its own object-mapper reading or writing with these, found by
// argument-dependent lookup beside the type:
//   Engine::Result<void> ReadMapped(const Platform::JsonValue&, T&);
//   void WriteMapped(Platform::JsonWriter&, const T&);
template <class T>
concept CustomReader = requires(const JsonValue& v, T& t) {
    { ReadMapped(v, t) } -> std::same_as<Engine::Result<void>>;
};
// Tested apart from CustomReader, so a type may take over one direction and leave the other to the
// built-in branches.
template <class T>
concept CustomWriter = requires(JsonWriter& w, const T& t) {
    WriteMapped(w, t);
};

// Folds only the ASCII letters A to Z, whatever the locale. Other bytes must match exactly, so
// accented letters in UTF-8 that differ in case stay different.
inline bool FoldedEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

inline Engine::Error At(const std::string& path, const std::string& what) {
    return {path + ": " + what};
}

// Declared ahead because ReadRecord calls Read for its fields while Read calls ReadRecord for
// nested records.
template <JsonStyle S, class T>
Engine::Result<void> Read(const JsonValue& v, T& out, const std::string& path);

template <class E> Engine::Result<void> ReadEnum(const JsonValue& v, E& out, const std::string& path) {
    // E{} only selects the overload by its type; zero need not be one of the enumerators.
    constexpr auto names = JsonEnumNames(E{});
    if (v.IsString()) {
        std::string text = *v.AsString();
        for (const auto& entry : names) {
            if (entry.name == text) {
                out = entry.value;
                return Engine::Ok();
            }
        }
        // A second pass, so that an exact name wins wherever it is declared. With names Open and
        // OPEN, "OPEN" gives OPEN, while "open" gives Open, the first that matches.
        for (const auto& entry : names) {
            if (FoldedEqual(entry.name, text)) {
                out = entry.value;
                return Engine::Ok();
            }
        }
        return At(path, "\"" + text + "\" is not a name of the enumeration");
    }
    if (v.IsInteger()) {
        auto number = v.AsInt64();
        for (const auto& entry : names) {
            // A number that does not convert to int64 matches no entry and ends in the error
            // below.
            if (number && static_cast<std::int64_t>(entry.value) == *number) {
                out = entry.value;
                return Engine::Ok();
            }
        }
        return At(path, v.Dump() + " is not a value of the enumeration");
    }
    return At(path,
              std::string("expected an enumeration name or number, got ") + JsonValue::TypeName(v.type()));
}

// Fills the fields in the order JsonFields lists them and stops at the first failure; fields read
// before it keep their new values in out.
template <JsonStyle S, class T>
Engine::Result<void> ReadRecord(const JsonValue& v, T& out, const std::string& path) {
    if (!v.IsObject())
        return At(path, std::string("expected an object, got ") + JsonValue::TypeName(v.type()));
    Engine::Result<void> result;
    auto readField = [&](const auto& field) {
        std::optional<JsonValue> member =
            S == JsonStyle::Mapped ? v.FindIgnoringCase(field.name) : v.Find(field.name);
        if (!member)
            return true; // a missing key leaves the field's default
        result = Read<S>(*member, out.*field.member, path + "." + std::string(field.name));
        return result.ok();
    };
    // The && fold stops once readField returns false. Without that, a later field that reads well
    // would overwrite the error held in result.
    std::apply([&](const auto&... fields) { (readField(fields) && ...); }, T::JsonFields());
    return result;
}

template <JsonStyle S, class T>
Engine::Result<void> Read(const JsonValue& v, T& out, const std::string& path) {
    if constexpr (IsOptional<T>::value) {
        if (v.IsNull()) {
            out.reset();
            return Engine::Ok();
        }
        // The optional must hold a value before Read can fill it; it stays engaged even if that
        // read fails.
        out.emplace();
        return Read<S>(v, *out, path);
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        // Handled before the null test below, so a JsonValue field can store an explicit null.
        out = v;
        return Engine::Ok();
    } else {
        // Custom readers come after this test and therefore never see null.
        if (v.IsNull())
            return Engine::Ok(); // null reads as none: the default stays
        if constexpr (S == JsonStyle::Mapped && CustomReader<T>) {
            auto read = ReadMapped(v, out);
            return read ? read : At(path, read.error().Message);
        } else if constexpr (std::is_same_v<T, bool>) {
            // bool is an integral type too, so it has to be caught before the integer branch.
            auto b = v.AsBool();
            if (!b)
                return At(path, b.error().Message);
            out = *b;
        } else if constexpr (std::is_integral_v<T>) {
            // For std::int8_t and the input 300, AsInt64 gives 300, which is above 127, and the
            // message names the range -128 to 127.
            auto fail = [&] {
                return At(path, "expected an integer from " + std::to_string(std::numeric_limits<T>::min()) +
                                    " to " + std::to_string(std::numeric_limits<T>::max()) + ", got " +
                                    (v.IsNumber() ? "the number " + v.Dump()
                                                  : std::string(JsonValue::TypeName(v.type()))));
            };
            if constexpr (std::is_signed_v<T>) {
                auto n = v.AsInt64();
                if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max())
                    return fail();
                out = static_cast<T>(*n);
            } else {
                // Unsigned types take their own route because a std::uint64_t can exceed the int64
                // maximum, and so that both sides of the comparison are unsigned.
                auto n = v.AsUInt64();
                if (!n || *n > std::numeric_limits<T>::max())
                    return fail();
                out = static_cast<T>(*n);
            }
        } else if constexpr (std::is_same_v<T, float>) {
            auto f = v.AsFloat();
            if (!f)
                return At(path, f.error().Message);
            out = *f;
        } else if constexpr (std::is_floating_point_v<T>) {
            auto d = v.AsDouble();
            if (!d)
                return At(path, d.error().Message);
            out = static_cast<T>(*d);
        } else if constexpr (std::is_same_v<T, std::string>) {
            auto s = v.AsString();
            if (!s)
                return At(path, s.error().Message);
            out = std::move(*s);
        } else if constexpr (std::is_enum_v<T>) {
            static_assert(NamedEnum<T>, "declare the enum's names with NIMBREL_JSON_ENUM beside it");
            return ReadEnum(v, out, path);
        } else if constexpr (IsOrderedMap<T>::value || IsStringMap<T>::value) {
            // An OrderedMap is itself a std::vector of pairs, so this branch must precede the
            // vector one, which would expect a JSON array.
            if (!v.IsObject())
                return At(path, std::string("expected an object, got ") + JsonValue::TypeName(v.type()));
            for (auto& [key, member] : v.Members()) {
                // value_type is a pair for both containers, so second_type names the mapped type
                // in either case.
                typename T::value_type::second_type item{};
                auto read = Read<S>(member, item, path + "[\"" + key + "\"]");
                if (!read)
                    return read;
                if constexpr (IsOrderedMap<T>::value)
                    out.emplace_back(key, std::move(item));
                else
                    out.insert_or_assign(key, std::move(item));
            }
        } else if constexpr (IsVector<T>::value) {
            if (!v.IsArray())
                return At(path, std::string("expected an array, got ") + JsonValue::TypeName(v.type()));
            std::size_t index = 0;
            for (const auto& element : v.Elements()) {
                // A null element leaves this fresh item as it is and still takes its place:
                // [1,null,3] read into a vector of int gives 1, 0, 3.
                typename T::value_type item{};
                auto read = Read<S>(element, item, path + "[" + std::to_string(index++) + "]");
                if (!read)
                    return read;
                out.push_back(std::move(item));
            }
        } else if constexpr (Record<T>) {
            return ReadRecord<S>(v, out, path);
        } else {
            static_assert(Unsupported<T>, "this type has no JSON mapping");
        }
        return Engine::Ok();
    }
}

// Mirrors Read but returns no status. A custom writer is tested first here, ahead of the optional
// branch, unlike the custom reader in Read.
template <JsonStyle S, class T> void Write(JsonWriter& w, const T& value) {
    if constexpr (S == JsonStyle::Mapped && CustomWriter<T>) {
        WriteMapped(w, value);
    } else if constexpr (IsOptional<T>::value) {
        // An empty optional of int becomes null in the Mapped style and 0 in the Plain style,
        // where a default-built value stands in.
        if (value)
            Write<S>(w, *value);
        else if constexpr (S == JsonStyle::Mapped)
            w.Null();
        else
            Write<S>(w, typename T::value_type{});
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        w.Value(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        w.Bool(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        w.Int(value);
    } else if constexpr (std::is_integral_v<T>) {
        w.UInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        w.Double(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.String(value);
    } else if constexpr (std::is_enum_v<T>) {
        w.Int(static_cast<std::int64_t>(value)); // enums are written by number
    } else if constexpr (IsOrderedMap<T>::value || IsStringMap<T>::value) {
        w.BeginObject();
        for (const auto& [key, item] : value) {
            w.Key(key);
            Write<S>(w, item);
        }
        w.EndObject();
    } else if constexpr (IsVector<T>::value) {
        w.BeginArray();
        // The cast makes T deduce as the element type even where iterating a std::vector<bool>
        // yields a proxy object instead of a bool.
        for (const auto& item : value)
            Write<S>(w, static_cast<const typename T::value_type&>(item));
        w.EndArray();
    } else if constexpr (Record<T>) {
        w.BeginObject();
        // The comma fold runs left to right, so each key is written directly before its own value
        // and the fields keep their listed order.
        std::apply(
            [&](const auto&... fields) { ((w.Key(fields.name), Write<S>(w, value.*fields.member)), ...); },
            T::JsonFields());
        w.EndObject();
    } else {
        static_assert(Unsupported<T>, "this type has no JSON mapping");
    }
}

// T must be default-constructible, and its member initialisers supply the values for missing or
// null keys. On failure the half-filled object is dropped and only the error is returned.
template <JsonStyle S, class T> Engine::Result<T> FromValue(const JsonValue& value) {
    T out{};
    auto read = Read<S>(value, out, "$");
    if (!read)
        return read.error();
    return out;
}

template <JsonStyle S, class T> Engine::Result<T> FromJson(std::string_view text) {
    auto parsed = JsonValue::Parse(text);
    // A parse error is passed on unchanged, without the "$" path that errors from Read carry.
    if (!parsed)
        return parsed.error();
    return FromValue<S, T>(*parsed);
}

} // namespace JsonDetail
} // namespace Platform

#pragma once

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

// How records and enums describe themselves to the JSON mappers, once, for reading and writing.
//
//   struct Hex {
//       int q = 0;
//       int r = 0;
//       NIMBREL_JSON_FIELDS(Hex, q, r)     // keys "q", "r", written in this order
//   };
//   enum class HexState { Closed, Open };
//   NIMBREL_JSON_ENUM(HexState, Closed, Open)   // beside the enum, in its namespace
//
// A key that differs from the member's name is written out by hand:
//   static constexpr auto JsonFields() { return std::make_tuple(Platform::Field("energy_total",
//   &Turn::energyTotal)); }

namespace Platform {

// A JSON object read and written in key order (the mappers' std::map sorts its keys).
template <class T> using OrderedMap = std::vector<std::pair<std::string, T>>;

template <class Owner, class Member> struct JsonField {
    std::string_view name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr JsonField<Owner, Member> Field(std::string_view name, Member Owner::*member) {
    return {name, member};
}

template <class E> struct JsonEnumName {
    E value;
    std::string_view name;
};

} // namespace Platform

#define NIMBREL_JSON_PARENS ()
// Enough rescans for records of up to about 80 fields.
#define NIMBREL_JSON_EXPAND(...) NIMBREL_JSON_EXPAND4(NIMBREL_JSON_EXPAND4(NIMBREL_JSON_EXPAND4(__VA_ARGS__)))
#define NIMBREL_JSON_EXPAND4(...)                                                                            \
    NIMBREL_JSON_EXPAND3(NIMBREL_JSON_EXPAND3(NIMBREL_JSON_EXPAND3(__VA_ARGS__)))
#define NIMBREL_JSON_EXPAND3(...)                                                                            \
    NIMBREL_JSON_EXPAND2(NIMBREL_JSON_EXPAND2(NIMBREL_JSON_EXPAND2(__VA_ARGS__)))
#define NIMBREL_JSON_EXPAND2(...)                                                                            \
    NIMBREL_JSON_EXPAND1(NIMBREL_JSON_EXPAND1(NIMBREL_JSON_EXPAND1(__VA_ARGS__)))
#define NIMBREL_JSON_EXPAND1(...) __VA_ARGS__
// Applies macro(context, x) to each further argument, separated by commas.
#define NIMBREL_JSON_FOR_EACH(macro, context, ...)                                                           \
    __VA_OPT__(NIMBREL_JSON_EXPAND(NIMBREL_JSON_FOR_EACH_STEP(macro, context, __VA_ARGS__)))
#define NIMBREL_JSON_FOR_EACH_STEP(macro, context, first, ...)                                               \
    macro(context, first)                                                                                    \
        __VA_OPT__(, NIMBREL_JSON_FOR_EACH_AGAIN NIMBREL_JSON_PARENS(macro, context, __VA_ARGS__))
#define NIMBREL_JSON_FOR_EACH_AGAIN() NIMBREL_JSON_FOR_EACH_STEP

#define NIMBREL_JSON_FIELD_ENTRY(Type, member) ::Platform::Field(#member, &Type::member)
#define NIMBREL_JSON_ENUM_ENTRY(Type, value)                                                                 \
    ::Platform::JsonEnumName<Type> {                                                                         \
        Type::value, #value                                                                                  \
    }

// Inside a record: its fields, keyed by their names, in declaration order.
#define NIMBREL_JSON_FIELDS(Type, ...)                                                                       \
    static constexpr auto JsonFields() {                                                                     \
        return std::make_tuple(NIMBREL_JSON_FOR_EACH(NIMBREL_JSON_FIELD_ENTRY, Type, __VA_ARGS__));          \
    }

// Beside an enum (found by argument-dependent lookup): every value with its name.
#define NIMBREL_JSON_ENUM(Type, ...)                                                                         \
    constexpr auto JsonEnumNames(Type) {                                                                     \
        return std::array{NIMBREL_JSON_FOR_EACH(NIMBREL_JSON_ENUM_ENTRY, Type, __VA_ARGS__)};                \
    }

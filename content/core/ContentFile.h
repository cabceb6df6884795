#pragma once

#include "engine/Result.h"
#include "platform/JsonMapper.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

namespace Nimbrel::Content {

// Reads one authored table into its record through the object mapper. Unlike a backend answer, a
// content file names every key its record declares (only std::optional fields may be left out), so
// a misspelt key fails here instead of leaving a default in the game. Every failure names the file
// and the key: "<file>: $.missions[2].name: missing key".
template <class T> Engine::Result<T> ReadContentFile(const std::filesystem::path& file);

// An authored name's value; an unknown name fails naming the file, the key and the known names.
template <class E>
Engine::Result<E> OneOf(const std::string& text, std::initializer_list<std::pair<E, const char*>> names,
                        const std::filesystem::path& file, const std::string& key);

// For a table that the start-up check (LoadContentTables) has read already: a failure here means an
// install that skipped it, so the run stops with the message instead of playing on a default.
template <class T> T LoadedOrStop(Engine::Result<T> loaded);

namespace ContentFileDetail {

[[noreturn]] void Stop(const Engine::Error& error);

Engine::Result<Platform::JsonValue> ParseFile(const std::filesystem::path& file);
Engine::Error InFile(const std::filesystem::path& file, const Engine::Error& error);

template <class T> Engine::Result<void> RequireKeys(const Platform::JsonValue& v, const std::string& path) {
    using namespace Platform::JsonDetail;
    if constexpr (IsOptional<T>::value) {
        return v.IsNull() ? Engine::Ok() : RequireKeys<typename T::value_type>(v, path);
    } else if constexpr (IsOrderedMap<T>::value || IsStringMap<T>::value) {
        if (v.IsObject())
            for (const auto& [key, member] : v.Members())
                if (auto required =
                        RequireKeys<typename T::value_type::second_type>(member, path + "[\"" + key + "\"]");
                    !required)
                    return required;
        return Engine::Ok();
    } else if constexpr (IsVector<T>::value) {
        std::size_t index = 0;
        if (v.IsArray())
            for (const auto& element : v.Elements())
                if (auto required = RequireKeys<typename T::value_type>(
                        element, path + "[" + std::to_string(index++) + "]");
                    !required)
                    return required;
        return Engine::Ok();
    } else if constexpr (Record<T>) {
        // The mapper reports a value of the wrong type; this only adds the missing keys.
        if (!v.IsObject())
            return Engine::Ok();
        Engine::Result<void> result;
        auto check = [&](const auto& field) {
            using Member = std::remove_cvref_t<decltype(std::declval<T&>().*(field.member))>;
            const std::string at = path + "." + std::string(field.name);
            auto member = v.FindIgnoringCase(field.name);
            if (!member || member->IsNull()) {
                if (IsOptional<Member>::value)
                    return true;
                result = At(at, "missing key");
                return false;
            }
            result = RequireKeys<Member>(*member, at);
            return result.ok();
        };
        std::apply([&](const auto&... fields) { (check(fields) && ...); }, T::JsonFields());
        return result;
    } else {
        return Engine::Ok();
    }
}

} // namespace ContentFileDetail

template <class T> Engine::Result<T> ReadContentFile(const std::filesystem::path& file) {
    auto parsed = ContentFileDetail::ParseFile(file);
    if (!parsed)
        return parsed.error();
    if (auto required = ContentFileDetail::RequireKeys<T>(*parsed, "$"); !required)
        return ContentFileDetail::InFile(file, required.error());
    auto mapped = Platform::JsonMapper::FromValue<T>(*parsed);
    if (!mapped)
        return ContentFileDetail::InFile(file, mapped.error());
    return mapped;
}

template <class E>
Engine::Result<E> OneOf(const std::string& text, std::initializer_list<std::pair<E, const char*>> names,
                        const std::filesystem::path& file, const std::string& key) {
    std::string known;
    for (const auto& [value, name] : names) {
        if (text == name)
            return value;
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    return Engine::Error{file.string() + ": " + key + ": \"" + text + "\" is not one of " + known};
}

template <class T> T LoadedOrStop(Engine::Result<T> loaded) {
    if (!loaded)
        ContentFileDetail::Stop(loaded.error());
    return std::move(*loaded);
}

} // namespace Nimbrel::Content

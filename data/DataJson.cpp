/*
 * Wraps the JSON library so that bad input comes back as an empty optional or a null pointer.
 * Parse yields a tree, Find picks a member out of it, and AsInt narrows a member to 32 bits. Find
 * returns a pointer into the tree it was given, so that tree must outlive the result.
 */
#include "data/DataJson.h"

#include <cctype>
#include <limits>

namespace DataJson {

std::optional<Json> Parse(std::string_view text) {
    // The false argument turns exceptions off; a syntax error then gives a discarded value, which
    // the next test catches.
    Json tree = Json::parse(text.begin(), text.end(), nullptr, false);
    if (tree.is_discarded())
        return std::nullopt;
    return tree;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

const Json* Find(const Json& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    // With both "Q" and "q" present, "q" must find "q" even if "Q" comes first, so the loose pass
    // waits until the exact one fails.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.key() == key)
            return &it.value();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (SameText(it.key(), key))
            return &it.value();
    return nullptr;
}

std::optional<int32_t> AsInt(const Json& value) {
    // is_number_integer also holds for unsigned values, so these go first: 2^64 - 1 read as
    // int64_t would become -1 and pass the range test.
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return std::nullopt;
        return static_cast<int32_t>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(v);
    }
    return std::nullopt;
}

std::string Quote(std::string_view text) {
    // Invalid UTF-8 is replaced rather than thrown on, so writing a deck cannot fail.
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace DataJson

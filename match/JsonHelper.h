#pragma once

#include "engine/Result.h"
#include "platform/PlainJson.h"

#include <string>
#include <string_view>
#include <vector>

namespace NimbrelServer {

// Bare JSON arrays through the plain-record mapper, which reads and writes records only: the
// array travels as the field "items" of a wrapper record.
class JsonHelper {
public:
    template <class T> struct Wrapper {
        std::vector<T> items;
        NIMBREL_JSON_FIELDS(Wrapper, items)
    };

    static std::string WrapArray(std::string_view arrayText) {
        return "{ \"items\": " + std::string(arrayText) + "}";
    }
    // The text of a JSON array; elements are read field by field by their exact names.
    template <class T> static Engine::Result<std::vector<T>> FromJson(std::string_view arrayText) {
        return FromJsonWrapped<T>(WrapArray(arrayText));
    }
    template <class T> static Engine::Result<std::vector<T>> FromJsonWrapped(std::string_view wrapperText) {
        auto wrapper = Platform::PlainJson::FromJson<Wrapper<T>>(wrapperText);
        if (!wrapper)
            return wrapper.error();
        return std::move(wrapper->items);
    }
    // The wrapper's text, {"items":[...]}.
    template <class T> static std::string ToJson(const std::vector<T>& items, bool pretty = false) {
        return Platform::PlainJson::ToJson(Wrapper<T>{items}, pretty);
    }
};

} // namespace NimbrelServer

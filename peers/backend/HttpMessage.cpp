/*
 * Finds request headers by scanning them in the order sent; lengths are compared before the text,
 * so the comparison never reads past a view, and HasHeader tells an empty header from a missing
 * one.
 */
#include "peers/backend/HttpMessage.h"

#include <strings.h>

namespace NimbrelBackend {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

std::string_view HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : Headers)
        if (SameName(key, name))
            return value;
    return {};
}

bool HttpRequest::HasHeader(std::string_view name) const {
    for (const auto& header : Headers)
        if (SameName(header.first, name))
            return true;
    return false;
}

} // namespace NimbrelBackend

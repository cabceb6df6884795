#include "platform/HttpRequest.h"

namespace Platform {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : Headers) {
        if (SameName(key, name))
            return value;
    }
    return std::nullopt;
}

const char* HttpFailureKindName(HttpFailureKind kind) {
    switch (kind) {
    case HttpFailureKind::Connection:
        return "Connection";
    case HttpFailureKind::Timeout:
        return "Timeout";
    case HttpFailureKind::Tls:
        return "Tls";
    case HttpFailureKind::Aborted:
        return "Aborted";
    }
    return "?";
}

} // namespace Platform

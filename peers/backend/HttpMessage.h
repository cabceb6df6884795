#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace NimbrelBackend {

// One request as the front read it whole: the target without its query, headers as sent.
struct HttpRequest {
    std::string Method;
    std::string Path;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;

    // The first header of that name, ignoring case; empty when there is none. A view into the
    // request: it lives as long as the request does.
    std::string_view Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

struct HttpAnswer {
    int Status = 200;
    std::string ContentType = "application/json";
    std::string Body;
    // A test fault: the headers promise this many bytes, none follow and the connection closes.
    size_t DropAfterPromising = 0;
};

} // namespace NimbrelBackend

#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class Url {
public:
    // RFC 3986 percent-encoding of a query key or value: every byte other than the unreserved
    // A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case hex), exactly once ("%" itself becomes %25).
    static std::string EncodeQueryComponent(std::string_view text);

    // "k1=v1&k2=v2" in the given order, each key and value encoded; no leading "?".
    static std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& pairs);
};

} // namespace Platform

#pragma once

#include <string>
#include <string_view>

namespace Platform {

// Percent-encodes everything but the RFC 3986 unreserved characters (A-Z a-z 0-9 - . _ ~),
// as a data string inside a query or a path segment. UTF-8 bytes are encoded one by one.
std::string EscapeDataString(std::string_view text);

} // namespace Platform

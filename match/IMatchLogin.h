#pragma once

#include <string>

namespace NimbrelServer {

// What the match connection authenticates with: the backend login's session ticket and the
// backend settings' title id.
struct MatchLoginInfo {
    std::string SessionTicket;
    std::string TitleId;

    bool operator==(const MatchLoginInfo&) const = default;
};

// Filled by the backend login; read at each socket connection, so a later login is picked up.
class IMatchLogin {
public:
    virtual ~IMatchLogin() = default;
    virtual MatchLoginInfo GetMatchLoginInfo() const = 0;
};

} // namespace NimbrelServer

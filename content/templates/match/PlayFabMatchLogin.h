#pragma once

#include "engine/Component.h"
#include "match/IMatchLogin.h"

namespace Nimbrel::Content {

// The match connection's login, read from the backend object's kept login at each connection, so a
// sign-in made after this was created is picked up. Empty while there is no backend object or no login.
class PlayFabMatchLogin : public Engine::Component, public NimbrelServer::IMatchLogin {
public:
    NimbrelServer::MatchLoginInfo GetMatchLoginInfo() const override;
};

} // namespace Nimbrel::Content

#pragma once

#include "match/IServer.h"
#include "match/MatchEnums.h"

#include <memory>

namespace NimbrelServer {

// The scripted server of a mission's server type, for Server::SetTutorialServerFactory.
std::unique_ptr<IServer> CreateTutorialServer(LocalServerType serverType);

} // namespace NimbrelServer

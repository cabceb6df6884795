#pragma once

#include "platform/JsonFields.h"
#include "shell/tutorial/LocalServerType.h"

namespace NimbrelServer::CommandData {

enum class HexState { Closed = 0, Open = 1, Revealed = 2, Hit = 3 };
NIMBREL_JSON_ENUM(HexState, Closed, Open, Revealed, Hit)

enum class ChestFeedback { Loser = 0, ChestLimit = 1 };
NIMBREL_JSON_ENUM(ChestFeedback, Loser, ChestLimit)

} // namespace NimbrelServer::CommandData

namespace NimbrelServer {

// The back end that plays online matches.
enum class ServerType { LOCAL = 0, REMOTE = 1 };
NIMBREL_JSON_ENUM(ServerType, LOCAL, REMOTE)

} // namespace NimbrelServer

#pragma once

#include "platform/JsonFields.h"

namespace NimbrelServer {

// Which scripted tutorial server runs a mission.
enum class LocalServerType { BASIC_SHOT = 0, BASIC_SKILL = 1, FREE_BATTLE = 2 };
NIMBREL_JSON_ENUM(LocalServerType, BASIC_SHOT, BASIC_SKILL, FREE_BATTLE)

} // namespace NimbrelServer

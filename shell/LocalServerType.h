#pragma once

namespace NimbrelServer {

// Which scripted tutorial server runs a mission.
enum class LocalServerType { BASIC_SHOT = 0, BASIC_SKILL = 1, FREE_BATTLE = 2 };

} // namespace NimbrelServer

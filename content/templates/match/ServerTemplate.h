#pragma once

#include "engine/Result.h"

#include <filesystem>
#include <string>

namespace Engine {
class Runtime;
}

namespace Nimbrel::Content {

inline constexpr const char* ServerTemplatePath = "Server";
inline constexpr const char* kLocalMatchInfoFile = "rules/matchInfo.json";

// The match info of the matches played on the device, as its text: the local player is the first
// and the profile, the bot ("BOT") the second, as the game core numbers them.
Engine::Result<std::string> LoadLocalMatchInfo(const std::filesystem::path& contentFolder);

// The template "Server", tagged "Server": the match object with its remote back end (configured from
// the RemoteServerConfigAsset asset, signed in through the backend object's login), the on-device back
// end and its game core over the authored rules and the local match info, and the mission tutorial
// servers.
void RegisterServerTemplate(Engine::Runtime& runtime);

} // namespace Nimbrel::Content

#pragma once

namespace Engine {
class Runtime;
}

namespace Nimbrel::Content {

inline constexpr const char* ServerTemplatePath = "Server";

// The template "Server", tagged "Server": the match object with its remote back end (configured from
// the RemoteServerConfigAsset asset, signed in through the backend object's login), the on-device back
// end and its game core over the authored rules, and the mission tutorial servers.
void RegisterServerTemplate(Engine::Runtime& runtime);

} // namespace Nimbrel::Content

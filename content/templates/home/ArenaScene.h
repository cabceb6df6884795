#pragma once

namespace Engine {
class Scene;
}

namespace Nimbrel::Content {

// The link the home screen's community button opens.
inline constexpr const char* kCommunityUrl = "https://community.nimbrel.example/group";

// The home screen ARENA: the top bar, the league label, the play, settings, news and community
// buttons, the chest rack (its own builder), a hidden level-up panel, and the tutorial's dialogue
// and hand steps.
void BuildArenaScene(Engine::Scene& scene);

} // namespace Nimbrel::Content

#pragma once

#include "engine/Math.h"

namespace Engine {
class Scene;
}

namespace Nimbrel::Content {

// The link the home screen's community button opens.
inline constexpr const char* kCommunityUrl = "https://community.nimbrel.example/group";

// Screen points the chest tutorial's hand taps: the rack's first chest, the chest details popup's
// open button and the menu bar's hangar button. The screens place those there; the rack centres its
// slots, and a player on the tutorial holds only the tutorial's chest.
inline constexpr Engine::Vector2 kTutorialFirstChest{540, 650};
inline constexpr Engine::Vector2 kTutorialChestOpenButton{540, 700};
inline constexpr Engine::Vector2 kTutorialHangarButton{324, 110};

// The home screen ARENA: the top bar, the league label, the play, settings, news and community
// buttons, the chest rack (its own builder), a hidden level-up panel, and the tutorial's dialogue
// and hand steps.
void BuildArenaScene(Engine::Scene& scene);
// The same; without craftTutorial (a build whose hangar has no craft-and-equip tutorial) the
// tutorial ends once the chest is opened rather than point into the hangar.
void BuildArenaSceneForHangar(Engine::Scene& scene, bool craftTutorial);

} // namespace Nimbrel::Content

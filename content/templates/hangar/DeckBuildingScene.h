#pragma once

namespace Engine {
class Scene;
}

namespace Nimbrel::Content {

// The workshop's HANGAR_DETAILS: the deck-building popup with its deck slot list, creation zone,
// pick lists, step buttons and the three part popups over a shared dimmer.
void BuildDeckBuildingScene(Engine::Scene& scene);

} // namespace Nimbrel::Content

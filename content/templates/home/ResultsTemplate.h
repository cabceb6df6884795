#pragma once

namespace Engine {
class Scene;
}

namespace Nimbrel::Content {

inline constexpr int ResultsSortingOrder = 14; // over the battle's HUD, under the rate box

// The RESULTS popup: the victory and defeat layouts with both players' names and sentences, the
// trophy and gold groups and the chest (all hidden until shown), the places the rewards fly from,
// and the home button.
void BuildResultsScene(Engine::Scene& scene);

} // namespace Nimbrel::Content

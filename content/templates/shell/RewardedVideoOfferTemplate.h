#pragma once

namespace Engine {
class Scene;
}

namespace Nimbrel::Content {

// REWARDED_VIDEO: the screen alone, which closes itself once loaded.
void BuildRewardedVideoOfferScene(Engine::Scene& scene);

} // namespace Nimbrel::Content

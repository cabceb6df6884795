#pragma once

namespace Engine {
class Scene;
}

namespace Nimbrel::Content {

inline constexpr int RateBoxSortingOrder = 16; // over the results popup, under the busy overlay

// The RATE_BOX popup: the box with its title, text, avatar, comment box (hidden) and two buttons.
// Its webhook and store page come from the FeedbackSettings asset, when the app registered one.
void BuildRateBoxScene(Engine::Scene& scene);

} // namespace Nimbrel::Content

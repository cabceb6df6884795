/*
 * Puts one object with the offer component into the given scene; nothing is set on the component
 * afterwards.
 */
#include "content/templates/shell/RewardedVideoOfferTemplate.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "shell/services/RewardedVideoOffer.h"

namespace Nimbrel::Content {

void BuildRewardedVideoOfferScene(Engine::Scene& scene) {
    scene.CreateObject("RewardedVideoOffer").AddComponent<Talvex::RewardedVideo::RewardedVideoOffer>();
}

} // namespace Nimbrel::Content

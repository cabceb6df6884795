/*
 * Sets a touch collider's z rotation from a table indexed by direction, one table for
 * four-direction shapes and one for all others.
 */
#include "battle/board/HarmonyCollider.h"

#include "engine/GameObject.h"

#include <array>

namespace Nimbrel {

namespace {
constexpr std::array<float, 6> kFourDirections{135, 45, 135, 45, 45, 135};
// Both tables hold six angles because the range check admits 0 to 5 whatever maxRotations is.
constexpr std::array<float, 6> kSixDirections{0, 45, 135, 0, 45, 135};
} // namespace

void HarmonyCollider::UpdateCollider(int rotation, int maxRotations) {
    if (!colliderObject || rotation < 0 || rotation >= 6)
        return;
    const auto& angles = maxRotations == 4 ? kFourDirections : kSixDirections;
    colliderObject->transform.localRotationZ = angles[static_cast<std::size_t>(rotation)];
}

} // namespace Nimbrel

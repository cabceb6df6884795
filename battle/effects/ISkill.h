#pragma once

#include "data/Hex.h"
#include "engine/Math.h"

#include <vector>

class VFXEventDispatcher;

namespace Nimbrel {

// A skill animation on a board. The effect container calls SetupVFX, SetPosition, subscribes the
// dispatcher, then Play; the animation raises first its completion, then its removal request.
class ISkill {
public:
    virtual ~ISkill() = default;

    virtual VFXEventDispatcher* eventDispatcher() const = 0;
    virtual void SetupVFX(const std::vector<Hexagon::Hex>& tiles) = 0;
    // hexPosition: the target hex; hexesPositions: the affected hexes, in the order of tiles.
    virtual void SetPosition(Engine::Vector3 hexPosition,
                             const std::vector<Engine::Vector3>& hexesPositions) = 0;
    virtual void Play() = 0;
};

} // namespace Nimbrel

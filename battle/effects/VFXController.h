#pragma once

#include "data/DescriptorTypes.h"
#include "data/Hex.h"
#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>

class VFXEventDispatcher;

namespace Engine {
class Animator;
class ParticleSystem;
class SpriteRenderer;
} // namespace Engine

namespace Nimbrel {

// On every plain effect: sets its drawing layer when it starts and, for a particle effect, reports
// its completion and then its removal once the particles' duration has passed.
class VFXController : public Engine::Component {
public:
    // Parts of the effect, set on the template.
    VFXEventDispatcher* eventDispatcher = nullptr;
    Hexagon::Hex hex;
    std::string sortingLayerName = "Default";
    VFXType vfxType = VFXType::SKILL_FALLBACK;
    Engine::ParticleSystem* particleSystem = nullptr; // when it has one
    Engine::SpriteRenderer* sprite = nullptr;         // when it has one
    Engine::Animator* animator = nullptr;             // not read here

protected:
    void Awake() override;
    // Start, not OnEnable: whoever borrowed the effect sets its layer after activating it.
    void Start() override;

private:
    Engine::Routine ReportEnd(float duration);
};

} // namespace Nimbrel

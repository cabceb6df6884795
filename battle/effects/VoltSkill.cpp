/*
 * Places the whole animation on the target hex, ignoring the affected ones, and sets the "Enter"
 * trigger once the video delay has passed.
 */
#include "battle/effects/VoltSkill.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace Nimbrel {

void VoltSkill::OnSetupVFX(const std::vector<Hexagon::Hex>&) {
    DrawOnFx(_sprite);
}

void VoltSkill::OnSetPosition(Engine::Vector3 hexPosition, const std::vector<Engine::Vector3>&) {
    gameObject().SetPosition(hexPosition);
}

void VoltSkill::OnPlay() {
    Later(VideoDelay(), [this] {
        if (_animator)
            _animator->SetTrigger("Enter");
    });
}

} // namespace Nimbrel

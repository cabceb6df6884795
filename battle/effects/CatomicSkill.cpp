/*
 * Centres a blast on the affected area, starts its animator after the video delay, and adds a
 * full-screen flash on each frame event.
 */
#include "battle/effects/CatomicSkill.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "match/Util.h"
#include "shell/common/VFXEventDispatcher.h"
#include "shell/common/VFXFullscreenController.h"

namespace Nimbrel {

void CatomicSkill::OnSetupVFX(const std::vector<Hexagon::Hex>&) {
    DrawOnFx(_sprite);
    // The connection is kept in a member, and the handler looks the full-screen layer up by tag at
    // each event, so no pointer to it is held; without a layer there is no flash.
    if (auto* dispatcher = eventDispatcher())
        _onFrame = dispatcher->onFrame.Connect([](int) {
            Engine::GameObject* layer = Engine::Runtime::Current().FindWithTag(VFXFullscreenController::Tag);
            if (auto* controller = layer ? layer->GetComponent<VFXFullscreenController>() : nullptr)
                controller->AddVFX(FullscreenVFXType::FLASH, true);
        });
}

void CatomicSkill::OnSetPosition(Engine::Vector3, const std::vector<Engine::Vector3>& hexesPositions) {
    gameObject().SetPosition(Hexagon::Util::CenterOfHexes(hexesPositions));
}

void CatomicSkill::OnPlay() {
    Later(
        VideoDelay(),
        [this] {
            if (_animator)
                _animator->SetTrigger("Enter");
        },
        Engine::TimeBase::Unscaled);
}

} // namespace Nimbrel

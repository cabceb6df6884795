/*
 * Drops a shell sprite onto the target hex: positioning lifts the sprite above its resting place,
 * and play lowers it by the same height after the video delay.
 */
#include "battle/effects/DefaultSkill.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace Nimbrel {

void DefaultSkill::OnSetupVFX(const std::vector<Hexagon::Hex>&) {
    DrawOnFx(_sprite);
}

void DefaultSkill::OnSetPosition(Engine::Vector3 hexPosition, const std::vector<Engine::Vector3>&) {
    gameObject().SetPosition(hexPosition);
    if (_sprite) {
        auto& position = _sprite->gameObject().transform.localPosition;
        // The lift is added to the current height, so each positioning raises the sprite again; a
        // sprite resting at 0 starts from 2.
        position.Set(&Engine::Vector3::y, position->y + DropHeight);
    }
}

void DefaultSkill::OnPlay() {
    Later(VideoDelay(), [this] {
        if (_sprite) {
            // The tween's callbacks can run after the sprite is gone, so they test this reference
            // before touching its transform.
            Engine::Ref<Engine::GameObject> shell(&_sprite->gameObject());
            float end = shell->transform.localPosition->y - DropHeight;
            Engine::Runtime::Current()
                .tweens()
                .To<float>([shell] { return shell ? shell->transform.localPosition->y : 0.0f; },
                           [shell](float y) {
                               if (shell)
                                   shell->transform.localPosition.Set(&Engine::Vector3::y, y);
                           },
                           end, DropTime)
                .SetEase(Engine::Ease::InOutCubic)
                .SetTarget(shell.get());
        }
        if (_animator)
            _animator->SetTrigger("Shot");
    });
}

} // namespace Nimbrel

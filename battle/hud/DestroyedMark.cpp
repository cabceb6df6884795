/*
 * Restarts the pop on the icon as a 0.3 s scale tween, tagged with the icon itself so that the
 * next call can find and kill it.
 */
#include "battle/hud/DestroyedMark.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Nimbrel::Scene {

void ShowDestroyedMark(Engine::GameObject& icon) {
    Engine::GameObject* target = &icon;
    auto& tweens = Engine::Runtime::Current().tweens();
    // Two tweens left running would both write the same scale.
    tweens.Kill(target);
    target->transform.localScale = {3, 3, 3};
    target->SetActive(true);
    tweens
        .To<Engine::Vector3>([target] { return target->transform.localScale; },
                             [target](Engine::Vector3 s) { target->transform.localScale = s; },
                             Engine::Vector3::One(), 0.3f)
        .SetTarget(target);
}

} // namespace Nimbrel::Scene

#include "app/ArenaStrategy.h"

#include "app/ScreenReader.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "home/arena/Arena.h"

namespace Nimbrel::App {

bool ArenaStrategy::Step(double /*now*/, PlayInput& input) {
    auto* arena = ScreenReader::Kept(
        [] { return Engine::Runtime::Current().FindFirstObjectOfType<Nimbrel::Scene::Arena>(); });
    if (!arena || !arena->isShown() || arena->isRewardAnimationPlaying()) {
        _played = false;
        return false;
    }
    _plan.ArrivedHome(_newPlayer && _newPlayer());
    // A guest is offered a name once per launch; the driver declines, as a player in a hurry would,
    // unless giving itself a name is what it is at.
    if (_plan.Current() != Errand::Rename)
        for (const auto& button : ScreenReader::Buttons())
            if (button.object && button.object->name() == "CloseButton" && button.object->parent() &&
                button.object->parent()->parent() &&
                button.object->parent()->parent()->name() == "ChangeName") {
                input.Tap(button.point, "change name \"close\"");
                return true;
            }
    if (_played || _plan.Current() != Errand::Match)
        return false;
    for (const auto& button : ScreenReader::Buttons(&arena->gameObject()))
        if (button.object && button.object->name() == "PlayButton") {
            _played = true;
            input.Tap(button.point, "arena \"" + button.label + "\"");
            return true;
        }
    return false;
}

} // namespace Nimbrel::App

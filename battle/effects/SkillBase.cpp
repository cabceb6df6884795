/*
 * Gives skill animations a fixed outer sequence and leaves the visible part to the On... hooks.
 * SetupVFX, SetPosition and Play run in that order and share the empty flag, which decides whether
 * hooks are called at all. Finish then reports through the dispatcher on the same object.
 */
#include "battle/effects/SkillBase.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "shell/audio/AudioVideoSync.h"
#include "shell/common/VFXEventDispatcher.h"

#include <cassert>
#include <utility>

namespace Nimbrel {

VFXEventDispatcher* SkillBase::eventDispatcher() const {
    return gameObject().GetComponent<VFXEventDispatcher>();
}

void SkillBase::SetupVFX(const std::vector<Hexagon::Hex>& tiles) {
    // An empty area would leave nothing to aim at (no lowest target, no corners, no centre).
    _empty = tiles.empty();
    if (!_empty)
        OnSetupVFX(tiles);
}

void SkillBase::SetPosition(Engine::Vector3 hexPosition, const std::vector<Engine::Vector3>& hexesPositions) {
    if (hexesPositions.empty())
        _empty = true;
    if (!_empty)
        OnSetPosition(hexPosition, hexesPositions);
}

void SkillBase::Play() {
    if (!_empty) {
        OnPlay();
        return;
    }
    // Reported from the frame's delayed calls, not from inside Play: the caller is still setting it up.
    Engine::Runtime::Current().DelayedCall(
        0, Engine::TimeBase::Unscaled, [this] { Finish(); }, this);
}

float SkillBase::VideoDelay() const {
    auto* sync = gameObject().GetComponent<AudioVideoSync>();
    return sync && sync->videoDelay > 0 ? sync->videoDelay : 0;
}

void SkillBase::Later(double seconds, std::function<void()> action, Engine::TimeBase base) {
    if (seconds <= 0) {
        // Runs inside the caller, so code after a Later call may find the action already done.
        action();
        return;
    }
    Engine::Runtime::Current().DelayedCall(seconds, base, std::move(action), this);
}

Engine::Routine SkillBase::Pause(double seconds) {
    if (seconds > 0)
        co_await Engine::WaitSeconds(seconds);
}

Engine::GameObject* SkillBase::CreatePart(const std::string& templatePath, Engine::GameObject* parent) {
    Engine::GameObject* part =
        Engine::Runtime::Current().Instantiate(templatePath, parent ? parent : &gameObject(), false);
    assert(part && "a skill animation's part template is missing");
    for (auto* sprite : part->GetComponentsInChildren<Engine::SpriteRenderer>(true))
        DrawOnFx(sprite);
    return part;
}

void SkillBase::DrawOnFx(Engine::SpriteRenderer* sprite) {
    if (sprite)
        sprite->sortingLayerName = FxLayer;
}

void SkillBase::RaiseCompletion() {
    if (_completed)
        return;
    // Set before the dispatcher is called, so a handler that leads back here does not report
    // twice.
    _completed = true;
    if (auto* dispatcher = eventDispatcher())
        dispatcher->OnComplete();
}

void SkillBase::RaiseRemoval() {
    if (_removalRequested)
        return;
    // The same guard as for completion, kept separately because a derived class may raise the two
    // at different moments.
    _removalRequested = true;
    if (auto* dispatcher = eventDispatcher())
        dispatcher->OnShouldDestroy();
}

} // namespace Nimbrel

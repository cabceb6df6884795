/*
 * Offsets the registered cameras by random amounts that fade out, and triggers haptics.
 * ShakeCamera records timing and rest positions; Update then turns frame time into fixed steps,
 * and FixedStep moves the cameras and finally puts them back. Cameras are held by reference, so
 * one that dies during a shake is skipped.
 */
#include "battle/effects/ShakeManager.h"

#include "battle/effects/Shake.h"
#include "engine/GameObject.h"
#include "engine/Haptics.h"
#include "engine/PerRuntime.h"
#include "engine/Random.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cassert>

namespace Nimbrel {

Engine::Ref<ShakeManager> ShakeManager::_instance;

ShakeManager* ShakeManager::Instance() {
    return _instance.get();
}

void ShakeManager::Awake() {
    // A later manager leaves the first in place and is not kept across scene loads by this code.
    if (_instance)
        return;
    _instance = this;
    if (!gameObject().parent())
        Engine::Runtime::Current().DontDestroyOnLoad(gameObject());
}

void ShakeManager::AddShakeElement(Shake* shake) {
    assert(shake);
    _camerasList.emplace_back(shake);
}

void ShakeManager::RemoveShakeElement(Shake* shake) {
    // Also drops entries whose camera is already gone. A running shake keeps its own list, where
    // Follow skips dead cameras.
    std::erase_if(_camerasList, [shake](const Engine::Ref<Shake>& s) {
        return !s.getEvenIfDestroying() || s.getEvenIfDestroying() == shake;
    });
}

std::size_t ShakeManager::cameraCount() const {
    return static_cast<std::size_t>(
        std::count_if(_camerasList.begin(), _camerasList.end(), [](const auto& s) { return bool(s); }));
}

void ShakeManager::ShakeCamera(float duration, float strength) {
    _doShake = true;
    _duration = duration;
    _strengh = strength;
    _initialStrengh = strength;
    _elapsed = 0;
    // The descriptor's fadeOutStart is a fraction of the duration: 0.4 of a 0.5 s shake starts the
    // fade at 0.2 s and leaves 0.3 s for it. Without a descriptor the fade starts at once.
    _fadeOutTime = (_cameraShakeDescriptor ? _cameraShakeDescriptor->fadeOutStart : 0) * duration;
    _totalFadeOutTime = duration - _fadeOutTime;
    _camerasOriginalPos.clear();
    // A camera registered after this point stays still until the next ShakeCamera.
    for (const auto& camera : _camerasList)
        if (Shake* shake = camera.get())
            _camerasOriginalPos.push_back({camera, shake->gameObject().transform.localPosition,
                                           shake->gameObject().transform.localPosition});
}

void ShakeManager::HitCameraShake(int tilesHit) {
    assert(_cameraShakeDescriptor && "the shake manager's object sets its camera-shake descriptor");
    const CameraShakeDescriptor& d = *_cameraShakeDescriptor;
    if (tilesHit <= 0)
        return;
    float factor = tilesHit == 1 ? 1 : tilesHit == 2 ? d.twoTiles : d.threeOrMoreTiles;
    ShakeCamera(d.durationHit, d.strengthHit * factor);
}

void ShakeManager::DeathCameraShake() {
    assert(_cameraShakeDescriptor && "the shake manager's object sets its camera-shake descriptor");
    ShakeCamera(_cameraShakeDescriptor->durationDeath, _cameraShakeDescriptor->strengthDeath);
}

void ShakeManager::HitVibration(float time) {
    StartRoutine(HitVibrationRoutine(time));
}

Engine::Routine ShakeManager::HitVibrationRoutine(float time) {
    co_await Engine::WaitSeconds(time);
    Engine::PerRuntime<Engine::Haptics>().Impact(Engine::HapticImpact::Medium);
}

void ShakeManager::DeathVibration() {
    Engine::PerRuntime<Engine::Haptics>().Vibrate(DeathVibrationMilliseconds);
}

void ShakeManager::Update() {
    // Fixed steps of game time, as many as this frame's time holds.
    _fixedAccumulator += Engine::Runtime::Current().time().deltaTime;
    // The remainder carries over: a 0.05 s frame runs two steps and keeps 0.01 s. The small
    // tolerance stops float rounding from pushing a due step to the next frame.
    while (_fixedAccumulator >= FixedDeltaTime - 1e-6f) {
        _fixedAccumulator -= FixedDeltaTime;
        FixedStep(FixedDeltaTime);
    }
}

Shake* ShakeManager::Follow(RestPosition& rest) {
    Shake* shake = rest.Camera.get();
    if (!shake)
        return nullptr;
    const Engine::Vector3 now = shake->gameObject().transform.localPosition;
    // A position other than the one last placed means something else moved the camera, so that
    // becomes the new rest position.
    if (!(now == rest.Placed))
        rest.Position = now;
    return shake;
}

void ShakeManager::FixedStep(float step) {
    if (!_doShake)
        return;
    // Tested before moving, so a 0.04 s shake makes two offset steps and the third restores the
    // cameras.
    if (_elapsed >= _duration) {
        for (auto& rest : _camerasOriginalPos)
            if (Shake* shake = Follow(rest))
                shake->gameObject().transform.localPosition = rest.Position;
        _doShake = false;
        return;
    }
    // One random pair serves all cameras, so they shake together.
    float x = Engine::Random::Range(-1.0f, 1.0f);
    float y = Engine::Random::Range(-1.0f, 1.0f);
    for (auto& rest : _camerasOriginalPos)
        if (Shake* shake = Follow(rest)) {
            rest.Placed = rest.Position + Engine::Vector3(x * _strengh, y * _strengh, 0);
            shake->gameObject().transform.localPosition = rest.Placed;
        }
    _elapsed += step;
    if (_elapsed >= _fadeOutTime) {
        // Continuing the 0.5 s example, at 0.35 s t is 0.5 and the next step uses half the initial
        // strength. A zero-length fade takes t as 1, avoiding a division by zero.
        float t = _totalFadeOutTime > 0 ? (_elapsed - _fadeOutTime) / _totalFadeOutTime : 1;
        _strengh = _initialStrengh * (1 - std::clamp(t, 0.0f, 1.0f));
    }
}

} // namespace Nimbrel

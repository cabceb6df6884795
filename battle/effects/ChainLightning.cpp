/*
 * Plays a timed strike that spreads over the affected hexes. Setup sizes the position list,
 * positioning fills it, and play starts a routine that waits, schedules the balls and lightnings,
 * fades them and sounds the explosions. Spawned parts are gathered in two lists, which the fade
 * and the explosion step walk later, so both steps must come after the spawns. Completion is
 * raised at the fade and removal only after the explosion sounds.
 */
#include "battle/effects/ChainLightning.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RequiredReference.h"
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace Nimbrel {

void ChainLightning::Awake() {
    Engine::RequireReference(*this, _runningLightClips.empty() ? nullptr : _runningLightClips.front().get(),
                             "_runningLightClips[0]");
}

void ChainLightning::OnSetupVFX(const std::vector<Hexagon::Hex>& tiles) {
    DrawOnFx(_firstVolt);
    _positions.assign(tiles.size(), Engine::Vector3());
}

void ChainLightning::OnSetPosition(Engine::Vector3 hexPosition,
                                   const std::vector<Engine::Vector3>& hexesPositions) {
    assert(hexesPositions.size() == _positions.size() && "one position per tile");
    if (_firstVolt)
        _firstVolt->gameObject().SetPosition(hexPosition);
    _positions = hexesPositions;
}

void ChainLightning::OnPlay() {
    StartRoutine(Strike());
}

Engine::Routine ChainLightning::Strike() {
    const float delay = VideoDelay();
    Later(delay, [this] {
        if (_loneBolt)
            _loneBolt->SetTrigger("Enter");
    });
    // This clip sounds at once, while the bolt's trigger above waits for the video delay.
    if (_source && _chainBoltClip)
        _source->PlayOneShot(_chainBoltClip);
    co_await Pause(delay + _timeForTheFirstBallApear);
    SpawnChain();
    const double n = static_cast<double>(_positions.size());
    // The wait must outlast the slower of the two spawn series. With 3 hexes and the default
    // times, the last ball appears at 0.2 and the fade comes at 0.5 + 0.1 * 3 = 0.8.
    co_await Pause(_animationFadeOut + std::max(_ballSpawnInterval, _lightSpwanInterval) * n);
    AnimationFadeOut();
    co_await Pause(ExplosionDelay);
    PlayExplosionSound();
}

void ChainLightning::SpawnChain() {
    std::size_t n = _positions.size();
    for (std::size_t i = 0; i < n; ++i)
        Later(static_cast<double>(i) * _ballSpawnInterval, [this, i] {
            // The position is read when the ball appears, so _positions must keep its size until
            // the last spawn has run.
            Engine::GameObject* ball = CreatePart(_ballTemplate);
            ball->SetPosition(_positions[i]);
            _balls.push_back(ball);
        });
    // A lightning joins hex i to hex i + 1, so n hexes get n - 1 of them. Writing i + 1 < n keeps
    // the unsigned count from wrapping when n is 0.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Drawn when the spawn is scheduled, not when it happens.
        std::shared_ptr<const Engine::AudioClip> clip;
        if (!_runningLightClips.empty())
            clip = _runningLightClips[static_cast<std::size_t>(
                Engine::Random::Range(0, static_cast<int>(_runningLightClips.size())))];
        Later(static_cast<double>(i) * _lightSpwanInterval, [this, i, clip] { SpawnLightning(i, clip); });
    }
}

void ChainLightning::SpawnLightning(std::size_t index, std::shared_ptr<const Engine::AudioClip> clip) {
    Engine::GameObject* lightning = CreatePart(_lightningTemplate);
    lightning->SetPosition(_positions[index]);
    Engine::Vector3 d = _positions[index + 1] - _positions[index];
    // The angle is measured from the y axis, so the part must point up when unrotated: a step of
    // (0, 1) gives 0 degrees and (1, 0) gives -90.
    lightning->transform.localRotationZ = -std::atan2(d.x, d.y) * 180 / std::numbers::pi_v<float>;
    lightning->SetActive(true);
    _lightnings.push_back(lightning);
    if (!clip)
        return;

    // Each lightning gets its own source, so a new clip does not replace the one still playing.
    auto& extra = gameObject().AddComponent<Engine::AudioSource>();
    extra.playOnAwake = false;
    extra.outputAudioMixerGroup = _source ? _source->outputAudioMixerGroup : nullptr;
    extra.clip = std::move(clip);
    extra.Play();
}

void ChainLightning::AnimationFadeOut() {
    for (auto* lightning : _lightnings)
        lightning->SetActive(false);
    for (auto* ball : _balls)
        if (auto* animator = ball->GetComponentInChildren<Engine::Animator>(true))
            animator->SetTrigger("FXEnd");
    RaiseCompletion();
}

void ChainLightning::PlayExplosionSound() {
    for (std::size_t i = 0; i < _balls.size(); ++i)
        if (_source && _explosionClip)
            _source->PlayOneShot(_explosionClip);
    RaiseRemoval();
}

} // namespace Nimbrel

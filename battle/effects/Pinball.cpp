/*
 * Runs the whole skill as one coroutine: it drops the bumpers, flies a ball from target to target,
 * then bursts everything and reports the end. The setup steps only store the targets; Launch
 * creates the parts and waits on each flight that FlyTo starts. Bumper i stands on target i, and
 * the hit logic relies on that pairing.
 */
#include "battle/effects/Pinball.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Completion.h"
#include "engine/GameObject.h"
#include "engine/RequiredReference.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace Nimbrel {

namespace {
void Trigger(Engine::GameObject* part, const std::string& trigger) {
    if (auto* animator = part->GetComponentInChildren<Engine::Animator>(true))
        animator->SetTrigger(trigger);
}

void PlayOn(Engine::GameObject* part, const std::shared_ptr<const Engine::AudioClip>& clip) {
    if (auto* source = part->GetComponentInChildren<Engine::AudioSource>(true)) {
        source->clip = clip;
        source->Play();
    }
}
} // namespace

void Pinball::Awake() {
    Engine::RequireReference(*this, _bumperClips.empty() ? nullptr : _bumperClips.front().get(),
                             "_bumperClips[0]");
}

void Pinball::OnSetupVFX(const std::vector<Hexagon::Hex>& tiles) {
    _targets.assign(tiles.size(), Engine::Vector3());
}

void Pinball::OnSetPosition(Engine::Vector3, const std::vector<Engine::Vector3>& hexesPositions) {
    // OnSetupVFX sized _targets to the tile count, so this catches positions that do not match the
    // tiles.
    assert(hexesPositions.size() == _targets.size() && "one position per tile");
    _targets = hexesPositions;
}

void Pinball::OnPlay() {
    StartRoutine(Launch());
}

Engine::Routine Pinball::Launch() {
    for (const Engine::Vector3& target : _targets) {
        Engine::GameObject* bumper = CreatePart(_bumperTemplate);
        bumper->SetPosition(target);
        _bumpers.push_back(bumper);
        PlayOn(bumper, _bumperFallClip);
        co_await Engine::WaitSeconds(m_bumperSpawnInterval);
    }
    // On equal heights the first target wins, because the comparison is strict.
    std::size_t lowest = 0;
    for (std::size_t i = 1; i < _targets.size(); ++i)
        if (_targets[i].y < _targets[lowest].y)
            lowest = i;
    _ball = CreatePart(_ballTemplate);
    // With the lowest target at (2, -1) the ball starts at (2, -7).
    _ball->SetPosition(_targets[lowest] - Engine::Vector3(0, BallStartDepth, 0));
    // Each pass first handles the arrival of the previous flight, then starts the next. The exit
    // test sits between the two so that the last bumper is still hit.
    for (std::size_t step = 0;; ++step) {
        if (step > 0) {
            Engine::GameObject* hit = _bumpers[step - 1];
            Trigger(hit, "Hit");
            // Step is at least 1 here, so three clips play in the order 1, 2, 0, 1. The empty test
            // also avoids a modulo by zero.
            if (!_bumperClips.empty())
                PlayOn(hit, _bumperClips[step % _bumperClips.size()]);
            if (_source && _vanishClip)
                _source->PlayOneShot(_vanishClip);
        }
        if (step == _targets.size())
            break;
        Engine::Completion<> arrived;
        FlyTo(_targets[step], arrived.Callback());
        co_await arrived;
    }
    _ball->transform.localRotationZ = 0;
    Trigger(_ball, "End");
    for (auto* bumper : _bumpers)
        Trigger(bumper, "Boom");
    co_await Pause(EndDelay);
    Finish();
}

void Pinball::FlyTo(Engine::Vector3 to, std::function<void()> arrived) {
    Trigger(_ball, "Bounce");
    Engine::Vector3 from = _ball->position();
    Engine::Vector3 d = to - from;
    // Degrees counterclockwise from +x: a flight straight up gives 90.
    _ball->transform.localRotationZ = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
    Engine::Ref<Engine::GameObject> ball(_ball);
    Engine::Runtime::Current()
        .tweens()
        .To<Engine::Vector3>([ball] { return ball ? ball->position() : Engine::Vector3(); },
                             [ball](Engine::Vector3 p) {
                                 if (ball)
                                     ball->SetPosition(p);
                             },
                             to, d.Length() / m_ballSpeed)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(_ball)
        .OnComplete(std::move(arrived));
}

} // namespace Nimbrel

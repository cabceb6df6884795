#pragma once

#include "battle/effects/SkillBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Nimbrel {

// A lone bolt strikes the target, then a chain of balls and lightnings runs over the area hex by
// hex, fades and bursts.
class ChainLightning : public SkillBase {
public:
    Engine::SpriteRenderer* _firstVolt = nullptr;
    Engine::Animator* _loneBolt = nullptr;
    std::string _ballTemplate;
    std::string _lightningTemplate;
    Engine::AudioSource* _source = nullptr; // the animation's own; its mixer output is reused
    std::shared_ptr<const Engine::AudioClip> _chainBoltClip;
    // At least one: an empty list is a template error, reported at wake-up; the lightnings are then
    // silent.
    std::vector<std::shared_ptr<const Engine::AudioClip>> _runningLightClips;
    std::shared_ptr<const Engine::AudioClip> _explosionClip;

    float _ballSpawnInterval = 0.1f;
    float _lightSpwanInterval = 0.1f;
    float _timeForTheFirstBallApear = 4.2f;
    float _animationFadeOut = 0.5f;
    static constexpr float ExplosionDelay = 0.1f;

    // Hides the lightnings, ends the balls and reports completion.
    void AnimationFadeOut();
    // One explosion per ball, then the removal request.
    void PlayExplosionSound();

    const std::vector<Engine::GameObject*>& balls() const { return _balls; }
    const std::vector<Engine::GameObject*>& lightnings() const { return _lightnings; }

protected:
    void Awake() override;
    void OnSetupVFX(const std::vector<Hexagon::Hex>& tiles) override;
    void OnSetPosition(Engine::Vector3 hexPosition,
                       const std::vector<Engine::Vector3>& hexesPositions) override;
    void OnPlay() override;

private:
    Engine::Routine Strike();
    void SpawnChain();
    void SpawnLightning(std::size_t index, std::shared_ptr<const Engine::AudioClip> clip);

    std::vector<Engine::Vector3> _positions;
    std::vector<Engine::GameObject*> _balls;      // children: they die with the animation
    std::vector<Engine::GameObject*> _lightnings; // likewise
};

} // namespace Nimbrel

#pragma once

#include "battle/effects/SkillBase.h"
#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Nimbrel {

// The bumper skill: a bumper falls on every hex, then a ball flies up from below the lowest one
// through every hex in order, hitting each bumper on the way; all burst 1 s after the last bounce.
class Pinball : public SkillBase {
public:
    static constexpr float BallStartDepth = 6;
    static constexpr float EndDelay = 1;

    std::string _bumperTemplate;
    std::string _ballTemplate;
    Engine::AudioSource* _source = nullptr; // the animation's own
    std::shared_ptr<const Engine::AudioClip> _bumperFallClip;
    // At least one: an empty list is a template error, reported at wake-up; the hits are then silent.
    std::vector<std::shared_ptr<const Engine::AudioClip>> _bumperClips;
    std::shared_ptr<const Engine::AudioClip> _vanishClip;
    float m_bumperSpawnInterval = 0.01f;
    float m_ballSpeed = 30; // units per second

    const std::vector<Engine::GameObject*>& bumpers() const { return _bumpers; }
    Engine::GameObject* ball() const { return _ball; }

protected:
    void Awake() override;
    void OnSetupVFX(const std::vector<Hexagon::Hex>& tiles) override;
    void OnSetPosition(Engine::Vector3 hexPosition,
                       const std::vector<Engine::Vector3>& hexesPositions) override;
    void OnPlay() override;

private:
    Engine::Routine Launch();
    // Sends the ball to a hex in a straight line at its speed.
    void FlyTo(Engine::Vector3 to, std::function<void()> arrived);

    std::vector<Engine::Vector3> _targets;
    std::vector<Engine::GameObject*> _bumpers; // children: they die with the animation
    Engine::GameObject* _ball = nullptr;
};

} // namespace Nimbrel

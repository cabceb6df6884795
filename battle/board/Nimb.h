#pragma once

#include "data/DescriptorTypes.h"
#include "data/Descriptors.h"
#include "data/Hex.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "match/NimbrelInstanceInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {
class AudioSource;
class Tilemap;
} // namespace Engine

namespace Nimbrel {

class HarmonyCollider;

// A nimbrel on a board: the airship assembled from a hull and a balloon template, turned to one
// of its directions, with the effects attached to its hexes.
class Nimb : public Engine::Component {
public:
    using NimbrelInstanceInfo = NimbrelServer::CommandData::Incoming::NimbrelInstanceInfo;

    const ShapeDescriptors* _shapeDescriptor = nullptr;
    const BalloonDescriptors* _balloonDescriptor = nullptr;
    Engine::GameObject* _shapeContainer = nullptr;
    Engine::GameObject* _balloonContainer = nullptr;
    HarmonyCollider* _currentBalloonCollider = nullptr;
    Engine::GameObject* _vfxBackContainer = nullptr;
    Engine::GameObject* _vfxFrontContainer = nullptr;
    Engine::AudioSource* _audioSource = nullptr;
    std::shared_ptr<const Engine::AudioClip> _sfxExplosion;
    std::shared_ptr<const Engine::AudioClip> _sfxTurn;
    std::shared_ptr<const Engine::AudioClip> _sfxMove1;
    std::shared_ptr<const Engine::AudioClip> _sfxMove2;
    int animationsCount = 6;
    int maxRotation = 6;
    int direction = 0;
    NimbrelInstanceInfo Info;

    // Rebuilds the hull and balloon from Info; a missing template is logged and that part is left out.
    void UpdateShip();
    void ShapeRotationSetup();
    void RotateTo(int d);
    void PlayAnimation(const std::string& trigger);
    void Explode();
    void PlayMoveSound();
    void PlayRotationSound();

    void ShowFx(const Hexagon::Hex& hex, VFXType kind, const Engine::Tilemap& tileMap,
                std::function<void()> onComplete);
    // 2: an effect of that kind is attached at the hex; 1: one of another kind; 0: none.
    int HasVFX(const Hexagon::Hex& hex, VFXType kind) const;
    void ClearVFX(const Hexagon::Hex& hex);
    void ClearAllVFX();

    Engine::GameObject* currentShape() const { return _currentShape.get(); }
    Engine::GameObject* currentBalloon() const { return _currentBalloon.get(); }
    Engine::Animator* shapeAnimator() const { return _shapeAnimator.get(); }
    Engine::Animator* balloonAnimator() const { return _ballonAnimator.get(); }
    Engine::GameObject* attachedFx(const Hexagon::Hex& hex) const;

private:
    Engine::GameObject* Load(const std::string& folder, const std::string& id, Engine::GameObject* parent);

    Engine::Ref<Engine::Animator> _shapeAnimator;
    Engine::Ref<Engine::Animator> _ballonAnimator;
    Engine::Ref<Engine::GameObject> _currentShape;
    Engine::Ref<Engine::GameObject> _currentBalloon;
    std::unordered_map<Hexagon::Hex, VFXType> _activeVFX;
    std::unordered_map<Hexagon::Hex, Engine::Ref<Engine::GameObject>> _activeVFXObjects;
};

} // namespace Nimbrel

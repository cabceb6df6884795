#pragma once

#include "engine/Component.h"

#include <memory>
#include <vector>

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class LocalizedText;
} // namespace Engine

class VFXEventDispatcher;

namespace Nimbrel::Scene {

// The turn banner's parts; the battle screen view handler drives it.
class TurnRibbon : public Engine::Component {
public:
    Engine::LocalizedText* turnLabelText = nullptr;
    Engine::LocalizedText* turnTypeText = nullptr;
    Engine::Animator* animator = nullptr;
    VFXEventDispatcher* eventDispatcher = nullptr;
    Engine::GameObject* blocker = nullptr; // stops touches while the banner shows
    Engine::AudioSource* audioSource = nullptr;
    std::shared_ptr<const Engine::AudioClip> sfxEnemyTurn;
    std::shared_ptr<const Engine::AudioClip> sfxPlayerTurn;
    Engine::GameObject* turnRibbonTransform = nullptr;   // the moving banner
    Engine::GameObject* turnRibbonDestination = nullptr; // where it rests
    std::vector<Engine::Image*> componentsWithMaterial;  // take the turn's material
};

} // namespace Nimbrel::Scene

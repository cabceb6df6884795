#pragma once

#include "battle/scene/VersusContext.h"
#include "engine/Signal.h"
#include "shell/scenes/SceneBase.h"

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Nimbrel::Scene {

class VersusScreenViewHandler;

// The VERSUS popup: shows both names before a battle, then closes itself.
class Versus : public Talvex::SceneManagement::SceneBase<VersusContext> {
public:
    // Raised once the intro has ended and the popup is on its way out.
    static inline Engine::Signal<> OnAnimationFinished;

    VersusScreenViewHandler* _viewHandler = nullptr;
    std::shared_ptr<const Engine::AudioClip> _musicToPlay;
    Engine::AudioSource* _audioSource = nullptr; // the music source, tagged "BGM"

    void OnSceneContext(std::shared_ptr<VersusContext> context) override;
    void OnAnimationComplete();

protected:
    void Awake() override;
};

} // namespace Nimbrel::Scene

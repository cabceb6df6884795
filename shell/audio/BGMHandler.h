#pragma once

#include "engine/Component.h"

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Talvex::Audio {

// A screen's music: starts it on the root scene's music source unless that already plays it.
class BGMHandler : public Engine::Component {
public:
    std::shared_ptr<const Engine::AudioClip> _BGM; // set on the template

protected:
    void Awake() override;

private:
    Engine::AudioSource* _audioSource = nullptr;
};

} // namespace Talvex::Audio

#pragma once

#include "engine/Component.h"

#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

// Plays one clip drawn at random from its list on its first frame.
class AudioRandomizer : public Engine::Component {
public:
    Engine::AudioSource* source = nullptr;                        // its own sound source, found when created
    std::vector<std::shared_ptr<const Engine::AudioClip>> audios; // set on the template

protected:
    void Awake() override;
    void Start() override;
};

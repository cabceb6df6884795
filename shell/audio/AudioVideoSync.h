#pragma once

#include "engine/Component.h"

namespace Engine {
class AudioSource;
}

// A sound delayed to match an animation; the skill animations read videoDelay for their visual part.
class AudioVideoSync : public Engine::Component {
public:
    Engine::AudioSource* source = nullptr; // its own sound source, found when created
    float audioDelay = 0;
    float videoDelay = 0;

protected:
    void Awake() override;
    void Start() override;
};

#pragma once

#include "engine/Component.h"

#include <memory>

namespace Engine {
class AudioMixer;
}

// Applies the stored music and sound switches to the mixer at start-up: 0 dB for on, -80 dB for off.
class AudioMixerInitializer : public Engine::Component {
public:
    std::shared_ptr<Engine::AudioMixer> audioMixer;

protected:
    void Start() override;
};

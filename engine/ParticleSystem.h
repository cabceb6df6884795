#pragma once

#include "engine/Component.h"

#include <string>

namespace Engine {

// Where a particle system draws.
struct ParticleSystemRenderer {
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

// A particle effect headless: it plays for its duration (or until stopped when it loops) on scaled
// game time unless told otherwise. Emission itself is not simulated.
class ParticleSystem : public Component {
public:
    // Settings given here hold before it first wakes (a playOnAwake of false included).
    explicit ParticleSystem(float duration_ = 1, bool loop_ = false, bool playOnAwake_ = true)
        : duration(duration_), loop(loop_), playOnAwake(playOnAwake_) {}

    float duration = 1; // seconds, from content
    bool loop = false;
    bool playOnAwake = true; // plays whenever its object becomes active
    bool useUnscaledTime = false;

    // Starts from the beginning unless already playing.
    void Play();
    void Stop();
    bool isPlaying() const { return _playing; }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(_time); }
    int playCount() const { return _playCount; }

    ParticleSystemRenderer& renderer() { return _renderer; }
    const ParticleSystemRenderer& renderer() const { return _renderer; }

    // Moves it on by that many seconds; Update calls it with the frame's delta.
    void Advance(double seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool WaitsOnTime() const override { return _playing && !loop; }

private:
    ParticleSystemRenderer _renderer;
    bool _playing = false;
    double _time = 0;
    int _playCount = 0;
};

} // namespace Engine

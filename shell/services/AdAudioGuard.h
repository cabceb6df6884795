#pragma once

#include "engine/Component.h"
#include "shell/analytics/IEventObserver.h"

#include <memory>

namespace Engine {
class AudioMixer;
}

namespace Talvex::RewardedVideo {

// Silences the game's music and sounds while the library presents an ad of any format, and gives the
// player's own levels back when it ends.
class AdAudioGuard : public Engine::Component, public Velmora::IEventObserver {
public:
    static constexpr float MutedVolume = -80;

    std::shared_ptr<Engine::AudioMixer> _audioMixer; // set on the object

    void notifyEvent(const Velmora::VelmoraEvent& event) override;
    bool muting() const { return _muting; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Mute();
    void Restore();

    float _bgmVolume = 0;
    float _sfxVolume = 0;
    // Levels are saved only by the presentation that muted, and given back only when one did: a
    // repeated presentation must not save -80 as the player's level, nor a stray finish unmute a
    // player who turned the sound off.
    bool _muting = false;
    bool _registered = false;
};

} // namespace Talvex::RewardedVideo

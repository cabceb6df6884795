#pragma once

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// One sound that started, as a test reads it: the clip, the scaled game time it began, its volume.
struct PlayedSound {
    std::string Clip{};
    double Time = 0;
    float Volume = 1;
    bool OneShot = false;
    bool Muted = false;

    bool operator==(const PlayedSound&) const = default;
};

// Plays clips headless: a sound lasts its clip's length on scaled game time (for ever when it loops),
// and every sound that starts is recorded.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1;
    bool mute = false;
    bool playOnAwake = true; // plays clip whenever its object becomes active
    std::shared_ptr<const AudioMixerGroup> outputAudioMixerGroup;

    // Starts clip from the beginning, stopping what it played; nothing without a clip.
    void Play();
    // Starts clip after that many seconds; isPlaying holds while it waits.
    void PlayDelayed(float seconds);
    // Plays a clip once beside the main one, at volume × volumeScale; Stop ends it too.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const { return static_cast<float>(_elapsed); }
    const std::vector<PlayedSound>& playHistory() const { return _history; }

    // Moves playback on by that many seconds; Update calls it with the frame's scaled delta.
    void Advance(double seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // A delayed start, or a sound that ends.
    bool WaitsOnTime() const override;

private:
    enum class Phase { Stopped, Waiting, Playing };

    void Begin(double startedAt);

    Phase _phase = Phase::Stopped;
    std::shared_ptr<const AudioClip> _playing;
    double _delay = 0;
    double _elapsed = 0;
    std::vector<double> _oneShotsLeft;
    static constexpr std::size_t HistoryLimit = 64;
    std::vector<PlayedSound> _history; // the latest plays, up to twice HistoryLimit
};

} // namespace Engine

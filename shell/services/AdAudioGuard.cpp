/*
 * Mutes two mixer levels while an ad is presented and puts the earlier levels back when it
 * finishes. Start subscribes to the two presentation events, notifyEvent routes them to Mute and
 * Restore, and OnDestroy unsubscribes. The _muting flag ties the pair together: while it is set,
 * the saved levels are the ones to give back.
 */
#include "shell/services/AdAudioGuard.h"

#include "engine/AudioMixer.h"
#include "shell/analytics/EventDispatcher.h"
#include "shell/services/RaveloEvents.h"

namespace Talvex::RewardedVideo {

namespace {
constexpr const char* BGMVolume = "BGMVolume";
constexpr const char* SFXVolume = "SFXVolume";
} // namespace

void AdAudioGuard::Start() {
    auto& dispatcher = Velmora::EventDispatcher::Instance();
    dispatcher.AddObserver(RaveloEvents::ON_AD_PRESENTATION, this);
    dispatcher.AddObserver(RaveloEvents::ON_AD_PRESENTATION_FINISHED, this);
    _registered = true;
}

void AdAudioGuard::OnDestroy() {
    // Nothing to remove unless Start has subscribed.
    if (!_registered)
        return;
    auto& dispatcher = Velmora::EventDispatcher::Instance();
    dispatcher.RemoveObserver(RaveloEvents::ON_AD_PRESENTATION, this);
    dispatcher.RemoveObserver(RaveloEvents::ON_AD_PRESENTATION_FINISHED, this);
    _registered = false;
}

void AdAudioGuard::notifyEvent(const Velmora::VelmoraEvent& event) {
    if (!_audioMixer)
        return;
    if (event.Type() == RaveloEvents::ON_AD_PRESENTATION)
        Mute();
    else if (event.Type() == RaveloEvents::ON_AD_PRESENTATION_FINISHED)
        Restore();
}

void AdAudioGuard::Mute() {
    // A second start event while muted skips the reads, so saved levels such as -10 and -5 are not
    // overwritten by -80.
    if (!_muting) {
        _audioMixer->GetFloat(BGMVolume, _bgmVolume);
        _audioMixer->GetFloat(SFXVolume, _sfxVolume);
        _muting = true;
    }
    _audioMixer->SetFloat(BGMVolume, MutedVolume);
    _audioMixer->SetFloat(SFXVolume, MutedVolume);
}

void AdAudioGuard::Restore() {
    if (!_muting)
        return;
    _audioMixer->SetFloat(BGMVolume, _bgmVolume);
    _audioMixer->SetFloat(SFXVolume, _sfxVolume);
    _muting = false;
}

} // namespace Talvex::RewardedVideo

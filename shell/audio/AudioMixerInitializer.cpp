#include "shell/audio/AudioMixerInitializer.h"

#include "engine/AudioMixer.h"
#include "shell/common/SettingsStoreUtil.h"

void AudioMixerInitializer::Start() {
    if (!audioMixer)
        return;
    // The keys end in "muted" but 1 means the sound is on.
    audioMixer->SetFloat("BGMVolume", SettingsStoreUtil::GetBool("bgm_muted", true) ? 0.0f : -80.0f);
    audioMixer->SetFloat("SFXVolume", SettingsStoreUtil::GetBool("sfx_muted", true) ? 0.0f : -80.0f);
}

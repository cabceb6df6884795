/*
 * Turns off the source's automatic playback in Awake, so the sound starts from Start's delayed
 * call alone.
 */
#include "shell/audio/AudioVideoSync.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"

void AudioVideoSync::Awake() {
    source = gameObject().GetComponent<Engine::AudioSource>();
    if (source)
        source->playOnAwake = false;
}

void AudioVideoSync::Start() {
    if (source)
        source->PlayDelayed(audioDelay);
}

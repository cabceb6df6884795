/*
 * Draws a clip when created and plays it at start.
 */
#include "shell/audio/AudioRandomizer.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

void AudioRandomizer::Awake() {
    source = gameObject().GetComponent<Engine::AudioSource>();
    // With an empty list the source keeps its own clip, which Start still plays.
    if (!source || audios.empty())
        return;
    source->playOnAwake = false;
    // Relies on Range excluding its upper bound: three clips allow indexes 0 to 2.
    source->clip =
        audios[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(audios.size())))];
}

void AudioRandomizer::Start() {
    if (source)
        source->Play();
}

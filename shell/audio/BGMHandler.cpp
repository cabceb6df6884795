/*
 * Switches the shared music source to this screen's clip when the two differ.
 */
#include "shell/audio/BGMHandler.h"

#include "engine/AudioSource.h"
#include "engine/Runtime.h"

namespace Talvex::Audio {

void BGMHandler::Awake() {
    auto* music = Engine::Runtime::Current().FindWithTag("BGM");
    _audioSource = music ? music->GetComponent<Engine::AudioSource>() : nullptr;
    // An equal clip returns early, so music shared by two screens is not restarted.
    if (!_audioSource || _audioSource->clip == _BGM)
        return;
    _audioSource->clip = _BGM;
    _audioSource->Play();
    _audioSource->loop = true;
}

} // namespace Talvex::Audio

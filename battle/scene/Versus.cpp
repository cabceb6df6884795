/*
 * Once the intro animation ends, the popup unloads itself and then tells its listeners. The view
 * handler drives this through the callback that Awake gives it, while the names arrive separately
 * with the scene context.
 */
#include "battle/scene/Versus.h"

#include "battle/scene/VersusScreenViewHandler.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"

namespace Nimbrel::Scene {

void Versus::Awake() {
    // Without it the intro never ends and the battle never shows.
    if (Engine::RequireReference(*this, _viewHandler, "_viewHandler"))
        _viewHandler->onAnimationComplete = [this] { OnAnimationComplete(); };
    if (auto* bgm = Engine::Runtime::Current().FindWithTag("BGM"))
        _audioSource = bgm->GetComponent<Engine::AudioSource>();
    // A source that already holds this clip is left alone, so its music is not cut and restarted.
    if (_audioSource && _musicToPlay && _audioSource->clip != _musicToPlay) {
        _audioSource->Stop();
        _audioSource->clip = _musicToPlay;
        _audioSource->loop = false;
        _audioSource->Play();
    }
}

void Versus::OnSceneContext(std::shared_ptr<VersusContext> given) {
    if (given && _viewHandler)
        _viewHandler->SetNames(given->playerName, given->rivalName);
}

void Versus::OnAnimationComplete() {
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->UnloadPopupScene(SceneManagement::SceneName::VERSUS);
    // The signal is static, so listeners can connect without holding a popup instance.
    if (!OnAnimationFinished.empty())
        OnAnimationFinished.Emit();
}

} // namespace Nimbrel::Scene

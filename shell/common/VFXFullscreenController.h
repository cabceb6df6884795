#pragma once

#include "shell/common/FullscreenVFXType.h"
#include "shell/scenes/TransitionControl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class GameObject;
} // namespace Engine

// The game's full-screen transition layer: plays the covering and revealing effects of main-scene
// changes and one-shot full-screen effects. It holds at most one effect at a time.
class VFXFullscreenController final : public Talvex::SceneManagement::TransitionControl {
public:
    static constexpr const char* Tag = "FullscreenVFX";
    static constexpr int SortingOrderOverMenuBar = 12;
    static constexpr int SortingOrderUnderMenuBar = 10;

    // Set on the template: where running effects go, and the effect template paths by
    // FullscreenVFXType id.
    Engine::GameObject* _VFXContainer = nullptr;
    std::vector<std::string> _vfxTemplates;

    // The covering effect stays after it completes, holding the screen until the next play.
    void TransitionIn(FullscreenVFXType transition, bool overMenuBar,
                      std::function<void()> onFinished) override;
    // On completion removes every effect, itself included, then calls onFinished.
    void TransitionOut(FullscreenVFXType transition, bool overMenuBar,
                       std::function<void()> onFinished) override;
    void ClearTransitions() override { RemoveAllVFX(); }
    // A one-shot effect that removes itself when it completes.
    void AddVFX(FullscreenVFXType vfxType, bool overMenuBar);
    void RemoveAllVFX();

    // The effects placed and not removed, oldest first.
    std::vector<Engine::GameObject*> runningEffects() const;
    Engine::Canvas* canvas() const { return _canvas; }

protected:
    void Awake() override;

private:
    struct Pending {
        bool done = false;
        std::function<void()> onFinished;
    };
    using Finishes = std::vector<std::function<void()>>;

    void SetSorting(bool overMenuBar);
    Engine::GameObject* Spawn(FullscreenVFXType type);
    void Transition(FullscreenVFXType transition, bool overMenuBar, std::function<void()> onFinished,
                    bool revealing);
    // Destroys the running effects and hands back the finish callbacks of transitions cut short.
    Finishes RemoveRunning();
    static void RunAll(Finishes finishes);

    Engine::Canvas* _canvas = nullptr;
    std::vector<std::shared_ptr<Pending>> _pending;
};

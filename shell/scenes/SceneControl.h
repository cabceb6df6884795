#pragma once

#include "engine/Routine.h"
#include "engine/Signal.h"
#include "shell/common/FullscreenVFXType.h"
#include "shell/common/SingletonComponent.h"
#include "shell/scenes/SceneBaseTemplate.h"
#include "shell/scenes/SceneName.h"
#include "shell/scenes/ScenesConfiguration.h"
#include "shell/scenes/TransitionControl.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
struct AsyncOperation;
}

namespace Talvex::SceneManagement {

// Raised for a scene that the table lacks or a screen that is not registered.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The covering or revealing effect of a main-scene change; none skips the cover, or clears the
// layer in place of the reveal.
using SceneTransition = std::optional<FullscreenVFXType>;

// The one component that changes screens: exactly one main scene with its add-ons, and
// any number of popups on top, each loaded additively beside the root scene.
class SceneControl : public Common::SingletonComponent<SceneControl> {
public:
    static constexpr const char* kTypeName = "SceneControl";

    struct SceneInfo {
        SceneName name = SceneName::INTRO;
        SceneConfig config;
    };

    Engine::Signal<> onTransitionOutStarted;
    Engine::Signal<> onTransitionOutFinished;
    Engine::Signal<> onTransitionInStarted;
    Engine::Signal<> onTransitionInFinished;
    // A screen's loaded hook ran: its scene name and kind. The run's trace listens here.
    Engine::Signal<SceneName, SceneType> onSceneLoaded;
    // A main-scene change that had started could not finish (a hook threw, or the scene cannot
    // be built); it has been logged and the controller takes the next change.
    Engine::Signal<SceneName> onMainSceneChangeFailed;

    // Both are set on the object before it wakes.
    std::shared_ptr<ScenesConfiguration> _configuration;
    TransitionControl* _transitionControl = nullptr;

    bool LoadMainScene(SceneName name, SceneContextPtr context, SceneTransition transitionIn,
                       SceneTransition transitionOut, bool overMenuBar);
    void LoadPopupScene(SceneName name, SceneContextPtr context, std::function<void()> onLoaded);
    void UnloadPopupScene(SceneName name);

    template <class T> T* GetScene() const {
        for (const auto& [name, screen] : _currentScenes)
            if (auto* t = dynamic_cast<T*>(screen.get()))
                return t;
        throw SceneError("Trying to access invalid scene");
    }

    SceneInfo GetInfo(SceneName name) const;
    bool ValidateSceneType(const SceneInfo& info, SceneType type) const { return info.config.type == type; }
    SceneBaseTemplate* GetSceneBaseTemplate(SceneName name) const;
    SceneBaseTemplate* GetSceneBaseTemplateFromEngine(const SceneInfo& info) const;

    const std::optional<SceneInfo>& currentMainInfo() const { return _currentMainInfo; }
    bool isChangingMainScene() const { return _changeRunning; }
    bool IsRegistered(SceneName name) const { return _currentScenes.contains(name); }

protected:
    void Awake() override;

private:
    struct MainRequest {
        SceneName name;
        SceneContextPtr context;
        SceneTransition transitionIn;
        SceneTransition transitionOut;
        bool overMenuBar;
    };

    bool StartMainScene(const MainRequest& request);
    void AddSceneBaseTemplate(SceneName name, SceneBaseTemplate* screen);
    Engine::Routine LoadMainSceneInOrder(SceneInfo info, std::vector<SceneInfo> newAddons,
                                         std::vector<SceneInfo> unloadList, SceneContextPtr context,
                                         SceneTransition transitionIn, SceneTransition transitionOut,
                                         bool overMenuBar);
    Engine::Routine LoadPopupSceneInOrder(SceneInfo info, SceneContextPtr context,
                                          std::function<void()> onLoaded);
    Engine::Routine WaitAsyncOperations(std::vector<std::shared_ptr<Engine::AsyncOperation>> operations);
    Engine::Routine TransitionIn(FullscreenVFXType transition, bool overMenuBar);
    Engine::Routine TransitionOut(FullscreenVFXType transition, bool overMenuBar);
    void ClearTransitions();
    void FinishMainChange();

    std::optional<SceneInfo> _currentMainInfo;
    std::map<SceneName, Engine::Ref<SceneBaseTemplate>> _currentScenes;
    std::vector<SceneName> _popups; // in the order they were opened
    std::vector<bool> _unloadingPopups;
    // A change requested while another runs waits here, so no scene is unloaded twice.
    std::deque<MainRequest> _queuedMainChanges;
    bool _changeRunning = false;
};

} // namespace Talvex::SceneManagement

/*
 * Runs screen changes as coroutines over the engine's additive scene loading. A main change is
 * checked and planned synchronously in StartMainScene, then carried out by LoadMainSceneInOrder:
 * cover, unload, load, activate, run hooks, reveal. One main change runs at a time and others
 * queue, while popups load on their own routine. Both paths share the map of registered screens,
 * the popup list and the flags, by build index, of scenes that a main change is already unloading.
 */
#include "shell/scenes/SceneControl.h"

#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <exception>

namespace Talvex::SceneManagement {

using Engine::Runtime;
using Nimbrel::SceneManagement::ToInt;

void SceneControl::Awake() {
    SingletonComponent::Awake();
    // One flag per build index, sized by the larger of the build's scene count and the highest
    // configured index plus one: 20 scenes in the build and a configured index of 25 give 26
    // flags.
    std::size_t scenes =
        static_cast<std::size_t>(std::max(0, Runtime::Current().sceneCountInBuildSettings()));
    if (_configuration)
        for (const auto& [name, config] : _configuration->scenesConfig)
            scenes = std::max(scenes, static_cast<std::size_t>(config.buildIndex) + 1);
    _unloadingPopups.assign(scenes, false);
    _currentScenes.clear();

    // Without the scene table no first screen opens.
    if (!Engine::RequireReference(*this, _configuration.get(), "_configuration"))
        return;
    // The null context passed below makes the first screen take the one from its table entry. A
    // main first scene has neither cover nor reveal, so its change ends by clearing the transition
    // layer.
    SceneInfo initial = GetInfo(_configuration->intInitialScene);
    if (initial.config.type == SceneType::POPUP)
        LoadPopupScene(initial.name, nullptr, nullptr);
    else if (initial.config.type == SceneType::MAIN)
        LoadMainScene(initial.name, nullptr, std::nullopt, std::nullopt, true);
    else
        Engine::Log::Error("Invalid initial scene type, must be MAIN or POPUP");
}

// Returns a copy, so a running change keeps its own settings even if the table is rebuilt
// meanwhile. A name without an entry throws.
SceneControl::SceneInfo SceneControl::GetInfo(SceneName name) const {
    if (_configuration) {
        auto it = _configuration->scenesConfig.find(name);
        if (it != _configuration->scenesConfig.end())
            return {name, it->second};
    }
    throw SceneError("Configuration for scene with index " + std::to_string(ToInt(name)) + " doesn't exist.");
}

SceneBaseTemplate* SceneControl::GetSceneBaseTemplate(SceneName name) const {
    auto it = _currentScenes.find(name);
    if (it == _currentScenes.end() || !it->second)
        throw SceneError("Trying to access invalid scene");
    return it->second.get();
}

// The first registration wins: a name already in the map is left alone. Unloading must therefore
// erase the entry, or a reloaded scene would keep its old reference.
void SceneControl::AddSceneBaseTemplate(SceneName name, SceneBaseTemplate* screen) {
    if (!_currentScenes.contains(name))
        _currentScenes[name] = Engine::Ref<SceneBaseTemplate>(screen);
}

// Returns null while the scene is absent or still loading, which lets the load routines poll it
// once a frame.
SceneBaseTemplate* SceneControl::GetSceneBaseTemplateFromEngine(const SceneInfo& info) const {
    Engine::Scene* scene = Runtime::Current().GetSceneByBuildIndex(info.config.buildIndex);
    if (!scene || !scene->isLoaded())
        return nullptr;
    for (auto* root : scene->rootObjects())
        if (auto* screen = root->GetComponent<SceneBaseTemplate>())
            return screen;
    Engine::Log::Error("Scene " + scene->name() + " doesn't have a SceneBaseTemplate");
    return nullptr;
}

// True means started or queued, not finished. A queued change can still be refused later, when the
// main screen of that moment declines to unload; that is only logged.
bool SceneControl::LoadMainScene(SceneName name, SceneContextPtr context, SceneTransition transitionIn,
                                 SceneTransition transitionOut, bool overMenuBar) {
    SceneInfo info = GetInfo(name);
    if (!ValidateSceneType(info, SceneType::MAIN)) {
        Engine::Log::Error("Invalid scene type.");
        return false;
    }
    MainRequest request{name, std::move(context), transitionIn, transitionOut, overMenuBar};
    if (_changeRunning) {
        _queuedMainChanges.push_back(std::move(request));
        return true;
    }
    return StartMainScene(request);
}

bool SceneControl::StartMainScene(const MainRequest& request) {
    SceneInfo info = GetInfo(request.name);
    // The current main screen may veto the change, so it is asked before any list or flag is
    // touched.
    if (_currentMainInfo) {
        auto it = _currentScenes.find(_currentMainInfo->name);
        if (it != _currentScenes.end() && it->second && !it->second->SceneCanUnload())
            return false;
    }

    // A main change closes the open popups. Their flags tell UnloadPopupScene that the unload is
    // already taken care of, so a popup that closes itself meanwhile is not unloaded twice.
    std::vector<SceneInfo> unloadList;
    for (SceneName popup : _popups) {
        SceneInfo p = GetInfo(popup);
        unloadList.push_back(p);
        if (p.config.buildIndex >= static_cast<int>(_unloadingPopups.size()))
            _unloadingPopups.resize(p.config.buildIndex + 1, false);
        _unloadingPopups[p.config.buildIndex] = true;
    }
    _popups.clear();

    // Add-ons shared by both main scenes stay loaded. Going from MENU_BAR and NEWS to MENU_BAR and
    // RANKING keeps MENU_BAR, unloads NEWS and loads RANKING.
    std::vector<SceneName> kept;
    if (_currentMainInfo) {
        for (SceneName addon : _currentMainInfo->config.addons) {
            const auto& next = info.config.addons;
            if (std::find(next.begin(), next.end(), addon) != next.end()) {
                kept.push_back(addon);
            } else {
                SceneInfo a = GetInfo(addon);
                unloadList.push_back(a);
                if (a.config.buildIndex >= static_cast<int>(_unloadingPopups.size()))
                    _unloadingPopups.resize(a.config.buildIndex + 1, false);
                _unloadingPopups[a.config.buildIndex] = true;
            }
        }
    }
    std::vector<SceneInfo> newAddons;
    for (SceneName addon : info.config.addons)
        if (std::find(kept.begin(), kept.end(), addon) == kept.end())
            newAddons.push_back(GetInfo(addon));

    // Set before the routine starts, so a change requested from one of its hooks is queued. The
    // routine takes its arguments by value because the request belongs to the caller and may be
    // gone once the routine suspends.
    _changeRunning = true;
    StartRoutine(LoadMainSceneInOrder(std::move(info), std::move(newAddons), std::move(unloadList),
                                      request.context, request.transitionIn, request.transitionOut,
                                      request.overMenuBar));
    return true;
}

void SceneControl::FinishMainChange() {
    _changeRunning = false;
    // A refused request is dropped and the next one tried. The first that starts sets
    // _changeRunning again, which ends the loop and leaves the rest queued.
    while (!_queuedMainChanges.empty() && !_changeRunning) {
        MainRequest next = std::move(_queuedMainChanges.front());
        _queuedMainChanges.pop_front();
        if (!StartMainScene(next))
            Engine::Log::Warning("queued change to scene " + std::to_string(ToInt(next.name)) +
                                 " was refused");
    }
}

namespace {
// The engine finishes at once, without progress, a load of a scene that the build lacks.
bool FailedLoad(const Engine::AsyncOperation& load) {
    return load.isDone && load.progress < 0.9f;
}

// With holdActivation the scene loads but does not appear until allowSceneActivation is set. A
// failed load throws, which takes the calling routine into its failure path.
std::shared_ptr<Engine::AsyncOperation> StartLoad(int buildIndex, bool holdActivation) {
    auto load = Runtime::Current().LoadSceneAsync(buildIndex);
    if (FailedLoad(*load))
        throw SceneError("scene " + std::to_string(buildIndex) + " is not in the build");
    load->allowSceneActivation = !holdActivation;
    return load;
}

// Rethrows to reach the message, so the pointer must not be null; both callers pass one they have
// just caught.
std::string What(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
} // namespace

Engine::Routine SceneControl::LoadMainSceneInOrder(SceneInfo info, std::vector<SceneInfo> newAddons,
                                                   std::vector<SceneInfo> unloadList, SceneContextPtr context,
                                                   SceneTransition transitionIn,
                                                   SceneTransition transitionOut, bool overMenuBar) {
    std::vector<std::shared_ptr<Engine::AsyncOperation>> operations;
    // co_await is not allowed inside a catch handler, so the exception is kept here and the
    // recovery, which has to wait, runs after the try block.
    std::exception_ptr failure;
    // A throwing hook must not leave the controller changing for the rest of the run.
    try {
        auto& runtime = Runtime::Current();
        if (transitionIn)
            co_await TransitionIn(*transitionIn, overMenuBar);

        operations.reserve(newAddons.size() + 1 + unloadList.size());

        std::optional<SceneName> from;
        if (_currentMainInfo)
            from = _currentMainInfo->name;
        // A failed change may leave as current a main scene that never loaded.
        if (_currentMainInfo && runtime.GetSceneByBuildIndex(_currentMainInfo->config.buildIndex)) {
            // Erased before the load, so that the new copy can register when the same scene is
            // opened again.
            _currentScenes.erase(_currentMainInfo->name);
            auto unload = runtime.UnloadSceneAsync(_currentMainInfo->config.buildIndex);
            // Screens are looked up by build index, so with two copies loaded the old one could be
            // taken for the new. This unload is waited for here and needs no place in operations.
            if (_currentMainInfo->config.buildIndex == info.config.buildIndex) {
                // The same scene again: the old copy must be gone before the new one loads.
                while (!unload->isDone)
                    co_await Engine::NextFrame();
            } else {
                operations.push_back(unload);
            }
        }

        // The hook runs while the screen is still registered and loaded. The entry is then erased
        // by name, not through the iterator, since the hook may itself have changed the map.
        for (const auto& entry : unloadList) {
            auto it = _currentScenes.find(entry.name);
            if (it != _currentScenes.end()) {
                if (it->second)
                    it->second->OnSceneWillUnload();
                _currentScenes.erase(entry.name);
            }
            operations.push_back(runtime.UnloadSceneAsync(entry.config.buildIndex));
        }

        // Activation is held for the main scene and its new add-ons, so none of them appears
        // before all are ready.
        operations.push_back(StartLoad(info.config.buildIndex, true));
        for (const auto& addon : newAddons)
            operations.push_back(StartLoad(addon.config.buildIndex, true));

        co_await WaitAsyncOperations(operations);

        // Cleared once the unloads have got this far; otherwise UnloadPopupScene would return
        // early for a popup reopened later under the same index.
        for (const auto& entry : unloadList)
            if (entry.config.buildIndex < static_cast<int>(_unloadingPopups.size()))
                _unloadingPopups[entry.config.buildIndex] = false;

        for (auto& op : operations)
            op->allowSceneActivation = true;

        // Scenes may become available in different frames, so the loop polls until the main screen
        // and the new add-ons are registered. The flags ensure that each is set up once.
        bool mainSetUp = false;
        std::vector<bool> addonSetUp(newAddons.size(), false);
        for (;;) {
            bool complete = true;
            if (!mainSetUp) {
                if (auto* screen = GetSceneBaseTemplateFromEngine(info)) {
                    AddSceneBaseTemplate(info.name, screen);
                    mainSetUp = true;
                    // A context given by the caller wins over the one in the scene table.
                    screen->OnSceneContextLoad(context ? context : info.config.context);
                } else {
                    complete = false;
                }
            }
            for (std::size_t i = 0; i < newAddons.size(); ++i) {
                if (addonSetUp[i])
                    continue;
                if (auto* screen = GetSceneBaseTemplateFromEngine(newAddons[i])) {
                    AddSceneBaseTemplate(newAddons[i].name, screen);
                    addonSetUp[i] = true;
                } else {
                    complete = false;
                }
            }
            if (complete)
                break;
            co_await Engine::NextFrame();
        }

        // Asked only now because the main screen has its context and the add-ons are registered. A
        // new add-on that the map does not name gets no OnSceneContextLoad call.
        SceneBaseTemplate* mainScreen = GetSceneBaseTemplate(info.name);
        auto addonContexts = mainScreen->AddonContexts();
        if (!addonContexts.empty())
            for (const auto& addon : newAddons) {
                auto it = addonContexts.find(addon.name);
                if (it != addonContexts.end())
                    GetSceneBaseTemplate(addon.name)->OnSceneContextLoad(it->second);
            }

        // The main screen's loaded hook comes first, so add-ons can rely on it having run.
        mainScreen->OnSceneLoaded();
        onSceneLoaded.Emit(info.name, SceneType::MAIN);
        for (const auto& addon : newAddons) {
            GetSceneBaseTemplate(addon.name)->OnSceneLoaded();
            onSceneLoaded.Emit(addon.name, SceneType::ADDON);
        }

        // Add-ons that stayed loaded are told as well; it is the one hook they get from this
        // change.
        for (SceneName addon : info.config.addons)
            if (_currentScenes.contains(addon))
                GetSceneBaseTemplate(addon)->OnMainSceneChanged(from, info.name);

        // The screen may go away while the routine is suspended, so the reference is tested again
        // after each wait.
        Engine::Ref<SceneBaseTemplate> mainRef(mainScreen);
        while (mainRef && mainRef->ShouldHoldSceneShow())
            co_await Engine::NextFrame();

        // Until this point currentMainInfo() still reports the previous main scene, also inside
        // the hooks called above.
        _currentMainInfo = info;

        // OnSceneTransitionOutFinish runs only when a reveal effect was asked for.
        if (transitionOut) {
            co_await TransitionOut(*transitionOut, overMenuBar);
            if (mainRef)
                mainRef->OnSceneTransitionOutFinish();
        } else {
            ClearTransitions();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Queued changes start only after the reveal has ended.
    if (!failure) {
        FinishMainChange();
        co_return;
    }

    Engine::Log::Error("Main scene change to " + std::to_string(ToInt(info.name)) +
                       " failed: " + What(failure));
    // Held loads would keep every later load waiting behind them.
    for (auto& op : operations)
        op->allowSceneActivation = true;
    for (const auto& entry : unloadList)
        if (entry.config.buildIndex < static_cast<int>(_unloadingPopups.size()))
            _unloadingPopups[entry.config.buildIndex] = false;
    // Waits for isDone, not just readiness, because the lookups below need loaded scenes. If the
    // failure came before any operation was started, the empty list passes at once.
    Engine::WaitUntil settled([operations] {
        return std::all_of(operations.begin(), operations.end(), [](const auto& op) { return op->isDone; });
    });
    co_await settled;
    // What this change loaded stands as the current main scene, so the next change unloads it.
    if (auto* screen = GetSceneBaseTemplateFromEngine(info))
        AddSceneBaseTemplate(info.name, screen);
    // Registers only what did load, and runs no context or loaded hook. A screen registered before
    // the failure keeps its entry.
    for (const auto& addon : newAddons)
        if (auto* screen = GetSceneBaseTemplateFromEngine(addon))
            AddSceneBaseTemplate(addon.name, screen);
    _currentMainInfo = info;
    FinishMainChange();
    // Emitted last, so a change that a listener requests goes behind any queued change that has
    // just started.
    onMainSceneChangeFailed.Emit(info.name);
}

// Counts an operation as ready from 0.9, not from isDone, because held loads cannot finish before
// activation. Progress of 1.0, 0.9 and 0.5 gives two of three ready, so it waits another frame. An
// empty list returns at once.
Engine::Routine
SceneControl::WaitAsyncOperations(std::vector<std::shared_ptr<Engine::AsyncOperation>> operations) {
    for (;;) {
        std::size_t ready = 0;
        for (auto& op : operations)
            if (op->progress >= 0.9f)
                ++ready;
        if (ready >= operations.size())
            co_return;
        co_await Engine::NextFrame();
    }
}

// The cover raises the Out signals and the reveal in TransitionOut raises the In signals, so
// listeners must subscribe crosswise.
Engine::Routine SceneControl::TransitionIn(FullscreenVFXType transition, bool overMenuBar) {
    // Shared with the callback, which may fire at once or frames later. Without a transition
    // control the flag starts true and both signals still go out.
    auto finished = std::make_shared<bool>(false);
    if (_transitionControl)
        _transitionControl->TransitionIn(transition, overMenuBar, [finished] { *finished = true; });
    else
        *finished = true;
    onTransitionOutStarted.Emit();
    while (!*finished)
        co_await Engine::NextFrame();
    onTransitionOutFinished.Emit();
}

Engine::Routine SceneControl::TransitionOut(FullscreenVFXType transition, bool overMenuBar) {
    auto finished = std::make_shared<bool>(false);
    if (_transitionControl)
        _transitionControl->TransitionOut(transition, overMenuBar, [finished] { *finished = true; });
    else
        *finished = true;
    onTransitionInStarted.Emit();
    while (!*finished)
        co_await Engine::NextFrame();
    onTransitionInFinished.Emit();
}

void SceneControl::ClearTransitions() {
    if (_transitionControl)
        _transitionControl->ClearTransitions();
}

void SceneControl::LoadPopupScene(SceneName name, SceneContextPtr context, std::function<void()> onLoaded) {
    SceneInfo info = GetInfo(name);
    if (!ValidateSceneType(info, SceneType::POPUP)) {
        Engine::Log::Error("Invalid scene type.");
        return;
    }
    // Listed before the load starts, so a main change that begins in the meantime plans to unload
    // it too. Popups do not queue behind a running main change.
    if (std::find(_popups.begin(), _popups.end(), name) == _popups.end())
        _popups.push_back(name);
    StartRoutine(LoadPopupSceneInOrder(std::move(info), std::move(context), std::move(onLoaded)));
}

Engine::Routine SceneControl::LoadPopupSceneInOrder(SceneInfo info, SceneContextPtr context,
                                                    std::function<void()> onLoaded) {
    std::exception_ptr failure;
    try {
        (void)StartLoad(info.config.buildIndex, false);
        for (;;) {
            if (auto* screen = GetSceneBaseTemplateFromEngine(info)) {
                AddSceneBaseTemplate(info.name, screen);
                screen->OnSceneContextLoad(context ? context : info.config.context);
                screen->OnSceneLoaded();
                onSceneLoaded.Emit(info.name, SceneType::POPUP);
                break;
            }
            co_await Engine::NextFrame();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Engine::Log::Error("Popup " + std::to_string(ToInt(info.name)) + " failed to open: " + What(failure));
        // A popup that registered before a hook threw is loaded, so it stays listed for the next
        // main change to unload.
        if (!IsRegistered(info.name))
            _popups.erase(std::remove(_popups.begin(), _popups.end(), info.name), _popups.end());
        co_return;
    }
    // The other screens hear of the popup one frame after its own loaded hook, and onLoaded, which
    // may be empty, runs after them.
    co_await Engine::NextFrame();
    // Over a snapshot: a hook may open or close screens.
    std::vector<std::pair<SceneName, Engine::Ref<SceneBaseTemplate>>> others(_currentScenes.begin(),
                                                                             _currentScenes.end());
    for (auto& [other, screen] : others)
        if (other != info.name && screen)
            screen->OnPopupLoaded(info.name);
    if (onLoaded)
        onLoaded();
}

void SceneControl::UnloadPopupScene(SceneName name) {
    SceneInfo info = GetInfo(name);
    if (!ValidateSceneType(info, SceneType::POPUP)) {
        Engine::Log::Error("Invalid scene type.");
        return;
    }
    _popups.erase(std::remove(_popups.begin(), _popups.end(), name), _popups.end());
    // An index beyond the flags counts as not being unloaded.
    int index = info.config.buildIndex;
    if (index < static_cast<int>(_unloadingPopups.size()) && _unloadingPopups[index])
        return; // the running main-scene change unloads it
    // Dropped from the map so that the popup can register afresh when it is opened again.
    _currentScenes.erase(name);
    (void)Runtime::Current().UnloadSceneAsync(index);
}

} // namespace Talvex::SceneManagement

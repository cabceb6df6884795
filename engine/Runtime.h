#pragma once

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/Signal.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

// A template registered by resource path: it builds an object tree under the root it is given.
using TemplateBuilder = std::function<void(GameObject& root)>;

struct ResourceRequest {
    bool isDone = false;
    std::string path;
    bool found = false;
    std::function<void()> completed;
};

// A cancellable delayed call. Cancelling after it ran is harmless.
class DelayedCallHandle {
public:
    DelayedCallHandle() = default;
    explicit DelayedCallHandle(std::shared_ptr<bool> cancelled) : _cancelled(std::move(cancelled)) {}
    void Cancel() {
        if (_cancelled)
            *_cancelled = true;
    }
    bool active() const { return _cancelled && !*_cancelled; }

private:
    std::shared_ptr<bool> _cancelled;
};

// The headless engine: scenes, objects, time and the frame. One frame runs, in this order:
// main-thread queue, network polls, Start then Update, routines and delayed calls, tweens,
// LateUpdate, pending scene operations, deferred destruction.
class Runtime {
public:
    explicit Runtime(std::unique_ptr<Clock> clock);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that game code reaches; the latest constructed one that still lives.
    static Runtime& Current();
    static bool HasCurrent();
    // Unique for each runtime of the process, so per-run static state can tell a new run.
    std::uint64_t id() const { return _id; }

    // ---- frames
    void Tick();
    void RunFrames(int frames);
    // Frames at the clock's step until that much clock time has passed.
    void RunFor(double seconds);
    // Runs until the predicate holds or the frame limit is reached; true if it held.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 30 * 60);
    Clock& clock() { return *_clock; }
    // Whether the next frame has work that time moves on: a scene or resource step, a component
    // yet to start, a delayed call, a routine waiting a frame or seconds, a tween or a component
    // (WaitsOnTime) that ends. What waits only on a callback, a predicate or an endless loop does
    // not count, so a loop on a clock that never waits may hold the next frame for the network.
    bool IsWaitingOnTime() const;

    const Time& time() const { return _time; }
    void SetTimeScale(float scale) { _time.timeScale = scale < 0 ? 0 : scale; }
    void SetTargetFrameRate(int fps) { _time.targetFrameRate = fps; }

    MainThreadQueue& mainThread() { return _mainThread; }
    // Called each frame right after the main-thread queue, for clients that poll sockets.
    Connection AddNetworkPoll(std::function<void()> poll);
    // Tweens run at the frame's tween step; a destroyed object's tweens die with it
    // (give each tween its object or component as target).
    TweenManager& tweens() { return _tweens; }
    // More work at the tween step: (scaled delta, unscaled delta).
    Connection AddTweenStep(std::function<void(float, float)> step);

    // ---- scenes
    void RegisterScene(SceneBuilder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(_sceneTable.size()); }
    bool HasSceneInBuild(int buildIndex) const { return _sceneTable.contains(buildIndex); }
    // Opens the first scene synchronously; it stays loaded for the whole run. It is the active scene
    // while it is built and woken, so what its builder and its objects create goes into it.
    Scene& OpenRootScene(int buildIndex);
    Scene* rootScene() const { return _root; }
    // Where objects created without a parent go.
    Scene& activeScene() const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetSceneByName(const std::string& name) const;
    std::vector<Scene*> loadedScenes() const;
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at this frame's scene step: its roots can be found later in the same frame or the next.
    void LoadSceneAdditive(int buildIndex);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    // Moves a root object to the scene that survives scene unloads.
    void DontDestroyOnLoad(GameObject& object);

    // ---- objects
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys at once, for tear-down paths that cannot wait for the frame's end; called
    // during a frame it waits for the frame's end like Destroy.
    void DestroyImmediate(GameObject* object);
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& name) const;
    template <class T> T* FindFirstObjectOfType(bool includeInactive = false) const {
        return FindFirstObjectOfType<T>([](T&) { return true; }, includeInactive);
    }
    // The first object of type T, in hierarchy order, that the predicate accepts. Walks in place:
    // it allocates nothing, so it may run every frame.
    template <class T, class Predicate>
    T* FindFirstObjectOfType(Predicate accept, bool includeInactive = false) const {
        auto visit = [&](auto& self, const GameObject* o) -> T* {
            if (!includeInactive && !o->activeInHierarchy())
                return nullptr;
            for (auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed() && accept(*t))
                    return t;
            for (auto* child : o->children())
                if (auto* t = self(self, child))
                    return t;
            return nullptr;
        };
        T* found = nullptr;
        ForEachLoadedScene([&](const Scene& scene) {
            for (auto* root : scene.rootObjects())
                if (!found)
                    found = visit(visit, root);
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* scene : loadedScenes())
            for (auto* root : scene->rootObjects())
                for (auto* t : root->GetComponentsInChildren<T>(includeInactive))
                    out.push_back(t);
        return out;
    }

    // ---- templates and resources
    void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    bool HasTemplate(const std::string& path) const;
    // Builds a new instance of the template; null when no template has that path.
    GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(const std::string& path, Vector3 position, GameObject* parent = nullptr);
    // Builds an object tree with a builder that is not registered (a screen's own layout).
    GameObject& Build(const std::string& name, const TemplateBuilder& builder, GameObject* parent = nullptr);

    template <class T> void RegisterAsset(const std::string& path, std::shared_ptr<T> asset) {
        _assets[path] = AssetEntry{std::type_index(typeid(T)), std::move(asset)};
    }
    // The data asset at path, or null when none or of another type.
    template <class T> T* LoadAsset(const std::string& path) const {
        auto it = _assets.find(path);
        if (it == _assets.end() || it->second.type != std::type_index(typeid(T)))
            return nullptr;
        return static_cast<T*>(it->second.asset.get());
    }
    template <class T> std::shared_ptr<T> LoadAssetShared(const std::string& path) const {
        auto it = _assets.find(path);
        if (it == _assets.end() || it->second.type != std::type_index(typeid(T)))
            return nullptr;
        return std::static_pointer_cast<T>(it->second.asset);
    }
    // Finishes on the next frame's scene step; found tells whether a template or asset exists there.
    std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path);

    // ---- routines and delayed calls
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines(const Component& owner);
    std::size_t routineCount() const { return _routines.size(); }
    // Steps the routine chain that waiter sits in at once, when its owner still runs it (false
    // when it does not); a completion calls this so that its routine goes on in the callback's
    // own frame.
    bool ResumeRoutine(Routine::Handle waiter);
    // Calls action after the delay on the given time base; with an owner, the call is
    // dropped if the owner is destroyed first.
    DelayedCallHandle DelayedCall(double seconds, TimeBase base, std::function<void()> action,
                                  const Object* owner = nullptr);

    // ---- device services
    // The device's settings store: in memory until the app installs its file-backed one.
    SettingsStore& settings() { return *_settings; }
    void SetSettings(std::unique_ptr<SettingsStore> store);
    Localization& localization() { return _localization; }
    Application& application() { return _application; }
    Device& device() { return *_device; }
    void SetDevice(Device device);

    // ---- application
    // Application::Quit() and this are the same request.
    void Quit();
    bool isQuitting() const { return _quitting; }
    void SetFocus(bool focused);
    void SetPause(bool paused);
    Signal<> quitRequested;

private:
    friend class GameObject;
    friend class Component;

    struct PendingSceneOp {
        enum class Kind { Load, Unload } kind;
        int buildIndex;
        std::shared_ptr<AsyncOperation> op;
    };
    struct RoutineEntry {
        RoutineId id;
        Ref<Component> owner;
        Routine::Handle handle;
    };
    struct DelayedEntry {
        double due;
        TimeBase base;
        std::function<void()> action;
        std::shared_ptr<bool> cancelled;
        std::weak_ptr<bool> owner;
        bool hasOwner;
    };
    struct AssetEntry {
        std::type_index type = std::type_index(typeid(void));
        std::shared_ptr<void> asset;
    };

    void StepComponents();
    void StepRoutines();
    void StepDelayedCalls();
    void StepLateUpdate();
    void StepSceneOperations();
    void StepResourceRequests();
    void StepDestroy();
    bool StepRoutine(Routine::Handle h);
    void ActivateScene(int buildIndex, bool asRoot = false);
    void UnloadScene(Scene& scene);
    void MarkDestroyed(GameObject* object);
    void FinishBuild(GameObject& root);
    // Fills out (cleared first) with the awoken, active and enabled components, in hierarchy order.
    void ActiveComponents(std::vector<Component*>& out) const;
    template <class F> void ForEachComponent(F f) const;
    // Every loaded scene, the persistent one last, while f returns true; allocates nothing.
    template <class F> void ForEachLoadedScene(F f) const {
        for (auto& s : _scenes)
            if (!f(static_cast<const Scene&>(*s)))
                return;
        f(static_cast<const Scene&>(*_persistent));
    }

    std::unique_ptr<Clock> _clock;
    Time _time;
    MainThreadQueue _mainThread;
    Signal<> _networkPolls;
    Signal<float, float> _tweenSteps;
    TweenManager _tweens;

    std::map<int, SceneBuilder> _sceneTable;
    std::vector<std::unique_ptr<Scene>> _scenes; // root first
    Scene* _root = nullptr;
    std::unique_ptr<Scene> _persistent;
    std::vector<PendingSceneOp> _sceneOps;
    std::vector<std::shared_ptr<ResourceRequest>> _resourceRequests;

    std::map<std::string, TemplateBuilder> _templates;
    std::map<std::string, AssetEntry> _assets;

    std::vector<RoutineEntry> _routines;
    RoutineId _nextRoutineId = 1;
    std::vector<DelayedEntry> _delayed;

    // The frame's component snapshots reuse this storage, so a steady frame allocates nothing.
    std::vector<Component*> _snapshotStorage;
    std::vector<Component*> _destroyComponents;
    bool _pendingDestroy = false;
    bool _ticking = false;
    bool _quitting = false;
    double _lastRealtime = 0;
    Runtime* _previousCurrent = nullptr;
    std::uint64_t _id = 0;
    std::unique_ptr<SettingsStore> _settings;
    Localization _localization;
    Application _application;
    std::unique_ptr<Device> _device;
    Connection _applicationQuit;
};

} // namespace Engine

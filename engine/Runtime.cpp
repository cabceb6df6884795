/*
 * Runs the engine frame by frame and owns its scenes, routines, delayed calls, tweens, templates
 * and resource requests. Tick advances the time and then runs the steps in a fixed order. Scene
 * loads and unloads wait in a queue for StepSceneOperations, and destroyed objects are only
 * flagged until StepDestroy deletes them. Callbacks can add to the queues while these are being
 * worked off, so the steps fix their count or move the queue out first. The root scene must be
 * open before an object is created without a parent.
 */
#include "engine/Runtime.h"

#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

namespace {
Runtime*& CurrentSlot() {
    static Runtime* current = nullptr;
    return current;
}
constexpr double kEpsilon = 1e-9;
} // namespace

// Runtimes nest: a new one becomes current and remembers its predecessor, which the destructor
// puts back. With A current, constructing B makes Current() return B until B is destroyed.
Runtime::Runtime(std::unique_ptr<Clock> clock) : _clock(std::move(clock)) {
    assert(_clock);
    static std::uint64_t nextId = 1;
    _id = nextId++;
    _previousCurrent = CurrentSlot();
    CurrentSlot() = this;
    _persistent = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    // The persistent scene does not go through ActivateScene, so it is marked loaded here. It is
    // also kept out of _scenes, so lookups by index or name do not find it.
    _persistent->_loaded = true;
    _settings = std::make_unique<MemorySettingsStore>();
    _device = std::make_unique<Device>("00000000000000000000000000000000");
    _applicationQuit = _application.OnQuitting.Connect([this] { Quit(); });
}

void Runtime::SetSettings(std::unique_ptr<SettingsStore> store) {
    assert(store);
    _settings = std::move(store);
}

void Runtime::SetDevice(Device device) {
    _device = std::make_unique<Device>(std::move(device));
}

Runtime::~Runtime() {
    // Coroutine frames go first: their locals may point into components.
    for (auto& r : _routines)
        if (r.handle)
            r.handle.destroy();
    _routines.clear();
    _delayed.clear();
    _tweens.KillAll();
    _scenes.clear();
    _persistent.reset();
    // Restored after the scenes are cleared, so teardown code can still reach this runtime through
    // Current(). A runtime that is not the current one leaves the slot alone.
    if (CurrentSlot() == this)
        CurrentSlot() = _previousCurrent;
}

Runtime& Runtime::Current() {
    assert(CurrentSlot() && "no engine runtime");
    return *CurrentSlot();
}

bool Runtime::HasCurrent() {
    return CurrentSlot() != nullptr;
}

// ---------------------------------------------------------------- frames

void Runtime::Tick() {
    // While this is set, DestroyImmediate only flags its object, because the steps below walk
    // lists of raw component pointers.
    _ticking = true;
    double now = _clock->BeginFrame();
    double realDelta = std::max(0.0, now - _lastRealtime);
    _lastRealtime = now;
    // Caps the step after a long stall, while realtimeSinceStartup takes the full jump. With a cap
    // of 0.1 and a timeScale of 0.5, a 2 s stall gives an unscaledDeltaTime of 0.1 and a deltaTime
    // of 0.05.
    float unscaled = static_cast<float>(std::min<double>(realDelta, _time.maximumDeltaTime));
    _time.frameCount++;
    _time.realtimeSinceStartup = now;
    _time.unscaledDeltaTime = unscaled;
    _time.unscaledTime += unscaled;
    _time.deltaTime = unscaled * _time.timeScale;
    _time.time += _time.deltaTime;

    // Work posted by other threads first, so this frame's logic sees it.
    _mainThread.Drain();
    _networkPolls.Emit();
    StepComponents();
    // Waits resume after Update, so a routine sees this frame's state.
    StepRoutines();
    StepDelayedCalls();
    _tweens.Update(_time.deltaTime, _time.unscaledDeltaTime);
    _tweenSteps.Emit(_time.deltaTime, _time.unscaledDeltaTime);
    StepLateUpdate();
    // Scene switches happen at one fixed point, never in the middle of a component step.
    StepSceneOperations();
    StepResourceRequests();
    _ticking = false;
    StepDestroy();
    _clock->EndFrame(_time.targetFrameRate);
}

void Runtime::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Tick();
}

void Runtime::RunFor(double seconds) {
    double end = _lastRealtime + seconds;
    // The slack of about 1e-6 s keeps rounding from adding a frame: RunFor(0.3) stops after three
    // frames of 0.1 s even if their sum falls a hair short. The clock must move forward for the
    // loop to end.
    while (_lastRealtime + kEpsilon < end - kEpsilon * 1e3)
        Tick();
}

// Tests the predicate before each frame and once more after the last, so maxFrames = 3 allows
// three frames and four tests. If it already holds, no frame runs.
bool Runtime::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate())
            return true;
        Tick();
    }
    return predicate();
}

Connection Runtime::AddNetworkPoll(std::function<void()> poll) {
    return _networkPolls.Connect(std::move(poll));
}

Connection Runtime::AddTweenStep(std::function<void(float, float)> step) {
    return _tweenSteps.Connect(std::move(step));
}

template <class F> void Runtime::ForEachComponent(F f) const {
    // The lambda receives itself as a parameter so that it can recurse. An object's components are
    // visited before those of its children.
    auto visit = [&](auto& self, GameObject* o) -> void {
        for (auto& c : o->_components)
            f(c.get());
        for (auto* child : o->_children)
            self(self, child);
    };
    ForEachLoadedScene([&](const Scene& scene) {
        for (auto* root : scene.rootObjects())
            visit(visit, root);
        return true;
    });
}

void Runtime::ActiveComponents(std::vector<Component*>& out) const {
    out.clear();
    ForEachComponent([&](Component* c) {
        if (c->_awoken && c->isActiveAndEnabled())
            out.push_back(c);
    });
}

// True while something would go on merely because frames pass, such as queued scene work, a
// delayed call or a timed wait. Routines waiting on a predicate or a completion do not count,
// since passing time alone does not end those waits.
bool Runtime::IsWaitingOnTime() const {
    if (!_sceneOps.empty() || !_resourceRequests.empty() || _pendingDestroy)
        return true;
    if (std::any_of(_delayed.begin(), _delayed.end(), [](const DelayedEntry& e) { return !*e.cancelled; }))
        return true;
    for (const auto& r : _routines) {
        if (!r.handle || !r.owner.get())
            continue;
        // A parent's own wait is empty while it awaits a child, so only the end of the chain tells
        // what the routine waits for.
        Routine::Handle innermost = r.handle;
        while (innermost.promise().child)
            innermost = innermost.promise().child;
        const auto kind = innermost.promise().wait.kind;
        if (kind != RoutineWait::Kind::Until && kind != RoutineWait::Kind::Completion)
            return true;
    }
    if (_tweens.HasEndingTween() || !_tweenSteps.empty())
        return true;
    // Last, as it walks every object.
    bool waits = false;
    ForEachComponent([&](const Component* c) {
        if (!waits && c->_awoken && c->isActiveAndEnabled())
            waits = !c->_started || c->WaitsOnTime();
    });
    return waits;
}

void Runtime::StepComponents() {
    // Taken out of the member while it is walked: a nested frame would get storage of its own.
    auto snapshot = std::move(_snapshotStorage);
    ActiveComponents(snapshot);
    // The Starts that are due run before the first Update. Activity is tested again each time,
    // because an earlier callback may have switched a component off. Destroyed components stay in
    // memory until StepDestroy, so the pointers hold through both passes. A component that wakes
    // during this step gets its Start in the next frame.
    for (auto* c : snapshot)
        if (!c->_started && c->isActiveAndEnabled()) {
            c->_started = true;
            c->Start();
        }
    for (auto* c : snapshot)
        if (c->_started && c->isActiveAndEnabled())
            c->Update();
    _snapshotStorage = std::move(snapshot);
}

void Runtime::StepLateUpdate() {
    auto snapshot = std::move(_snapshotStorage);
    ActiveComponents(snapshot);
    for (auto* c : snapshot)
        if (c->_started && c->isActiveAndEnabled())
            c->LateUpdate();
    _snapshotStorage = std::move(snapshot);
}

// ---------------------------------------------------------------- routines

RoutineId Runtime::StartRoutine(Component& owner, Routine routine) {
    auto handle = routine.release();
    if (!handle)
        return 0;
    if (owner.destroyed() || !owner.gameObject().activeInHierarchy()) {
        Log::Warning("routine not started: its object '" + owner.gameObject().name() + "' is inactive");
        handle.destroy();
        return 0;
    }
    RoutineId id = _nextRoutineId++;
    _routines.push_back({id, Ref<Component>(&owner), handle});
    if (!Routine::Advance(handle)) {
        // Searched by id, as the first run may have started other routines and moved the vector. A
        // routine that finished at once still returns its id; its emptied entry stays until
        // StepRoutines sweeps it.
        for (auto& r : _routines)
            if (r.id == id && r.handle) {
                r.handle.destroy();
                r.handle = {};
            }
    }
    return id;
}

void Runtime::StopRoutine(RoutineId id) {
    for (auto& r : _routines)
        if (r.id == id && r.handle) {
            // A routine may stop itself; its frame is destroyed once it has suspended.
            r.owner.reset();
        }
}

void Runtime::StopAllRoutines(const Component& owner) {
    for (auto& r : _routines)
        if (r.handle && r.owner.getEvenIfDestroying() == &owner)
            r.owner.reset();
}

// Steps the innermost routine of a chain and, when it finishes, resumes its parent in the same
// call. For A awaiting B awaiting C, C's wait is tested; if C ends, B goes on, and if B then ends,
// so does A. True means that the chain is still waiting.
bool Runtime::StepRoutine(Routine::Handle h) {
    auto& child = h.promise().child;
    if (child) {
        if (StepRoutine(child))
            return true;
        child = {}; // its frame belongs to the awaiting routine and dies when that resumes
        // The child link must be cleared before this call, as the resumed routine may await
        // another child and set it anew.
        return Routine::Advance(h);
    }
    if (!Routine::Ready(h))
        return true;
    return Routine::Advance(h);
}

// Lets a routine go on outside the frame step, provided its wait is over. The waiter may be
// nested, so its entry is found through the root, whose handle is the one stored in _routines.
// False means that the routine was stopped or is not listed.
bool Runtime::ResumeRoutine(Routine::Handle waiter) {
    const Routine::Handle root = Routine::Root(waiter);
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        if (_routines[i].handle != root)
            continue;
        Component* owner = _routines[i].owner.get();
        // A destroyed object's routines end at the frame's end; none of them may go on before.
        if (!owner || owner->gameObject().destroyed() || !owner->gameObject().activeInHierarchy())
            return false; // stopped: the frame step destroys it
        const bool alive = StepRoutine(root);
        // Re-read: the step may have started routines and moved the vector.
        auto& entry = _routines[i];
        if (!alive || !entry.owner.get()) {
            entry.handle.destroy();
            entry.handle = {};
        }
        return true;
    }
    return false;
}

void Runtime::StepRoutines() {
    // Routines started during the loop lie beyond count and are first tested in the next frame.
    std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto handle = _routines[i].handle;
        if (!handle)
            continue;
        Component* owner = _routines[i].owner.get();
        // An inactive object ends its routines rather than pausing them; disabling only the owner
        // component does not.
        bool alive = owner && owner->gameObject().activeInHierarchy() && StepRoutine(handle);
        // Re-read: the step may have started routines and moved the vector.
        auto& entry = _routines[i];
        if (!alive || !entry.owner.get()) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
    // Sweeps out emptied entries, and also routines stopped after their turn in the loop, whose
    // frames are still to be destroyed.
    std::erase_if(_routines, [](const RoutineEntry& r) {
        if (r.handle && !r.owner.getEvenIfDestroying()) {
            r.handle.destroy();
            return true;
        }
        return !r.handle;
    });
}

// ---------------------------------------------------------------- delayed calls

DelayedCallHandle Runtime::DelayedCall(double seconds, TimeBase base, std::function<void()> action,
                                       const Object* owner) {
    // The entry and the returned handle share this flag. It is also set when the owner is gone and
    // just before the action runs, so a spent call and a cancelled one look alike.
    auto cancelled = std::make_shared<bool>(false);
    // The due time is fixed in the chosen time base: at Now(base) = 3.0, a call after 0.5 s falls
    // due at 3.5.
    DelayedEntry e{_time.Now(base) + seconds, base, std::move(action), cancelled, {}, owner != nullptr};
    if (owner)
        e.owner = owner->aliveToken();
    _delayed.push_back(std::move(e));
    return DelayedCallHandle(cancelled);
}

void Runtime::StepDelayedCalls() {
    // Calls added by an action lie beyond count, so even a delay of 0 waits for the next frame.
    std::size_t count = _delayed.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& e = _delayed[i];
        if (*e.cancelled)
            continue;
        if (e.hasOwner) {
            auto alive = e.owner.lock();
            if (!alive || !*alive) {
                *e.cancelled = true;
                continue;
            }
        }
        if (_time.Now(e.base) + kEpsilon >= e.due) {
            *e.cancelled = true; // before running, so the action sees it as spent
            // Moved to a local, as an append to _delayed may relocate the entry while its action
            // is running.
            auto action = std::move(e.action);
            action(); // may append: e is not used past this point
        }
    }
    std::erase_if(_delayed, [](const DelayedEntry& e) { return *e.cancelled; });
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(SceneBuilder builder) {
    int index = builder.buildIndex;
    _sceneTable[index] = std::move(builder);
}

Scene& Runtime::OpenRootScene(int buildIndex) {
    assert(!_root && "the root scene is opened once");
    ActivateScene(buildIndex, true);
    assert(_root);
    return *_root;
}

Scene& Runtime::activeScene() const {
    assert(_root && "open the root scene first");
    return *_root;
}

Scene* Runtime::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : _scenes)
        if (s->buildIndex() == buildIndex)
            return s.get();
    return nullptr;
}

Scene* Runtime::GetSceneByName(const std::string& name) const {
    for (auto& s : _scenes)
        if (s->name() == name)
            return s.get();
    return nullptr;
}

std::vector<Scene*> Runtime::loadedScenes() const {
    std::vector<Scene*> out;
    out.reserve(_scenes.size() + 1);
    for (auto& s : _scenes)
        out.push_back(s.get());
    out.push_back(_persistent.get());
    return out;
}

// Only queues the load; the scene is built in StepSceneOperations. An unregistered index gives an
// operation that is already done and does not enter the queue.
std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!_sceneTable.contains(buildIndex)) {
        Log::Error("scene " + std::to_string(buildIndex) + " is not in the build");
        op->isDone = true;
        return op;
    }
    _sceneOps.push_back({PendingSceneOp::Kind::Load, buildIndex, op});
    return op;
}

void Runtime::LoadSceneAdditive(int buildIndex) {
    (void)LoadSceneAsync(buildIndex);
}

std::shared_ptr<AsyncOperation> Runtime::UnloadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (_root && _root->buildIndex() == buildIndex) {
        Log::Error("the root scene stays loaded");
        op->isDone = true;
        return op;
    }
    _sceneOps.push_back({PendingSceneOp::Kind::Unload, buildIndex, op});
    return op;
}

void Runtime::StepSceneOperations() {
    if (_sceneOps.empty())
        return;
    // Loads activate in request order: one held at 0.9 keeps the later ones waiting behind it.
    std::size_t count = _sceneOps.size();
    bool held = false;
    std::vector<std::shared_ptr<AsyncOperation>> finished;
    std::vector<bool> remove(count, false);
    // Only loads wait behind a held load. With load 2 held, then unload 3, then load 4 in the
    // queue, 3 is unloaded now while 2 and 4 stay at 0.9.
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, since a scene that wakes may queue further operations and move _sceneOps.
        auto op = _sceneOps[i];
        if (op.kind == PendingSceneOp::Kind::Load) {
            op.op->progress = std::max(op.op->progress, 0.9f);
            if (held || !op.op->allowSceneActivation) {
                held = true;
                continue;
            }
            if (GetSceneByBuildIndex(op.buildIndex)) {
                Log::Warning("scene " + std::to_string(op.buildIndex) + " is already loaded");
            } else {
                ActivateScene(op.buildIndex);
            }
        } else {
            if (Scene* scene = GetSceneByBuildIndex(op.buildIndex))
                UnloadScene(*scene);
            else
                Log::Warning("scene " + std::to_string(op.buildIndex) + " is not loaded");
        }
        op.op->progress = 1;
        op.op->isDone = true;
        remove[i] = true;
        finished.push_back(op.op);
    }
    std::vector<PendingSceneOp> rest;
    for (std::size_t i = 0; i < _sceneOps.size(); ++i)
        if (i >= count || !remove[i])
            rest.push_back(std::move(_sceneOps[i]));
    _sceneOps = std::move(rest);
    // Callbacks run after the queue is rebuilt, so one of them may request another scene, which
    // then waits for the next frame.
    for (auto& op : finished)
        if (auto done = std::move(op->completed))
            done();
}

void Runtime::ActivateScene(int buildIndex, bool asRoot) {
    auto it = _sceneTable.find(buildIndex);
    assert(it != _sceneTable.end());
    auto scene = std::make_unique<Scene>(buildIndex, it->second.name);
    Scene* s = scene.get();
    _scenes.push_back(std::move(scene));
    // The root's own objects may instantiate templates or create objects as they wake; those
    // belong to the root scene, which is therefore the active scene from here on.
    if (asRoot)
        _root = s;
    // Objects of a scene that is not loaded yet are inactive: the whole scene is built
    // first and then woken, so Awake sees every object of the scene.
    if (it->second.build)
        it->second.build(*s);
    s->_loaded = true;
    ChangeCounter::Bump();
    // A copy, as an object that wakes may add or remove roots.
    auto roots = s->_roots;
    for (auto* root : roots)
        if (root->activeSelf() && !root->destroyed())
            root->Activate();
}

// Tears the objects down at once, not at the frame's end, because the scene holding them is erased
// here. The reference must not be used after the return.
void Runtime::UnloadScene(Scene& scene) {
    for (auto* root : scene.rootObjects())
        MarkDestroyed(root);
    StepDestroy();
    scene._loaded = false;
    ChangeCounter::Bump();
    std::erase_if(_scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    assert(!object.parent() && "only root objects can persist");
    object.scene().RemoveRoot(&object);
    object.MoveToScene(_persistent.get());
    _persistent->AddRoot(&object);
}

// ---------------------------------------------------------------- objects

GameObject& Runtime::CreateObject(std::string name, GameObject* parent) {
    Scene& scene = parent ? parent->scene() : activeScene();
    return scene.CreateObject(std::move(name), parent);
}

// Flags the whole subtree without deleting or calling back. An object already flagged ends the
// recursion, so a second request has no effect.
void Runtime::MarkDestroyed(GameObject* object) {
    if (object->_destroyRequested)
        return;
    object->_destroyRequested = true;
    _pendingDestroy = true;
    ChangeCounter::Bump();
    for (auto* child : object->_children)
        MarkDestroyed(child);
}

void Runtime::Destroy(GameObject* object) {
    if (!object || object->destroyed())
        return;
    MarkDestroyed(object);
}

void Runtime::Destroy(Component* component) {
    if (!component || component->destroyed())
        return;
    component->_destroyRequested = true;
    ChangeCounter::Bump();
    _destroyComponents.push_back(component);
    _pendingDestroy = true;
}

void Runtime::DestroyImmediate(GameObject* object) {
    Destroy(object);
    // Inside a frame the steps hold pointers to this frame's objects: delete at the frame's end.
    if (!_ticking)
        StepDestroy();
}

// Works in rounds. Each handles the queued components first and then the flagged objects, and
// frees memory only after the callbacks, so OnDisable and OnDestroy can still read their
// neighbours. A callback that destroys something sets _pendingDestroy again and brings another
// round; after 64 rounds the rest waits for the next call.
void Runtime::StepDestroy() {
    // Teardown callbacks may destroy more; loop until nothing is pending.
    for (int guard = 0; _pendingDestroy && guard < 64; ++guard) {
        _pendingDestroy = false;

        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto* c : components) {
            StopAllRoutines(*c);
            _tweens.Kill(c);
            _tweens.KillOwnedBy(c);
            // The flags change before the callbacks run, so a component that is both queued itself
            // and part of a doomed object is told only once.
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                c->OnDisable();
            }
            if (c->_awoken && !c->_destroyCalled) {
                c->_destroyCalled = true;
                c->OnDestroy();
            }
        }

        std::vector<GameObject*> doomed;
        for (auto* scene : loadedScenes())
            for (auto* o : scene->AllObjects())
                if (o->_destroyRequested)
                    doomed.push_back(o);
        for (auto* o : doomed) {
            _tweens.Kill(o);
            for (auto& c : o->_components) {
                _tweens.Kill(c.get());
                _tweens.KillOwnedBy(c.get());
            }
        }
        for (auto* o : doomed)
            for (auto& c : o->_components) {
                StopAllRoutines(*c);
                if (c->_enabledCalled) {
                    c->_enabledCalled = false;
                    c->OnDisable();
                }
            }
        for (auto* o : doomed)
            for (auto& c : o->_components)
                if (c->_awoken && !c->_destroyCalled) {
                    c->_destroyCalled = true;
                    c->OnDestroy();
                }

        // Must come before DeleteDestroyed: c may sit on a flagged object, and reading c after
        // that object's deletion would touch freed memory.
        for (auto* c : components) {
            auto& list = c->gameObject()._components;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (auto* scene : loadedScenes())
            scene->DeleteDestroyed();
    }
}

GameObject* Runtime::FindWithTag(const std::string& tag) const {
    for (auto* scene : loadedScenes())
        for (auto* o : scene->AllObjects())
            if (o->tag() == tag && !o->destroyed() && o->activeInHierarchy())
                return o;
    return nullptr;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto* scene : loadedScenes())
        for (auto* o : scene->AllObjects())
            if (o->tag() == tag && !o->destroyed() && o->activeInHierarchy())
                out.push_back(o);
    return out;
}

GameObject* Runtime::Find(const std::string& name) const {
    for (auto* scene : loadedScenes())
        for (auto* o : scene->AllObjects())
            if (o->name() == name && !o->destroyed() && o->activeInHierarchy())
                return o;
    return nullptr;
}

// ---------------------------------------------------------------- templates and resources

void Runtime::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    _templates[path] = std::move(builder);
}

bool Runtime::HasTemplate(const std::string& path) const {
    return _templates.contains(path);
}

// A root is marked suspended while its builder runs and is woken here, once the builder is done.
void Runtime::FinishBuild(GameObject& root) {
    root._suspended = false;
    ChangeCounter::Bump();
    if (root.activeInHierarchy())
        root.Activate();
}

GameObject& Runtime::Build(const std::string& name, const TemplateBuilder& builder, GameObject* parent) {
    GameObject& root = CreateObject(name, parent);
    root._suspended = true;
    if (builder)
        builder(root);
    FinishBuild(root);
    return root;
}

GameObject* Runtime::Instantiate(const std::string& path, GameObject* parent, bool worldPositionStays) {
    auto it = _templates.find(path);
    if (it == _templates.end()) {
        Log::Error("no template at '" + path + "'");
        return nullptr;
    }
    auto slash = path.find_last_of('/');
    // The object is named after the last path segment: "ui/menu/Dialog" gives "Dialog", and a path
    // without a slash is used whole.
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto builder = it->second; // the builder may register templates itself
    GameObject& root = CreateObject(name, nullptr);
    root._suspended = true;
    builder(root);
    // Attached only after building, so worldPositionStays applies to the finished placement, but
    // before waking, so the object wakes under its parent.
    if (parent)
        root.SetParent(parent, worldPositionStays);
    FinishBuild(root);
    return &root;
}

GameObject* Runtime::Instantiate(const std::string& path, Vector3 position, GameObject* parent) {
    GameObject* o = Instantiate(path, parent, false);
    // Set after the object has woken, so waking code reads the placement the builder gave it.
    if (o)
        o->SetPosition(position);
    return o;
}

std::shared_ptr<ResourceRequest> Runtime::LoadAsync(const std::string& path) {
    auto request = std::make_shared<ResourceRequest>();
    request->path = path;
    _resourceRequests.push_back(request);
    return request;
}

void Runtime::StepResourceRequests() {
    if (_resourceRequests.empty())
        return;
    // Moved out first, so a completed callback can call LoadAsync; that request is served in the
    // next frame. A path that matches neither a template nor an asset still completes, with found
    // set to false.
    auto requests = std::move(_resourceRequests);
    _resourceRequests.clear();
    for (auto& r : requests) {
        r->found = _templates.contains(r->path) || _assets.contains(r->path);
        r->isDone = true;
        if (auto done = std::move(r->completed))
            done();
    }
}

// ---------------------------------------------------------------- application

void Runtime::Quit() {
    if (_quitting)
        return;
    // Set before _application.Quit(), because OnQuitting is connected to this method and may call
    // it again.
    _quitting = true;
    if (!_application.isQuitting())
        _application.Quit();
    ForEachComponent([](Component* c) {
        if (c->isActiveAndEnabled())
            c->OnApplicationQuit();
    });
    quitRequested.Emit();
}

void Runtime::SetFocus(bool focused) {
    ForEachComponent([&](Component* c) {
        if (c->isActiveAndEnabled())
            c->OnApplicationFocus(focused);
    });
}

void Runtime::SetPause(bool paused) {
    ForEachComponent([&](Component* c) {
        if (c->isActiveAndEnabled())
            c->OnApplicationPause(paused);
    });
}

} // namespace Engine

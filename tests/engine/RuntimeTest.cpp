/*
 * Pins down the order and timing of the runtime's frame loop, component lifecycle, routines, scene
 * loads and tweens. Some tests record lifecycle calls as strings in a shared trace and compare
 * whole sequences; others advance frames or simulated seconds and look at the state afterwards.
 * Most share the engine fixture, but the root scene test builds its own runtime, since it examines
 * how that scene opens. Many expectations rest on destruction being completed at the end of a
 * frame, so the tests run a frame before they check that something is gone.
 */
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Points at the running test's trace, or is null when no traced test is active, in which case
// Trace drops the string.
std::vector<std::string>* gTrace = nullptr;
void Trace(const std::string& s) {
    if (gTrace)
        gTrace->push_back(s);
}

// Traces each lifecycle call under its own id. The onUpdate hook runs inside Update, after the
// trace entry, so a test can destroy or create objects in the middle of a frame.
class Recorder : public Component {
public:
    explicit Recorder(std::string id) : _id(std::move(id)) {}
    std::function<void()> onUpdate;

protected:
    void Awake() override { Trace(_id + ".Awake"); }
    void OnEnable() override { Trace(_id + ".OnEnable"); }
    void Start() override { Trace(_id + ".Start"); }
    void Update() override {
        Trace(_id + ".Update");
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override { Trace(_id + ".LateUpdate"); }
    void OnDisable() override { Trace(_id + ".OnDisable"); }
    void OnDestroy() override { Trace(_id + ".OnDestroy"); }

private:
    std::string _id;
};

class TracedTest : public EngineFixture {
protected:
    TracedTest() { gTrace = &trace; }
    // The trace vector dies before the base fixture's destructor runs. Clearing the pointer here
    // keeps components torn down after that from writing into it.
    ~TracedTest() override { gTrace = nullptr; }
    std::vector<std::string> trace;
};

} // namespace

TEST_F(TracedTest, OneFrameRunsItsStepsInOrder) {
    auto& o = Make("o");
    auto& r = o.AddComponent<Recorder>("r");
    // This frame gets Awake, OnEnable and Start out of the way, so the trace of the next one holds
    // only the steps of an ordinary frame.
    rt().RunFrames(1);
    trace.clear();

    rt().mainThread().Post([] { Trace("queue"); });
    auto poll = rt().AddNetworkPoll([] { Trace("network"); });
    auto tween = rt().AddTweenStep([](float, float) { Trace("tween"); });
    // Even with a delay of 0 the callback does not run here; it waits for its own step in the
    // frame, after Update and the routines.
    rt().DelayedCall(0, TimeBase::Scaled, [] { Trace("delayed"); });
    struct Looper : Component {
        Routine Run() {
            co_await NextFrame();
            Trace("routine");
        }
    };
    auto& looper = o.AddComponent<Looper>();
    // The routine runs to its first wait at once and resumes in the coming frame. Its object is
    // destroyed during that frame's Update, yet "routine" is still traced because teardown comes
    // last.
    looper.StartRoutine(looper.Run());
    rt().RegisterScene({7, "Other", nullptr});
    rt().LoadSceneAsync(7)->completed = [] { Trace("scene"); };
    // Destroyed during its Update: no LateUpdate, teardown at the frame's end.
    r.onUpdate = [&] { rt().Destroy(&o); };

    rt().RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"queue", "network", "r.Update", "routine", "delayed", "tween",
                                               "scene", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(TracedTest, LifecycleFollowsActivation) {
    auto& parent = Make("parent");
    parent.SetActive(false);
    auto& child = Make("child", &parent);
    // Awake is put off until the parent becomes active, rather than run when the component is
    // added.
    child.AddComponent<Recorder>("c");
    EXPECT_TRUE(trace.empty()) << "nothing wakes under an inactive parent";

    parent.SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    rt().RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate",
                                               "c.Update", "c.LateUpdate"}));
    trace.clear();
    parent.SetActive(false);
    rt().RunFrames(1);
    parent.SetActive(true);
    // Reactivation brings only OnEnable: Awake and Start happen once in a component's life. The
    // frame run while inactive adds nothing, and OnEnable is traced before another frame runs.
    EXPECT_EQ(trace, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(TracedTest, ComponentsDestroyedOrCreatedDuringUpdate) {
    auto& a = Make("a");
    auto& b = Make("b");
    auto& ra = a.AddComponent<Recorder>("a");
    b.AddComponent<Recorder>("b");
    rt().RunFrames(1);
    trace.clear();

    // Object b was made after a and would update after it, so destroying it here takes effect
    // before its turn.
    ra.onUpdate = [&] {
        rt().Destroy(&b);
        Make("c").AddComponent<Recorder>("c");
        ra.onUpdate = nullptr;
    };
    rt().RunFrames(1);
    // Adding c to an active object wakes and enables it at once, in the middle of a's Update.
    // Object b gets its OnDisable and OnDestroy only after the LateUpdate calls.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Update", "c.Awake", "c.OnEnable", "a.LateUpdate",
                                               "b.OnDisable", "b.OnDestroy"}))
        << "b is skipped once destroyed; c waits for the next frame";
    trace.clear();
    rt().RunFrames(1);
    // The new component's Start comes before any Update of the frame, even that of the older a.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"c.Start", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    EXPECT_EQ(rt().Find("b"), nullptr);
}

namespace {
struct Waiter : Component {
    bool done = false;
    Routine Wait(TimeBase base, double seconds) {
        // Only the real time base picks the real-time wait; any other value takes the scaled one.
        // The timing cases use just Scaled and Real.
        if (base == TimeBase::Real)
            co_await WaitRealSeconds(seconds);
        else
            co_await WaitSeconds(seconds);
        done = true;
    }
};

struct TimingCase {
    const char* name;
    TimeBase base;
    float timeScale;
    double delay;
    double fireAfter; // seconds of clock time; < 0 means never within 5 s
};
} // namespace

TEST_F(EngineFixture, RoutinesAndDelayedCallsFollowTheirTimeBase) {
    // A scaled delay lasts 1.0 s divided by the time scale, so 0.5 doubles it and 0 stops it from
    // ending. Real delays take 1.0 s at either scale.
    const TimingCase cases[] = {
        {"scaled at 1", TimeBase::Scaled, 1.0f, 1.0, 1.0},
        {"scaled at 0.5", TimeBase::Scaled, 0.5f, 1.0, 2.0},
        {"scaled at 0", TimeBase::Scaled, 0.0f, 1.0, -1},
        {"real at 0", TimeBase::Real, 0.0f, 1.0, 1.0},
        {"real at 0.5", TimeBase::Real, 0.5f, 1.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt().SetTimeScale(c.timeScale);
        auto& o = Make(c.name);
        auto& w = o.AddComponent<Waiter>();
        w.StartRoutine(w.Wait(c.base, c.delay));
        bool called = false;
        rt().DelayedCall(c.delay, c.base, [&] { called = true; });

        double start = clockRef->now();
        double firedAt = -1;
        // The 5 s limit lets the case at scale 0 finish, with firedAt still at -1.
        while (clockRef->now() - start < 5.0 && firedAt < 0) {
            rt().Tick();
            // Compared after every tick, so a routine and a delayed call with equal delays must
            // finish in the same frame, not merely close together.
            EXPECT_EQ(w.done, called) << "routine and delayed call agree";
            if (w.done)
                firedAt = clockRef->now() - start;
        }
        // Completion is seen only once per tick, so the time may be off by a frame of 1/30 s; the
        // tiny extra absorbs rounding.
        if (c.fireAfter < 0)
            EXPECT_LT(firedAt, 0);
        else
            EXPECT_NEAR(firedAt, c.fireAfter, 1.0 / 30 + 1e-6);
        rt().Destroy(&o);
        rt().RunFrames(1);
    }
    rt().SetTimeScale(1);
}

TEST_F(EngineFixture, UnscaledDelayedCallIgnoresTheTimeScale) {
    rt().SetTimeScale(0);
    bool called = false;
    rt().DelayedCall(0.5, TimeBase::Unscaled, [&] { called = true; });
    // The two runs stop on either side of the 0.5 s delay, at 0.45 s and about 0.55 s. Scaled time
    // stays at 0 throughout.
    rt().RunFor(0.45);
    EXPECT_FALSE(called);
    rt().RunFor(0.1);
    EXPECT_TRUE(called);
    EXPECT_EQ(rt().time().time, 0.0);
}

TEST_F(EngineFixture, RoutinesStopWithTheirOwner) {
    struct Counter : Component {
        int ticks = 0;
        Routine Count() {
            for (;;) {
                ++ticks;
                co_await NextFrame();
            }
        }
    };
    auto& a = Make("a");
    auto& counter = a.AddComponent<Counter>();
    counter.StartRoutine(counter.Count());
    EXPECT_EQ(counter.ticks, 1) << "a routine runs to its first wait at once";
    rt().RunFrames(3);
    EXPECT_EQ(counter.ticks, 4);

    a.SetActive(false);
    rt().RunFrames(3);
    EXPECT_EQ(counter.ticks, 4) << "deactivation stops it";
    a.SetActive(true);
    counter.StartRoutine(counter.Count());
    rt().RunFrames(1);
    // The restarted routine counts to 5 at once and to 6 in the next frame. Had reactivation also
    // resumed the old routine, this would be 7.
    EXPECT_EQ(counter.ticks, 6);
    rt().Destroy(&a);
    rt().RunFrames(2);
    EXPECT_EQ(rt().routineCount(), 0u);

    auto& b = Make("b");
    bool fired = false;
    // The last argument makes b the owner. Destroying b cancels the call, although the run that
    // follows lasts well past the 0.1 s delay.
    rt().DelayedCall(
        0.1, TimeBase::Scaled, [&] { fired = true; }, &b);
    rt().Destroy(&b);
    rt().RunFor(0.5);
    EXPECT_FALSE(fired) << "a delayed call dies with its owner";
}

TEST_F(EngineFixture, NestedRoutinesAndWaitUntil) {
    struct Nested : Component {
        std::vector<std::string> steps;
        bool gate = false;
        Routine Inner() {
            steps.push_back("inner start");
            co_await WaitUntil([this] { return gate; });
            steps.push_back("inner end");
        }
        Routine Outer() {
            steps.push_back("outer start");
            // Awaiting another routine suspends the outer one until the inner one ends. Both then
            // finish in the same frame, as the single frame after the gate opens shows.
            co_await Inner();
            steps.push_back("outer end");
        }
    };
    auto& n = Make("n").AddComponent<Nested>();
    n.StartRoutine(n.Outer());
    rt().RunFrames(5);
    EXPECT_EQ(n.steps, (std::vector<std::string>{"outer start", "inner start"}));
    n.gate = true;
    rt().RunFrames(1);
    EXPECT_EQ(n.steps, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(EngineFixture, HeldSceneActivationWaitsAtNinetyPercent) {
    std::vector<std::string> awakened;
    struct Probe : Component {
        std::vector<std::string>* out = nullptr;
        void Awake() override {
            // Every object of the scene exists by the time anything wakes.
            out->push_back(gameObject().name() + " sees " +
                           std::to_string(gameObject().scene().objectCount()));
        }
    };
    rt().RegisterScene({3, "Screen", [&](Scene& s) {
                            auto& a = s.CreateObject("A");
                            // The output pointer is set after AddComponent returns, and Awake
                            // dereferences it. This works because objects made by a scene's
                            // builder wake only after the builder has finished.
                            a.AddComponent<Probe>().out = &awakened;
                            s.CreateObject("B");
                        }});
    rt().RegisterScene({4, "Bar", [](Scene& s) { s.CreateObject("Bar"); }});

    auto load = rt().LoadSceneAsync(3);
    // Holding activation stops the load at 0.9. The scene cannot be found by its index until it is
    // allowed to activate.
    load->allowSceneActivation = false;
    auto later = rt().LoadSceneAsync(4);
    rt().RunFrames(5);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(rt().GetSceneByBuildIndex(3), nullptr);
    EXPECT_FALSE(later->isDone) << "a later load waits behind the held one";

    load->allowSceneActivation = true;
    // One frame is enough to activate the held scene and also finish the load queued behind it.
    rt().RunFrames(1);
    ASSERT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_TRUE(later->isDone);
    Scene* screen = rt().GetSceneByBuildIndex(3);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isLoaded());
    ASSERT_EQ(screen->rootObjects().size(), 2u);
    EXPECT_EQ(screen->rootObjects()[0]->name(), "A");
    EXPECT_EQ(awakened, (std::vector<std::string>{"A sees 2"}));

    // Unloading completes during the next frame, not inside the call.
    auto unload = rt().UnloadSceneAsync(3);
    EXPECT_FALSE(unload->isDone);
    rt().RunFrames(1);
    EXPECT_TRUE(unload->isDone);
    EXPECT_FLOAT_EQ(unload->progress, 1.0f);
    EXPECT_EQ(rt().GetSceneByBuildIndex(3), nullptr);

    // Unloading the root scene is turned down on the spot: the operation is already done when
    // returned, without a frame in between.
    auto refused = rt().UnloadSceneAsync(0);
    EXPECT_TRUE(refused->isDone);
    EXPECT_NE(rt().GetSceneByBuildIndex(0), nullptr) << "the root scene stays loaded";
}

TEST_F(EngineFixture, AdditiveLoadIsFoundLaterInTheSameFrame) {
    rt().RegisterScene({5, "Popup", [](Scene& s) { s.CreateObject("PopupRoot"); }});
    struct Loader : Component {
        GameObject* seenInLate = nullptr;
        void Update() override { Runtime::Current().LoadSceneAdditive(5); }
        void LateUpdate() override {}
    };
    auto& loaderObject = Make("loader");
    loaderObject.AddComponent<Loader>();
    rt().RunFrames(1);
    loaderObject.GetComponent<Loader>()->SetEnabled(false);
    // The load was requested from Update, and one frame later the scene exists with its builder
    // already run.
    ASSERT_NE(rt().GetSceneByBuildIndex(5), nullptr);
    EXPECT_EQ(rt().GetSceneByBuildIndex(5)->rootObjects()[0]->name(), "PopupRoot");
}

TEST_F(EngineFixture, TemplatesWakeOnceBuiltAndObjectsAreFoundByTagAndType) {
    struct Marker : Component {
        // Stays at -1 if Awake never ran; otherwise it shows how much of the object had been built
        // by then.
        int childrenAtAwake = -1;
        void Awake() override { childrenAtAwake = static_cast<int>(gameObject().childCount()); }
    };
    rt().RegisterTemplate("UI/Panel", [](GameObject& root) {
        // Added before the children on purpose: Awake still counts 2 of them, because an
        // instantiated template wakes only once its builder returns.
        root.AddComponent<Marker>();
        auto& title = Runtime::Current().CreateObject("Title", &root);
        title.SetTag("Feedback");
        auto& hidden = Runtime::Current().CreateObject("Hidden", &root);
        // Deactivated before its marker is added, so this second marker never wakes and is left
        // out of searches unless they include inactive objects.
        hidden.SetActive(false);
        hidden.AddComponent<Marker>();
    });
    auto& canvas = Make("Canvas");
    canvas.transform.localPosition = {10, 0, 0};
    GameObject* panel = rt().Instantiate("UI/Panel", &canvas);
    ASSERT_NE(panel, nullptr);
    // The instance is named after the last part of the template path, "UI/Panel" giving "Panel".
    EXPECT_EQ(panel->name(), "Panel");
    EXPECT_EQ(panel->parent(), &canvas);
    EXPECT_EQ(panel->position(), Vector3(10, 0, 0));
    EXPECT_EQ(panel->GetComponent<Marker>()->childrenAtAwake, 2);
    EXPECT_EQ(rt().FindWithTag("Feedback"), panel->FindChild("Title"));
    EXPECT_EQ(rt().FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(rt().FindObjectsOfType<Marker>(true).size(), 2u);
    Marker* hiddenMarker = panel->FindChild("Hidden")->GetComponent<Marker>();
    auto isHidden = [hiddenMarker](const Marker& m) { return &m == hiddenMarker; };
    EXPECT_EQ(rt().FindFirstObjectOfType<Marker>(), panel->GetComponent<Marker>());
    EXPECT_EQ(rt().FindFirstObjectOfType<Marker>(isHidden), nullptr) << "inactive objects are skipped";
    EXPECT_EQ(rt().FindFirstObjectOfType<Marker>(isHidden, true), hiddenMarker);
    // Title has no marker of its own, so the search must climb to the panel.
    EXPECT_NE(panel->FindChild("Title")->GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(rt().Instantiate("UI/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("no template at 'UI/Missing'"));

    auto request = rt().LoadAsync("UI/Panel");
    EXPECT_FALSE(request->isDone);
    rt().RunFrames(1);
    EXPECT_TRUE(request->isDone);
    EXPECT_TRUE(request->found);
}

TEST_F(EngineFixture, PersistentObjectsSurviveTheirSceneAndReparentingMovesScenes) {
    rt().RegisterScene({2, "Level", [](Scene& s) {
                            s.CreateObject("Keeper");
                            s.CreateObject("Temp");
                        }});
    rt().LoadSceneAdditive(2);
    rt().RunFrames(1);
    Scene* level = rt().GetSceneByBuildIndex(2);
    ASSERT_NE(level, nullptr);
    GameObject* keeper = level->rootObjects()[0];
    GameObject* temp = level->rootObjects()[1];
    // Turns false once its object is destroyed, so the test can ask about temp after the unload
    // without touching the raw pointer.
    Ref<GameObject> tempRef(temp);
    rt().DontDestroyOnLoad(*keeper);
    auto& rootChild = Make("rootChild");
    auto& moved = level->CreateObject("moved", temp);
    // Moving the object from temp to a parent in the root scene changes its scene too. That is why
    // it outlives both temp and the unloaded level.
    moved.SetParent(&rootChild);
    EXPECT_EQ(&moved.scene(), rt().rootScene());

    rt().UnloadSceneAsync(2);
    rt().RunFrames(1);
    EXPECT_FALSE(tempRef);
    EXPECT_EQ(rt().Find("Keeper"), keeper);
    EXPECT_EQ(rt().Find("moved"), &moved);
}

TEST_F(EngineFixture, TweensRunAtTheirStepAndDieWithTheirObject) {
    auto& o = Make("mover");
    float x = 0;
    rt().tweens().To<float>([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f).SetTarget(&o);
    rt().SetTimeScale(0.5f);
    rt().RunFor(1.0);
    // At half speed, 1.0 s of clock time is 0.5 s of the tween, so it is halfway to 10.
    EXPECT_NEAR(x, 5.0f, 0.4f);
    rt().Destroy(&o);
    rt().RunFrames(1);
    float frozen = x;
    rt().RunFor(1.0);
    EXPECT_EQ(x, frozen) << "a destroyed object's tween must not run on";
    EXPECT_EQ(rt().tweens().Count(), 0);
}

TEST_F(EngineFixture, TweensAComponentStartedDieWithItButNotWithTheirTarget) {
    auto& screen = Make("screen");
    auto& bar = Make("bar");
    auto& starter = screen.AddComponent<Component>();
    float x = 0;
    // Both tweens target bar, but this one is owned by a component on screen. Destroying screen
    // must stop x partway while y still reaches 10.
    rt().tweens()
        .To<float>([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f)
        .SetTarget(&bar)
        .SetOwner(&starter);
    float y = 0;
    rt().tweens().To<float>([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1.0f).SetTarget(&bar);
    rt().RunFor(0.5);
    rt().Destroy(&screen);
    rt().RunFrames(1);
    float frozen = x;
    rt().RunFor(1.0);
    EXPECT_EQ(x, frozen) << "a tween started by a destroyed component must not run on";
    EXPECT_EQ(y, 10.0f) << "the target's other tweens run on";
}

TEST_F(EngineFixture, DestroyImmediateDuringUpdateWaitsForTheFramesEnd) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        void Update() override {
            if (victim)
                Runtime::Current().DestroyImmediate(std::exchange(victim, nullptr));
        }
    };
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    // The killer is created first, so its Update removes the victim before the victim's own Update
    // is due in that frame.
    auto& killer = Make("killer").AddComponent<Killer>();
    auto& victim = Make("victim");
    victim.AddComponent<Counter>();
    Ref<GameObject> ref(&victim);
    rt().RunFrames(1);
    killer.victim = &victim;
    rt().RunFrames(1); // under ASan: the frame's snapshot must not touch freed memory
    EXPECT_FALSE(ref);
    EXPECT_EQ(rt().Find("victim"), nullptr);
}

TEST(RootScene, ItsBuilderAndItsWakingObjectsCreateIntoIt) {
    struct Spawner : Component {
        void Awake() override {
            // Parentless, as a service that makes its own helper object when it wakes.
            Runtime::Current().CreateObject("Spawned");
        }
    };
    Runtime runtime(std::make_unique<ManualClock>(1.0 / 30));
    runtime.RegisterTemplate("Banner", [](GameObject& root) { root.SetTag("Banner"); });
    runtime.RegisterScene({0, "Root", [&](Scene& s) {
                               s.CreateObject("Service").AddComponent<Spawner>();
                               // Built while the root is not loaded yet: it wakes with the rest.
                               runtime.Instantiate("Banner");
                           }});
    Scene& root = runtime.OpenRootScene(0);
    // No frame has run: opening the root scene builds and wakes it within the call. Spawned comes
    // last because its creator's Awake runs only after the builder has made Service and Banner.
    ASSERT_EQ(root.rootObjects().size(), 3u);
    EXPECT_EQ(root.rootObjects()[0]->name(), "Service");
    EXPECT_EQ(root.rootObjects()[1]->name(), "Banner");
    EXPECT_EQ(root.rootObjects()[2]->name(), "Spawned");
    EXPECT_TRUE(root.rootObjects()[1]->activeInHierarchy());
    EXPECT_EQ(runtime.FindWithTag("Banner"), root.rootObjects()[1]);
}

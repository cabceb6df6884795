/*
 * Runs the scene controller inside a simulated engine and checks main scene changes, popups,
 * add-ons, refusals and failures by the exact order of events. The fixture registers small scenes
 * whose screens write their hook calls to a shared trace, and a transition control that takes a
 * few frames records covers and reveals. A test asks for a change, lets frames run until the
 * controller is idle, then reads the trace, the transition calls and the log. Screens are built by
 * scene builders, so they reach the trace through a global pointer that is set while a fixture
 * lives.
 */
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneBase.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

using namespace Talvex::SceneManagement;
using Engine::GameObject;
using Engine::Scene;

namespace {

using Nimbrel::SceneManagement::ToInt;
// The numbers of these names appear in the traces, because a screen's id is ToInt of its name: "3:
// loaded" comes from MENU_BAR and "15: awake" from HANGAR.
constexpr SceneName INTRO = SceneName::INTRO;
constexpr SceneName ARENA = SceneName::ARENA;
constexpr SceneName MENU_BAR = SceneName::MENU_BAR;
constexpr SceneName SETTINGS = SceneName::SETTINGS;
constexpr SceneName BATTLE = SceneName::BATTLE;
constexpr SceneName VERSUS = SceneName::VERSUS;
constexpr SceneName HANGAR = SceneName::HANGAR;
constexpr SceneName NO_ROOT = SceneName::CRAFTING;
// A scene of the game that the test's table lacks.
constexpr SceneName NOT_IN_TABLE = SceneName::NEWS;

// The label ends up in the trace, which shows whether a screen received the record given by the
// caller, the table's default or none.
struct LabelContext : SceneContext {
    explicit LabelContext(std::string l) : label(std::move(l)) {}
    std::string label;
};
// Fits a SceneContextPtr but is not a LabelContext, so TestScreen's typed context hook rejects it.
struct OtherContext : SceneContext {};

// Points to the trace of the running fixture and does not own it. It is null when no
// SceneControlTest exists.
std::vector<std::string>* gTrace = nullptr;
// Not reset between tests. The first screen gets 1, which leaves 0 free to mean "no screen" in
// Serial().
int gScreensMade = 0;

// A screen that reports its hooks as "<id>: <event>" and lets a test step into the context, hold
// and add-on hooks.
class TestScreen : public SceneBase<LabelContext> {
public:
    explicit TestScreen(std::string id) : _id(std::move(id)) {}
    // Tells two copies apart without comparing a pointer to a destroyed screen with a new one.
    const int serial = ++gScreensMade;
    // Runs after the context line is in the trace, so whatever it triggers is recorded later than
    // that line.
    std::function<void()> onContext;
    // Left empty, the screen does not hold its showing. Once set, it is asked again on each call
    // until it returns false.
    std::function<bool()> hold;
    std::map<SceneName, SceneContextPtr> addonContexts;

    void OnSceneContext(std::shared_ptr<LabelContext> c) override {
        Add("context " + (c ? c->label : std::string("none")));
        if (onContext)
            onContext();
    }
    void OnSceneLoaded() override { Add("loaded"); }
    void OnSceneWillUnload() override { Add("will unload"); }
    void OnSceneTransitionOutFinish() override { Add("transition finished"); }
    void OnMainSceneChanged(std::optional<SceneName> from, SceneName to) override {
        // An empty previous scene is written as -1, while a change from the intro to the arena
        // reads "main changed 0->1".
        Add("main changed " + std::to_string(from ? ToInt(*from) : -1) + "->" + std::to_string(ToInt(to)));
    }
    void OnPopupLoaded(SceneName name) override { Add("popup loaded " + std::to_string(ToInt(name))); }
    bool ShouldHoldSceneShow() override { return hold && hold(); }
    std::map<SceneName, SceneContextPtr> AddonContexts() override { return addonContexts; }

protected:
    void Awake() override { Add("awake"); }
    void OnDestroy() override { Add("destroyed"); }

private:
    void Add(const std::string& what) {
        // Screens destroyed after the fixture's destructor body has run must not write to a trace
        // that no longer exists.
        if (gTrace)
            gTrace->push_back(_id + ": " + what);
    }
    std::string _id;
};

// Covers or reveals after a few frames, as an animation would.
class FrameTransitions : public TransitionControl {
public:
    // Frames waited before done is called. With 0 the loop in Wait is skipped and done follows
    // without a frame in between.
    int frames = 3;
    std::vector<std::string> calls;
    // The effect is recorded by its enum number, so FLASH_SMOOTH_IN shows as "in 4" and
    // FLASH_SMOOTH_OUT as "out 5".
    void TransitionIn(FullscreenVFXType id, bool, std::function<void()> done) override {
        Play("in " + std::to_string(static_cast<int>(id)), done);
    }
    void TransitionOut(FullscreenVFXType id, bool, std::function<void()> done) override {
        Play("out " + std::to_string(static_cast<int>(id)), done);
    }
    void ClearTransitions() override { calls.push_back("clear"); }

private:
    // The call is recorded when the transition starts, not when done runs, so calls shows the
    // order of requests.
    void Play(const std::string& what, std::function<void()> done) {
        calls.push_back(what);
        StartRoutine(Wait(frames, std::move(done)));
    }
    // Takes done by value, because the coroutine goes on after Play has returned and needs its own
    // copy to call.
    Engine::Routine Wait(int n, std::function<void()> done) {
        for (int i = 0; i < n; ++i)
            co_await Engine::NextFrame();
        done();
    }
};

// Builds a table and the matching engine scenes, then a controller that loads INTRO as its first
// main scene.
class SceneControlTest : public EngineFixture {
protected:
    SceneControlTest() {
        // Set before any scene can be built, so the first screen's "awake" is caught too.
        gTrace = &trace;
        auto config = std::make_shared<ScenesConfiguration>();
        config->intInitialScene = INTRO;
        auto add = [&](SceneName name, SceneType type, std::vector<SceneName> addons = {},
                       SceneContextPtr context = nullptr, bool withRoot = true) {
            // The build number is the name's number plus one: INTRO is 0 and gets 1, ARENA is 1
            // and gets 2. Screen() and the tests that look up or register scenes repeat this
            // formula, so change them together.
            int buildIndex = ToInt(name) + 1;
            config->scenesConfig[name] = SceneConfig{buildIndex, type, addons, context};
            std::string id = std::to_string(ToInt(name));
            // The builder captures copies, since it runs when the scene loads, long after this
            // call to add has returned.
            rt().RegisterScene({buildIndex, "Scene" + id, [id, withRoot](Scene& s) {
                                    auto& root = s.CreateObject("Screen" + id);
                                    if (withRoot)
                                        root.AddComponent<TestScreen>(id);
                                }});
        };
        add(INTRO, SceneType::MAIN);
        // The default context applies when LoadMainScene is given nullptr, which the trace shows
        // as "1: context arena default".
        add(ARENA, SceneType::MAIN, {MENU_BAR}, std::make_shared<LabelContext>("arena default"));
        // Lists the same add-on as ARENA, so a change between the two can keep the menu bar
        // loaded. It has no default context.
        add(HANGAR, SceneType::MAIN, {MENU_BAR});
        add(BATTLE, SceneType::MAIN);
        add(MENU_BAR, SceneType::ADDON);
        add(SETTINGS, SceneType::POPUP);
        add(VERSUS, SceneType::POPUP);
        add(NO_ROOT, SceneType::MAIN, {}, nullptr, false);
        configuration = config;

        auto& root = Make("SceneControl");
        // Kept inactive until the configuration and the transition control are set, so that the
        // controller finds both when it is activated.
        root.SetActive(false);
        transitions = &root.AddComponent<FrameTransitions>();
        control = &root.AddComponent<SceneControl>();
        control->_configuration = config;
        control->_transitionControl = transitions;
        root.SetActive(true);
    }
    // Runs before the members and the base fixture are destroyed, so anything torn down later
    // finds a null pointer and writes nothing.
    ~SceneControlTest() override { gTrace = nullptr; }

    // Gives the screen on the scene's first root object, or null when the scene is not loaded, has
    // no root objects or has no TestScreen there.
    TestScreen* Screen(SceneName name) {
        Scene* s = rt().GetSceneByBuildIndex(ToInt(name) + 1);
        return s && !s->rootObjects().empty() ? s->rootObjects()[0]->GetComponent<TestScreen>() : nullptr;
    }
    // Two different nonzero values prove that the scene was reloaded; 0 means it has no screen
    // now.
    int Serial(SceneName name) {
        TestScreen* screen = Screen(name);
        return screen ? screen->serial : 0;
    }
    // Waits at most 300 frames for the running change and any queued behind it. A failed ASSERT
    // here leaves Settle but not the calling test, which goes on with its own checks.
    void Settle() {
        ASSERT_TRUE(rt().RunUntil([&] { return !control->isChangingMainScene(); }, 300));
        // Two further frames leave room for work that follows the end of a change.
        rt().RunFrames(2);
    }

    std::vector<std::string> trace;
    // The same object the controller holds, so entries a test adds later are seen by the
    // controller.
    std::shared_ptr<ScenesConfiguration> configuration;
    FrameTransitions* transitions = nullptr;
    SceneControl* control = nullptr;
};

} // namespace

TEST_F(SceneControlTest, InitialSceneLoadsWithoutTransitionsAndAddonsHearTheFirstChange) {
    Settle();
    // The first scene gets its context before OnSceneLoaded. Without a previous scene and a
    // reveal, there is no "transition finished" line.
    EXPECT_EQ(trace, (std::vector<std::string>{"0: awake", "0: context none", "0: loaded"}));
    EXPECT_EQ(transitions->calls, (std::vector<std::string>{"clear"})) << "no reveal clears the layer";
    ASSERT_TRUE(control->currentMainInfo());
    EXPECT_EQ(control->currentMainInfo()->name, INTRO);
    EXPECT_EQ(SceneControl::Instance(), control);

    trace.clear();
    ASSERT_TRUE(control->LoadMainScene(ARENA, nullptr, FullscreenVFXType::FLASH_SMOOTH_IN,
                                       FullscreenVFXType::FLASH_SMOOTH_OUT, true));
    Settle();
    // The old screen is gone before the new ones awake. Main scene and add-on both awake before
    // any hook runs, the main scene's hooks come before the add-on's, and the reveal ends last.
    EXPECT_EQ(trace, (std::vector<std::string>{"0: destroyed", "1: awake", "3: awake",
                                               "1: context arena default", "1: loaded", "3: loaded",
                                               "3: main changed 0->1", "1: transition finished"}));
    EXPECT_EQ(transitions->calls, (std::vector<std::string>{"clear", "in 4", "out 5"}));
}

TEST_F(SceneControlTest, MenuBarIsKeptBetweenTwoMainScenesThatListIt) {
    Settle();
    auto bar = std::make_shared<LabelContext>("bar for hangar");
    control->LoadMainScene(ARENA, std::make_shared<LabelContext>("given"), FullscreenVFXType::WIPE_IN,
                           FullscreenVFXType::WIPE_OUT, false);
    Settle();
    const int barBefore = Serial(MENU_BAR);
    ASSERT_NE(barBefore, 0);
    trace.clear();

    control->LoadMainScene(HANGAR, nullptr, FullscreenVFXType::WIPE_IN, FullscreenVFXType::WIPE_OUT, false);
    // Stops as soon as the hangar's screen exists, while the change is still running, so the
    // add-on contexts are in place before the change ends.
    rt().RunUntil([&] { return Screen(HANGAR) != nullptr; });
    Screen(HANGAR)->addonContexts = {{MENU_BAR, bar}};
    Settle();
    // An equal serial means the same screen object survived. A reload would also add "3:
    // destroyed" and "3: awake" to the trace below.
    EXPECT_EQ(Serial(MENU_BAR), barBefore) << "the add-on is not reloaded";
    EXPECT_EQ(trace, (std::vector<std::string>{"1: destroyed", "15: awake", "15: context none", "15: loaded",
                                               "3: main changed 1->15", "15: transition finished"}))
        << "a kept add-on gets neither a context nor OnSceneLoaded";
}

TEST_F(SceneControlTest, ChangingToTheCurrentMainSceneUnloadsTheOldCopyFirst) {
    Settle();
    // Both copies have the same name and id, so the serial is what tells them apart.
    const int first = Serial(INTRO);
    trace.clear();
    control->LoadMainScene(INTRO, std::make_shared<LabelContext>("reload"), std::nullopt, std::nullopt, true);
    Settle();
    EXPECT_NE(Serial(INTRO), 0);
    EXPECT_NE(Serial(INTRO), first);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"0: destroyed", "0: awake", "0: context reload", "0: loaded"}));
}

TEST_F(SceneControlTest, WrongSceneTypesAreRefused) {
    Settle();
    trace.clear();
    EXPECT_FALSE(control->LoadMainScene(SETTINGS, nullptr, FullscreenVFXType::WIPE_IN,
                                        FullscreenVFXType::WIPE_OUT, true));
    EXPECT_FALSE(control->LoadMainScene(MENU_BAR, nullptr, FullscreenVFXType::WIPE_IN,
                                        FullscreenVFXType::WIPE_OUT, true));
    // The popup calls return nothing, so the log is where their refusal shows.
    control->LoadPopupScene(ARENA, nullptr, nullptr);
    control->UnloadPopupScene(INTRO);
    rt().RunFrames(5);
    EXPECT_TRUE(trace.empty());
    int refusals = 0;
    for (const auto& line : log.texts())
        refusals += line == "Invalid scene type.";
    // Two main changes to a popup and an add-on, one popup load of a main scene and one popup
    // unload of a main scene.
    EXPECT_EQ(refusals, 4);
    // A name without a table entry throws, unlike a known name of the wrong type, which is logged
    // and returns false.
    EXPECT_THROW(control->LoadMainScene(NOT_IN_TABLE, nullptr, FullscreenVFXType::WIPE_IN,
                                        FullscreenVFXType::WIPE_OUT, true),
                 SceneError);
    // No registered scene has a FrameTransitions, and GetScene reports that with an exception
    // instead of null.
    EXPECT_THROW(control->GetScene<FrameTransitions>(), SceneError);
}

TEST_F(SceneControlTest, PopupClosedWhileAChangeUnloadsItIsUnloadedOnce) {
    Settle();
    bool loaded = false;
    control->LoadPopupScene(SETTINGS, nullptr, [&] { loaded = true; });
    rt().RunFrames(3);
    EXPECT_TRUE(loaded);
    trace.clear();
    log.Clear();

    transitions->frames = 0;
    control->LoadMainScene(ARENA, nullptr, std::nullopt, std::nullopt, true);
    control->UnloadPopupScene(SETTINGS); // same frame: the change already has it in its list
    Settle();
    // Two requests ask for this unload in the same frame, but the popup's hook must run once.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "5: will unload"), 1);
    EXPECT_EQ(rt().GetSceneByBuildIndex(ToInt(SETTINGS) + 1), nullptr);
    EXPECT_FALSE(log.Contains("is not loaded")) << "no second unload";

    // Its flag is cleared: opening and closing it again works normally.
    control->LoadPopupScene(SETTINGS, nullptr, nullptr);
    rt().RunFrames(3);
    control->UnloadPopupScene(SETTINGS);
    rt().RunFrames(2);
    EXPECT_EQ(rt().GetSceneByBuildIndex(ToInt(SETTINGS) + 1), nullptr);
}

TEST_F(SceneControlTest, PopupOpenedFromAContextHookWhileTheMainSceneHoldsItsShowing) {
    Settle();
    bool versusLoaded = false;
    // The battle opens its versus popup from its context hook and holds until it is there.
    rt().RegisterScene({ToInt(BATTLE) + 1, "Battle", [&](Scene& s) {
                            // Uses the battle's build number again, so this builder with its hooks
                            // is the one that runs. The id "10" is the battle's number.
                            auto& screen = s.CreateObject("Battle").AddComponent<TestScreen>("10");
                            screen.onContext = [&] { control->LoadPopupScene(VERSUS, nullptr, nullptr); };
                            // The test itself flips this flag further down. Loading the popup does
                            // not release the hold.
                            screen.hold = [&] { return !versusLoaded; };
                        }});
    trace.clear();
    control->LoadMainScene(BATTLE, nullptr, FullscreenVFXType::FLASH_SMOOTH_IN,
                           FullscreenVFXType::FLASH_SMOOTH_OUT, true);
    ASSERT_TRUE(rt().RunUntil([&] { return Screen(BATTLE) != nullptr && Screen(VERSUS) != nullptr; }));
    // Longer than the three-frame cover, so a change that ignored the hold would have had time to
    // finish.
    rt().RunFrames(10);
    // While held, the current main info still names the previous scene, although the battle's
    // screen already exists.
    EXPECT_FALSE(control->currentMainInfo()->name == BATTLE) << "held";
    versusLoaded = true;
    Settle();
    EXPECT_EQ(control->currentMainInfo()->name, BATTLE);
    // The new main scene hears about the popup even though its own change was not finished when
    // the popup opened.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "10: popup loaded 14"), trace.end());
    EXPECT_NE(Screen(VERSUS), nullptr) << "a popup opened during the change stays open";
}

TEST_F(SceneControlTest, ASecondChangeRequestedDuringOneWaitsForIt) {
    Settle();
    trace.clear();
    EXPECT_TRUE(control->LoadMainScene(ARENA, nullptr, FullscreenVFXType::WIPE_IN,
                                       FullscreenVFXType::WIPE_OUT, true));
    rt().RunFrames(1);
    // True means the request was accepted. It waits for the arena change, which began a frame
    // earlier, instead of replacing it.
    EXPECT_TRUE(control->LoadMainScene(INTRO, std::make_shared<LabelContext>("again"), std::nullopt,
                                       std::nullopt, true));
    Settle();
    EXPECT_EQ(control->currentMainInfo()->name, INTRO);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "1: loaded"), 1) << "the first change ran to its end";
    EXPECT_EQ(Screen(ARENA), nullptr);
    // INTRO does not list the menu bar, so the add-on leaves together with the arena.
    EXPECT_EQ(Screen(MENU_BAR), nullptr);
    EXPECT_FALSE(log.Contains("is not loaded"));
}

TEST_F(SceneControlTest, AChangeWhoseHookThrowsFailsAndFreesTheControllerForTheNext) {
    Settle();
    std::vector<SceneName> failed;
    Engine::Connection failures =
        control->onMainSceneChangeFailed.Connect([&](SceneName name) { failed.push_back(name); });
    trace.clear();
    // A record of the wrong type: the screen's context hook throws before it reads it.
    ASSERT_TRUE(control->LoadMainScene(ARENA, std::make_shared<OtherContext>(), FullscreenVFXType::WIPE_IN,
                                       FullscreenVFXType::WIPE_OUT, true));
    rt().RunFrames(1);
    // Requested during the failing change: it waits, then runs once the failure has ended it.
    EXPECT_TRUE(control->LoadMainScene(HANGAR, nullptr, std::nullopt, std::nullopt, true));
    Settle();
    EXPECT_EQ(failed, (std::vector<SceneName>{ARENA}));
    // Neither line may appear: the cast fails before OnSceneContext, and a failed change must not
    // go on to OnSceneLoaded.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "1: context none"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "1: loaded"), 0);
    EXPECT_TRUE(log.Contains("Main scene change to 1 failed: std::bad_cast"));
    // The waiting change ran after the failure, so the current scene is the hangar and not the
    // arena that failed.
    ASSERT_TRUE(control->currentMainInfo());
    EXPECT_EQ(control->currentMainInfo()->name, HANGAR);
    EXPECT_EQ(Screen(ARENA), nullptr) << "the failed screen is unloaded by the next change";
    // ARENA and HANGAR both list the menu bar, so it must be present after the failed change and
    // the one that followed.
    EXPECT_NE(Screen(MENU_BAR), nullptr);

    // Later changes run as before, the reload of the intro among them.
    trace.clear();
    EXPECT_TRUE(control->LoadMainScene(INTRO, std::make_shared<LabelContext>("reload"), std::nullopt,
                                       std::nullopt, true));
    Settle();
    EXPECT_EQ(control->currentMainInfo()->name, INTRO);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "0: context reload"), trace.end());
    EXPECT_EQ(Screen(HANGAR), nullptr);
    EXPECT_EQ(Screen(MENU_BAR), nullptr);
    // The log is not cleared in this test, so this covers the failed change and both later ones.
    EXPECT_FALSE(log.Contains("is not loaded")) << "nothing is unloaded twice";
    EXPECT_EQ(failed.size(), 1u);
}

TEST_F(SceneControlTest, ASceneThatNoBuilderBuildsFailsWithAClearError) {
    Settle();
    // In the table, but the build has no scene with its number.
    configuration->scenesConfig[SceneName::STORE_PLAYFAB] = SceneConfig{99, SceneType::MAIN, {}, nullptr};
    // Popups fail on another path than main changes. The expected message carries both numbers, 12
    // for the name and 98 for the build.
    configuration->scenesConfig[SceneName::RATE_BOX] = SceneConfig{98, SceneType::POPUP, {}, nullptr};
    std::vector<SceneName> failed;
    Engine::Connection failures =
        control->onMainSceneChangeFailed.Connect([&](SceneName name) { failed.push_back(name); });

    struct Case {
        const char* name;
        SceneTransition in;
    };
    // The failure must end the change both with nothing on screen to lift and with a cover already
    // drawn.
    const Case cases[] = {{"no cover", std::nullopt}, {"behind a cover", FullscreenVFXType::WIPE_IN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list and the log are shared by both cases. Without clearing, the first case's
        // entries would satisfy or break the second.
        failed.clear();
        log.Clear();
        EXPECT_TRUE(control->LoadMainScene(SceneName::STORE_PLAYFAB, nullptr, c.in,
                                           FullscreenVFXType::WIPE_OUT, true));
        // The limit of 60 frames turns a change that hangs into a test failure instead of an
        // endless loop.
        ASSERT_TRUE(rt().RunUntil([&] { return !control->isChangingMainScene(); }, 60)) << "no freeze";
        EXPECT_EQ(failed, (std::vector<SceneName>{SceneName::STORE_PLAYFAB}));
        EXPECT_TRUE(log.Contains("Main scene change to 24 failed: scene 99 is not in the build"));

        // Navigation goes on.
        EXPECT_TRUE(control->LoadMainScene(INTRO, nullptr, std::nullopt, std::nullopt, true));
        Settle();
        EXPECT_EQ(control->currentMainInfo()->name, INTRO);
        EXPECT_NE(Screen(INTRO), nullptr);
    }

    bool loaded = false;
    log.Clear();
    control->LoadPopupScene(SceneName::RATE_BOX, nullptr, [&] { loaded = true; });
    rt().RunFrames(5);
    // The loaded callback reports success only, so a popup that cannot be opened leaves it
    // uncalled and is reported in the log.
    EXPECT_FALSE(loaded);
    const auto lines = log.texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         std::string("Popup 12 failed to open: scene 98 is not in the build")),
              1);
    // Other popups still open.
    control->LoadPopupScene(SETTINGS, nullptr, [&] { loaded = true; });
    rt().RunFrames(3);
    EXPECT_TRUE(loaded);
}

TEST_F(SceneControlTest, InstanceIsGoneOnceTheAppQuits) {
    Settle();
    rt().Quit();
    // Code that still runs during shutdown gets null here, so it has to check the result before
    // using it.
    EXPECT_EQ(SceneControl::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("[Singleton] Instance 'SceneControl' already destroyed. Returning null."));
}

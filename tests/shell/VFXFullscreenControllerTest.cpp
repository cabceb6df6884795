/*
 * Tests the full-screen transition layer: effects that cover the screen, effects that reveal it
 * and one-shot effects, of which the layer holds one at a time. An effect's animation raises
 * events, a dispatcher on the effect passes them on, and the layer uses them to remove effects and
 * to report the end to the caller. The tests move the clock to just before and just after a clip's
 * end to see when that happens. The last part puts the layer under the scene controller, which
 * waits for those reports during a scene change, so a report that got lost would stall it.
 */
#include "shell/common/VFXFullscreenController.h"
#include "content/templates/shell/ShellContent.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "shell/common/VFXEventDispatcher.h"
#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneControl.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using Nimbrel::Content::FullscreenEffectClipLength;

namespace {

// One frame at 30 frames per second. Checks stop this much before a clip's end and go on to this
// much after it, so they do not depend on the exact frame in which the end event fires.
constexpr double kFrame = 1.0 / 30;

// The transition layer from its authored template, effects and all.
class VFXFullscreenControllerTest : public EngineFixture {
protected:
    VFXFullscreenControllerTest() {
        // The templates must be registered before one of them can be instantiated. The layer is
        // then found by its tag instead of through the result of Instantiate.
        Nimbrel::Content::RegisterShellTemplates(rt());
        rt().Instantiate(Nimbrel::Content::FullscreenVFXTemplate);
        GameObject* tagged = rt().FindWithTag("FullscreenVFX");
        // Not an ASSERT, because that macro returns from the function and so cannot be used in a
        // constructor.
        EXPECT_TRUE(tagged);
        layer = tagged->GetComponent<VFXFullscreenController>();
    }

    // Effects are identified by the name of their object, which the tests expect to equal the name
    // of the effect type.
    std::vector<std::string> Running() const {
        std::vector<std::string> names;
        for (auto* effect : layer->runningEffects())
            names.push_back(effect->name());
        return names;
    }
    int SortingOrder() const { return layer->canvas()->sortingOrder; }
    // The callback holds a reference, so the counter passed in has to live as long as the layer
    // may still call it.
    std::function<void()> Count(int& counter) {
        return [&counter] { ++counter; };
    }

    VFXFullscreenController* layer = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(VFXFullscreenControllerTest, TheCoveringEffectStaysAfterItCompletes) {
    int finished = 0;
    layer->TransitionIn(FullscreenVFXType::WIPE_IN, true, Count(finished));
    EXPECT_EQ(Running(), Names{"WIPE_IN"});
    rt().RunFor(FullscreenEffectClipLength(FullscreenVFXType::WIPE_IN) - kFrame);
    EXPECT_EQ(finished, 0);
    // Two frames lead from one frame before the clip's end to one frame after it.
    rt().RunFor(2 * kFrame);
    EXPECT_EQ(finished, 1);
    rt().RunFor(3);
    EXPECT_EQ(finished, 1) << "the covering animation completes once";
    EXPECT_EQ(Running(), Names{"WIPE_IN"}) << "the screen stays covered until the next play";
    EXPECT_EQ(EventSystem::Current().RaycastTop({540, 960}), layer->runningEffects()[0])
        << "the cover takes the taps meant for the screen below";
}

TEST_F(VFXFullscreenControllerTest, TheRevealingEffectRemovesTheCoverAtStartAndItselfAtCompletion) {
    layer->TransitionIn(FullscreenVFXType::FLASH_SMOOTH_IN, false, nullptr);
    rt().RunFor(1);
    int finished = 0;
    // Starts with a name that no effect has, so an empty list at the end can come just from the
    // callback and not from its absence.
    Names runningWhenFinished{"not called"};
    layer->TransitionOut(FullscreenVFXType::FLASH_SMOOTH_OUT, false, [&] {
        ++finished;
        runningWhenFinished = Running();
    });
    // Read with no frame in between: the cover is gone from the list as soon as the reveal starts.
    EXPECT_EQ(Running(), Names{"FLASH_SMOOTH_OUT"});
    rt().RunFor(FullscreenEffectClipLength(FullscreenVFXType::FLASH_SMOOTH_OUT) + kFrame);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(runningWhenFinished, Names{}) << "the effects are removed before onFinished runs";
    // The list of running effects empties at once, while the objects under the container get one
    // more frame to disappear.
    rt().RunFrames(1);
    EXPECT_EQ(layer->_VFXContainer->childCount(), 0u);
    // Removing the effects must leave the layer itself in place and still reachable by its tag.
    EXPECT_EQ(rt().FindWithTag("FullscreenVFX"), &layer->gameObject());
}

TEST_F(VFXFullscreenControllerTest, ClearTransitionsWithNothingRunningDoesNothing) {
    layer->ClearTransitions();
    rt().RunFrames(2);
    EXPECT_EQ(Running(), Names{});
    EXPECT_EQ(SortingOrder(), VFXFullscreenController::SortingOrderUnderMenuBar);
    EXPECT_TRUE(log.lines().empty());

    // The counterpart to the empty case: a cover that would otherwise stay is gone from the list
    // right after the call.
    layer->TransitionIn(FullscreenVFXType::CLOUD_IN, true, nullptr);
    rt().RunFor(1);
    layer->ClearTransitions();
    EXPECT_EQ(Running(), Names{});
}

TEST_F(VFXFullscreenControllerTest, EveryPlaySetsTheSortingOrderForTheMenuBar) {
    struct Case {
        const char* name;
        std::function<void(VFXFullscreenController&, bool)> play;
    };
    const Case cases[] = {
        {"covering", [](VFXFullscreenController& l,
                        bool over) { l.TransitionIn(FullscreenVFXType::WIPE_IN, over, nullptr); }},
        {"revealing", [](VFXFullscreenController& l,
                         bool over) { l.TransitionOut(FullscreenVFXType::WIPE_OUT, over, nullptr); }},
        {"one-shot", [](VFXFullscreenController& l, bool over) { l.AddVFX(FullscreenVFXType::FLASH, over); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each kind plays with true and then with false, giving 12 and then 10. The layer is not
        // reset between kinds, so every 12 has to replace a 10 left by the kind before, which
        // shows that each play sets the order itself.
        c.play(*layer, true);
        EXPECT_EQ(SortingOrder(), 12);
        c.play(*layer, false);
        EXPECT_EQ(SortingOrder(), 10);
        EXPECT_EQ(Running().size(), 1u) << "the layer holds one effect";
    }
}

TEST_F(VFXFullscreenControllerTest, EachEffectTemplateCompletesOnceAfterItsClip) {
    // The loop turns every number from 0 up to the count into a type, so the enumeration has to
    // stay without gaps and start at 0.
    for (int id = 0; id < FullscreenVFXTypeCount; ++id) {
        auto type = static_cast<FullscreenVFXType>(id);
        SCOPED_TRACE(id);
        // Played as a one-shot, even a covering type removes itself when it completes. The same
        // type started by TransitionIn would stay.
        layer->AddVFX(type, true);
        ASSERT_EQ(Running().size(), 1u);
        auto* dispatcher = layer->runningEffects()[0]->GetComponent<VFXEventDispatcher>();
        ASSERT_TRUE(dispatcher);
        int completions = 0;
        // The connection is declared after the counter it writes to, so it is destroyed first and
        // cannot call into a counter that no longer exists.
        auto counted = dispatcher->onComplete.Connect([&] { ++completions; });
        rt().RunFor(FullscreenEffectClipLength(type) - kFrame);
        EXPECT_EQ(completions, 0);
        rt().RunFor(2 * kFrame);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(Running(), Names{}) << "a one-shot effect removes itself";
        // One frame lets the finished effect's object go before the next type is played.
        rt().RunFrames(1);
    }
}

TEST_F(VFXFullscreenControllerTest, AOneShotEffectCutsARunningOneShort) {
    // The first effect gets 0.1 s and is then replaced at once, so the list holds FLASH alone and
    // not both.
    layer->AddVFX(FullscreenVFXType::CLOUD_IN, false);
    rt().RunFor(0.1);
    layer->AddVFX(FullscreenVFXType::FLASH, true);
    EXPECT_EQ(Running(), Names{"FLASH"});
    rt().RunFor(1);
    EXPECT_EQ(Running(), Names{});
}

// A one-shot flash during a covering transition removes the cover; the scene change waiting on the
// cover must still go on rather than wait for ever.
TEST_F(VFXFullscreenControllerTest, ATransitionCutShortStillReportsItsEndOnce) {
    struct Case {
        const char* name;
        std::function<void(VFXFullscreenController&)> interrupt;
        // The effects expected right after the interruption: the new one when something replaced
        // the cover, none after a clear.
        Names left;
    };
    const Case cases[] = {
        {"one-shot", [](VFXFullscreenController& l) { l.AddVFX(FullscreenVFXType::FLASH, true); }, {"FLASH"}},
        {"new covering",
         [](VFXFullscreenController& l) { l.TransitionIn(FullscreenVFXType::CLOUD_IN, false, nullptr); },
         {"CLOUD_IN"}},
        {"clear", [](VFXFullscreenController& l) { l.ClearTransitions(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int finished = 0;
        layer->TransitionIn(FullscreenVFXType::WIPE_IN, false, Count(finished));
        rt().RunFor(0.1);
        c.interrupt(*layer);
        // The report is made inside the interrupting call itself, before another frame runs.
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Running(), c.left);
        // Time for a late completion of the cut effect to arrive. A second report would let a
        // waiting scene change go on twice.
        rt().RunFor(2);
        EXPECT_EQ(finished, 1);
        // The covering effect from the second case would stay on the layer for good, so it is
        // cleared before the next case counts.
        layer->ClearTransitions();
        rt().RunFrames(1);
    }
}

TEST_F(VFXFullscreenControllerTest, AnInterruptedRevealStillRemovesItselfAndReportsOnce) {
    int finished = 0;
    layer->TransitionOut(FullscreenVFXType::WIPE_OUT, false, Count(finished));
    rt().RunFor(0.1);
    layer->AddVFX(FullscreenVFXType::FLASH, true);
    EXPECT_EQ(finished, 1);
    rt().RunFor(2);
    EXPECT_EQ(finished, 1);
    // The interrupted reveal is gone, and the flash that replaced it has removed itself as a
    // one-shot does.
    EXPECT_EQ(Running(), Names{});
}

// The relay on its own, driven by an animation's events by name and by code.
class VFXEventDispatcherTest : public EngineFixture {};

// An animation event is matched to a list by its name, and its parameter travels along: OnFrame
// with 3 is heard as "frame 3". The event named SomeoneElse belongs to no list and passes without
// effect. The last two events share the time 1 and are heard in the order in which they are
// written.
TEST_F(VFXEventDispatcherTest, EventsReachTheirListsByName) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back(
        {.Name = "Spin",
         .Length = 1,
         .Loop = false,
         .Next = {},
         .Events = {
             {.Name = "OnStart", .Time = 0},
             {.Name = "OnFrame", .Time = 0.25f, .IntParameter = 3},
             {.Name = "OnLoop", .Time = 0.5f},
             {.Name = "SomeoneElse", .Time = 0.6f},
             {.Name = "OnAnimationComplete", .Time = 0.9f, .StringParameter = "Spin"},
             {.Name = "OnComplete", .Time = 1},
             {.Name = "OnShouldDestroy", .Time = 1},
         }});
    auto& effect = Make("Effect");
    auto& dispatcher = effect.AddComponent<VFXEventDispatcher>();
    std::vector<std::string> heard;
    std::vector<Connection> connections;
    connections.push_back(dispatcher.onStart.Connect([&] { heard.push_back("start"); }));
    connections.push_back(
        dispatcher.onFrame.Connect([&](int f) { heard.push_back("frame " + std::to_string(f)); }));
    connections.push_back(dispatcher.onLoop.Connect([&] { heard.push_back("loop"); }));
    connections.push_back(dispatcher.onAnimationComplete.Connect(
        [&](const std::string& name) { heard.push_back("animation " + name); }));
    connections.push_back(dispatcher.onComplete.Connect([&] { heard.push_back("complete"); }));
    connections.push_back(dispatcher.onDestroy.Connect([&] { heard.push_back("destroy"); }));
    // The animator comes last because its first event is due at time 0, and a listener connected
    // later could miss it.
    effect.AddComponent<Animator>(controller);
    // Twice the length of the clip, so an event that fired again after the end would show up in
    // the list.
    rt().RunFor(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "frame 3", "loop", "animation Spin", "complete",
                                               "destroy"}));

    // Code calls the same operations; with the lists emptied they do nothing.
    heard.clear();
    dispatcher.OnFrame(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"frame 7"}));
    // Destroying the connections disconnects the listeners, so the direct calls below find empty
    // lists.
    connections.clear();
    dispatcher.OnStart();
    dispatcher.OnLoop();
    dispatcher.OnComplete();
    dispatcher.OnFrame(1);
    dispatcher.OnShouldDestroy();
    dispatcher.OnAnimationComplete("Spin");
    EXPECT_EQ(heard, (std::vector<std::string>{"frame 7"}));
}

} // namespace

namespace {

using namespace Talvex::SceneManagement;

// A minimal scene root that counts how often the controller tells it that the reveal has ended.
class PlainScreen : public SceneBase<SceneContext> {
public:
    int revealed = 0;
    void OnSceneTransitionOutFinish() override { ++revealed; }
};

// The layer as the scene controller's transition player, on two plain main scenes.
class LayerUnderSceneControlTest : public VFXFullscreenControllerTest {
protected:
    static constexpr SceneName First = SceneName::ARENA, Second = SceneName::MISSIONS;
    LayerUnderSceneControlTest() {
        auto config = std::make_shared<ScenesConfiguration>();
        config->intInitialScene = First;
        for (SceneName name : {First, Second}) {
            // The same number goes into the configuration and into the registered scene, and
            // ScreenOf looks the scene up by it again, so all three must use this conversion.
            const int buildIndex = Nimbrel::SceneManagement::ToInt(name);
            config->scenesConfig[name] = SceneConfig{buildIndex, SceneType::MAIN, {}, nullptr};
            rt().RegisterScene({buildIndex, "Scene" + std::to_string(buildIndex),
                                [](Scene& s) { s.CreateObject("Screen").AddComponent<PlainScreen>(); }});
        }
        auto& root = Make("SceneControl");
        // The object stays inactive while its fields are filled in, so that the controller finds
        // its configuration and transition player when it is activated.
        root.SetActive(false);
        control = &root.AddComponent<SceneControl>();
        control->_configuration = config;
        control->_transitionControl = layer;
        root.SetActive(true);
        // Bringing up the initial scene counts as a main scene change as well. Waiting for it here
        // lets each test request its own change from an idle controller.
        EXPECT_TRUE(rt().RunUntil([&] { return !control->isChangingMainScene(); }, 300));
    }
    PlainScreen* ScreenOf(SceneName name) {
        Scene* s = rt().GetSceneByBuildIndex(Nimbrel::SceneManagement::ToInt(name));
        // Null when the scene is not there or has no root object. Looking at the first root is
        // enough, since the scenes registered above create one object each.
        return s && !s->rootObjects().empty() ? s->rootObjects()[0]->GetComponent<PlainScreen>() : nullptr;
    }
    SceneControl* control = nullptr;
};

TEST_F(LayerUnderSceneControlTest, AMainSceneChangePlaysCoverThenRevealAndLeavesTheLayerEmpty) {
    ASSERT_TRUE(control->LoadMainScene(Second, nullptr, FullscreenVFXType::WIPE_IN,
                                       FullscreenVFXType::WIPE_OUT, false));
    // Shortly after the request the cover alone is running. The reveal named in the same call has
    // to wait until the cover has reported its end.
    rt().RunFrames(2);
    EXPECT_EQ(Running(), Names{"WIPE_IN"});
    ASSERT_TRUE(rt().RunUntil([&] { return !control->isChangingMainScene(); }, 300));
    // Gives the reveal time to leave the layer, as the change may count as finished before its
    // effect is gone.
    rt().RunFrames(2);
    EXPECT_EQ(Running(), Names{});
    ASSERT_TRUE(ScreenOf(Second));
    EXPECT_EQ(ScreenOf(Second)->revealed, 1);
}

TEST_F(LayerUnderSceneControlTest, AFlashDuringTheCoverDoesNotHangTheChange) {
    ASSERT_TRUE(control->LoadMainScene(Second, nullptr, FullscreenVFXType::FLASH_SMOOTH_IN,
                                       FullscreenVFXType::FLASH_SMOOTH_OUT, true));
    rt().RunFrames(2);
    EXPECT_EQ(Running(), Names{"FLASH_SMOOTH_IN"});
    // The flash removes the cover that the controller is waiting for. The change goes on because
    // the layer reports a cut transition as ended; without that report RunUntil would reach its
    // limit and return false.
    layer->AddVFX(FullscreenVFXType::FLASH, true);
    EXPECT_TRUE(rt().RunUntil([&] { return !control->isChangingMainScene(); }, 300));
    ASSERT_TRUE(ScreenOf(Second));
}

} // namespace

/*
 * Builds a small set of scenes around a real SceneControl and checks how the menu bar reflects and
 * requests changes of the main scene. Start registers the scenes, boots into INTRO, loads ARENA
 * and fetches the bar, which comes in as an addon scene. Tests then click bar buttons and compare
 * button state, looks and interactivity with what SceneControl reports. HomeScreen gives the bar
 * its context, and FrameTransitions makes each change last several frames, so the time in between
 * can be observed.
 */
#include "shell/ui/MenuBar.h"
#include "content/templates/shell/MenuBarTemplate.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/RectTransform.h"
#include "shell/scenes/SceneControl.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using Nimbrel::Common::MenuBar::MenuBar;
using Nimbrel::Common::MenuBar::MenuBarButton;
using Nimbrel::Common::MenuBar::MenuBarButtonState;
using Nimbrel::Common::MenuBar::MenuBarContext;
using Nimbrel::SceneManagement::SceneName;
using Nimbrel::SceneManagement::ToInt;
using namespace Talvex::SceneManagement;

namespace {

// A home screen that hands the bar its context and can refuse to unload.
class HomeScreen : public SceneBase<SceneContext> {
public:
    HomeScreen(SceneName self, bool lock) : _self(self), _lock(lock) {}
    bool canUnload = true;
    bool SceneCanUnload() override { return canUnload; }
    // Keyed by the addon scene that is to receive it: the bar learns from this which screen is
    // current and whether its buttons are locked.
    std::map<SceneName, SceneContextPtr> AddonContexts() override {
        return {{SceneName::MENU_BAR, MenuBarContext::Init(_self, _lock)}};
    }

private:
    SceneName _self;
    bool _lock;
};

// Covers or reveals after a few frames, as an animation would.
class FrameTransitions : public TransitionControl {
public:
    void TransitionIn(FullscreenVFXType, bool, std::function<void()> done) override {
        StartRoutine(Wait(std::move(done)));
    }
    void TransitionOut(FullscreenVFXType, bool, std::function<void()> done) override {
        StartRoutine(Wait(std::move(done)));
    }
    void ClearTransitions() override {}

private:
    // Takes the callback by value so that the coroutine keeps its own copy. A reference could
    // dangle after the first co_await, when the caller has already returned.
    Engine::Routine Wait(std::function<void()> done) {
        for (int i = 0; i < 5; ++i)
            co_await Engine::NextFrame();
        done();
    }
};

class MenuBarTest : public EngineFixture {
protected:
    // Needs to run first in each test, since it sets control and bar. A failed ASSERT in here
    // returns only from this function, not from the test that called it.
    void Start(bool lockOnArena) {
        auto config = std::make_shared<ScenesConfiguration>();
        config->intInitialScene = SceneName::INTRO;
        auto add = [&](SceneName name, SceneType type, std::vector<SceneName> addons,
                       std::function<void(Engine::Scene&)> build) {
            // The same index goes into the configuration and into the registered scene, which is
            // how the two are matched, so it is computed once for both.
            int buildIndex = ToInt(name) + 1;
            config->scenesConfig[name] = SceneConfig{buildIndex, type, addons, nullptr};
            rt().RegisterScene({buildIndex, Nimbrel::SceneManagement::SceneNameText(name), std::move(build)});
        };
        auto home = [&](SceneName name, bool lock) {
            // Captures name and lock by value, because the builder is stored and may run after
            // these locals are gone.
            add(name, SceneType::MAIN, {SceneName::MENU_BAR}, [name, lock](Engine::Scene& s) {
                s.CreateObject("Screen").AddComponent<HomeScreen>(name, lock);
            });
        };
        add(SceneName::INTRO, SceneType::MAIN, {}, [](Engine::Scene& s) {
            s.CreateObject("Screen").AddComponent<HomeScreen>(SceneName::INTRO, false);
        });
        home(SceneName::ARENA, lockOnArena);
        home(SceneName::HANGAR, false);
        home(SceneName::MISSIONS, false);
        home(SceneName::RANKING, false);
        home(SceneName::STORE_PLAYFAB, false);
        add(SceneName::MENU_BAR, SceneType::ADDON, {}, Nimbrel::Content::BuildMenuBarScene);

        auto& root = Make("SceneControl");
        // The object stays inactive while the components are added, so that the controller does
        // not start before its configuration and transition control are assigned. SetActive(true)
        // further down starts it.
        root.SetActive(false);
        auto& transitions = root.AddComponent<FrameTransitions>();
        control = &root.AddComponent<SceneControl>();
        control->_configuration = config;
        control->_transitionControl = &transitions;
        root.SetActive(true);
        // The initial change to INTRO has to be over before another main scene is requested.
        Settle();
        ASSERT_TRUE(control->LoadMainScene(SceneName::ARENA, nullptr, FullscreenVFXType::FLASH_SMOOTH_IN,
                                           FullscreenVFXType::FLASH_SMOOTH_OUT, true));
        Settle();
        bar = control->GetScene<MenuBar>();
    }
    void Settle() {
        ASSERT_TRUE(rt().RunUntil([&] { return !control->isChangingMainScene(); }, 300));
        // The bar's own animations go on after the scene change has ended; the extra time lets
        // sizes and positions reach the final values that the tests compare.
        rt().RunFor(0.5);
    }
    // The scene must have a button in the bar, as the result of the lookup is dereferenced
    // directly.
    MenuBarButton& Button(SceneName scene) { return *bar->ButtonOf(scene); }
    bool Enabled(SceneName scene) { return Button(scene)._button->IsInteractable(); }
    SceneName CurrentMain() { return control->currentMainInfo()->name; }

    SceneControl* control = nullptr;
    MenuBar* bar = nullptr;
};

// The scenes with a bar button other than ARENA, the one that Start leaves in focus.
const SceneName kOthers[] = {SceneName::HANGAR, SceneName::MISSIONS, SceneName::RANKING,
                             SceneName::STORE_PLAYFAB};

} // namespace

TEST_F(MenuBarTest, FocusedButtonLooksFocusedAndOthersAreEnabledAfterTheReveal) {
    Start(false);
    ASSERT_NE(bar, nullptr);
    auto& arena = Button(SceneName::ARENA);
    EXPECT_EQ(arena.state(), MenuBarButtonState::InFocus);
    // The focused button carries an extra canvas with its own sorting order, which lifts it above
    // its neighbours; the others have none.
    ASSERT_NE(arena.tempCanvas(), nullptr);
    EXPECT_TRUE(arena.tempCanvas()->overrideSorting);
    EXPECT_EQ(arena.tempCanvas()->sortingOrder, 12);
    EXPECT_EQ(arena._background->color, Engine::Color::White());
    EXPECT_FLOAT_EQ(Engine::RectTransform::Of(arena._sceneImage->gameObject())->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(arena._layoutElement->minWidth, 30);
    EXPECT_FALSE(Enabled(SceneName::ARENA)) << "the focused button takes no taps";
    for (auto scene : kOthers) {
        SCOPED_TRACE(Nimbrel::SceneManagement::SceneNameText(scene));
        EXPECT_EQ(Button(scene).state(), MenuBarButtonState::Hide);
        EXPECT_EQ(Button(scene).tempCanvas(), nullptr);
        EXPECT_EQ(Button(scene)._background->color, Engine::Color::FromBytes(144, 157, 180, 255));
        EXPECT_FLOAT_EQ(Button(scene)._layoutElement->minWidth, 10);
        EXPECT_TRUE(Enabled(scene));
    }
    // Clicking the current scene's button must not reload it, so a few frames are run to catch a
    // change that would start late.
    arena._button->Click();
    rt().RunFrames(3);
    EXPECT_FALSE(control->isChangingMainScene());
    EXPECT_EQ(CurrentMain(), SceneName::ARENA);
}

TEST_F(MenuBarTest, BarIsLockedFromAnAcceptedTapUntilTheRevealingTransitionEnds) {
    Start(false);
    Button(SceneName::HANGAR)._button->Click();
    // No frame has run since the click: the change begins, the focus moves and the buttons lock
    // within the click itself, leaving no gap for a second tap.
    EXPECT_TRUE(control->isChangingMainScene());
    EXPECT_EQ(bar->currentScene(), SceneName::HANGAR);
    EXPECT_EQ(Button(SceneName::HANGAR).state(), MenuBarButtonState::InFocus);
    EXPECT_EQ(Button(SceneName::ARENA).state(), MenuBarButtonState::Hide);
    for (auto scene : {SceneName::ARENA, SceneName::HANGAR, SceneName::MISSIONS})
        EXPECT_FALSE(Enabled(scene)) << Nimbrel::SceneManagement::SceneNameText(scene);

    // A second tap during the change is dead, on every frame until the reveal has finished.
    bool revealed = false;
    // Connected before the first tick so that the signal cannot be missed, since the loop below
    // ends only when it arrives.
    auto reveal = control->onTransitionInFinished.Connect([&] { revealed = true; });
    while (!revealed) {
        Button(SceneName::MISSIONS)._button->Click();
        EXPECT_FALSE(Enabled(SceneName::MISSIONS));
        rt().Tick();
    }
    // HANGAR, not MISSIONS, shows that none of the repeated taps was queued for later.
    EXPECT_EQ(CurrentMain(), SceneName::HANGAR);
    EXPECT_EQ(bar, control->GetScene<MenuBar>()) << "the bar stays loaded between two screens that list it";
    EXPECT_TRUE(Enabled(SceneName::ARENA));
    EXPECT_TRUE(Enabled(SceneName::MISSIONS));
    EXPECT_FALSE(Enabled(SceneName::HANGAR));
    // The canvas and the width return to normal through an animation, so they are checked only
    // after it has had time to end; the width goes from 30 back to 10.
    rt().RunFor(0.5);
    EXPECT_EQ(Button(SceneName::ARENA).tempCanvas(), nullptr) << "leaving focus removes the lifting canvas";
    EXPECT_FLOAT_EQ(Button(SceneName::ARENA)._layoutElement->minWidth, 10);
}

TEST_F(MenuBarTest, LockedButtonsShowTheLockedSpriteAndIgnoreTaps) {
    Start(true);
    EXPECT_EQ(Button(SceneName::ARENA).state(), MenuBarButtonState::InFocus);
    // The lock applies to the other buttons only; the focused one keeps its own icon.
    EXPECT_EQ(Button(SceneName::ARENA)._sceneImage->sprite, "menu_icon_arena");
    for (auto scene : kOthers) {
        SCOPED_TRACE(Nimbrel::SceneManagement::SceneNameText(scene));
        EXPECT_EQ(Button(scene).state(), MenuBarButtonState::Locked);
        EXPECT_EQ(Button(scene)._sceneImage->sprite, "menu_icon_locked");
        EXPECT_TRUE(Enabled(scene)) << "clicks are on; the lock is in the button";
        Button(scene)._button->Click();
        // Can be checked without running a frame, because an accepted tap sets this flag during
        // the click.
        EXPECT_FALSE(control->isChangingMainScene());
    }
    EXPECT_EQ(CurrentMain(), SceneName::ARENA);
}

TEST_F(MenuBarTest, RefusedChangeLeavesTheBarAsItWas) {
    Start(false);
    // Makes the current screen refuse to unload, so SceneControl turns the request down.
    control->GetScene<HomeScreen>()->canUnload = false;
    Button(SceneName::RANKING)._button->Click();
    EXPECT_FALSE(control->isChangingMainScene());
    // The bar may move its focus only once the change is accepted; otherwise it would now point at
    // RANKING while ARENA is still on screen.
    EXPECT_EQ(bar->currentScene(), SceneName::ARENA);
    EXPECT_EQ(Button(SceneName::ARENA).state(), MenuBarButtonState::InFocus);
    EXPECT_EQ(Button(SceneName::RANKING).state(), MenuBarButtonState::Hide);
    EXPECT_TRUE(Enabled(SceneName::RANKING));
}

TEST_F(MenuBarTest, ShowAndHideSlideTheWholeBar) {
    Start(false);
    auto* container = bar->_buttonsContainer;
    int shown = 0;
    bar->Show([&] { ++shown; });
    // The slide takes at most 0.3 s, and the callback has run exactly once by then.
    rt().RunFor(0.3);
    EXPECT_FLOAT_EQ(container->anchoredPosition().y, 0);
    EXPECT_EQ(shown, 1);
    bar->Hide();
    rt().RunFor(0.3);
    // Hidden means moved 300 units down from the shown position at 0.
    EXPECT_FLOAT_EQ(container->anchoredPosition().y, -300);
}

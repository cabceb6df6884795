/*
 * Taps three buttons of the full home screen and checks that each opens its own screen. The base
 * fixture first starts the game with the shipped home in place of its small one, then ComeHome
 * loads the home again through the cloud transitions. A main screen replaces the home and a popup
 * lies over it, so the test waits and returns in a different way for each.
 */
#include "tests/home/ChestRun.h"

#include "content/root/RootScene.h"
#include "content/templates/home/ArenaScene.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "home/arena/Arena.h"
#include "shell/common/FullscreenVFXType.h"
#include "shell/scenes/ArenaContext.h"
#include "shell/scenes/SceneControl.h"

using Nimbrel::Content::BuildIndexOf;
using Nimbrel::SceneManagement::SceneName;
using Talvex::SceneManagement::SceneControl;

namespace {

// The shipped home screen and menu bar over the real backend, every other screen the shipped one.
class ShippedHome : public ChestRun {
protected:
    void SetUp() override {
        StartService();
        // Runs after the login and before ARENA is first loaded, so the shipped builder takes over
        // the build index that StartGame gave to its rack-only home.
        StartGame([&] {
            runtime->RegisterScene(
                {BuildIndexOf(SceneName::ARENA), "ARENA", Nimbrel::Content::BuildArenaScene});
        });
        ComeHome();
    }
    // As the game comes home, through the transitions that end in the reveal; the chest tutorial's
    // hand would hold every other tap.
    void ComeHome() {
        auto context = std::make_shared<Nimbrel::Scene::ArenaContext>();
        context->enableTutorial = false;
        ASSERT_TRUE(SceneControl::Instance()->LoadMainScene(
            SceneName::ARENA, context, FullscreenVFXType::CLOUD_IN, FullscreenVFXType::CLOUD_OUT, true));
        // Being the current main scene isn't enough: until the home reports itself shown, the
        // reveal is still running.
        ASSERT_TRUE(Pump([&] { return OnMain(SceneName::ARENA) && Home() && Home()->isShown(); }));
    }
    bool Loaded(SceneName name) const {
        auto* scene = runtime->GetSceneByBuildIndex(BuildIndexOf(name));
        return scene && scene->isLoaded();
    }
    // False during a scene change even when the name already matches, so a tap never follows too
    // early.
    bool OnMain(SceneName name) const {
        auto* control = SceneControl::Instance();
        return control->currentMainInfo() && control->currentMainInfo()->name == name &&
               !control->isChangingMainScene();
    }
    Nimbrel::Scene::Arena* Home() const { return runtime->FindFirstObjectOfType<Nimbrel::Scene::Arena>(); }
    // A tap may land on a child of the button, such as its label, so the parents are climbed until
    // the button is met. A tap that hit nothing gives false.
    static bool Within(const Engine::GameObject* hit, const Engine::GameObject& button) {
        for (; hit; hit = hit->parent())
            if (hit == &button)
                return true;
        return false;
    }
};

} // namespace

TEST_F(ShippedHome, TheMenuBarsRankingAndStoreAndTheNewsButtonOpenTheirScreensByTaps) {
    struct Case {
        const char* button;
        SceneName opens;
        bool popup;
    };
    const Case cases[] = {
        {"RankingButton", SceneName::RANKING, false},
        {"StoreButton", SceneName::STORE_PLAYFAB, false},
        {"NewsButton", SceneName::NEWS, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Frames(5);
        // Looked up anew in each round, because ComeHome has built the home again since the last
        // one.
        auto* button = runtime->Find(c.button);
        ASSERT_TRUE(button && button->activeInHierarchy());
        const auto center = Engine::RectTransform::Ensure(*button).screenRect().center();
        EXPECT_TRUE(center.x > 0 && center.x < Engine::Screen::width() && center.y > 0 &&
                    center.y < Engine::Screen::height())
            << "on the screen, where a finger can reach it";
        // Through the hit test: the finger lands on the button, not on whatever lies behind it.
        ASSERT_TRUE(Within(TapOn(*button), *button)) << "something covers the button";
        // A popup leaves ARENA as the main scene, so it is recognized by being loaded and is
        // closed by unloading it.
        if (c.popup) {
            ASSERT_TRUE(Pump([&] { return Loaded(c.opens); }));
            EXPECT_TRUE(OnMain(SceneName::ARENA)) << "a popup over the home screen";
            SceneControl::Instance()->UnloadPopupScene(c.opens);
            ASSERT_TRUE(Pump([&] { return !Loaded(c.opens); }));
        } else {
            // Ranking and store take the home's place as main scene, so the home must be loaded
            // again before the next button can be found.
            ASSERT_TRUE(Pump([&] { return OnMain(c.opens); }));
            ComeHome();
        }
    }
}

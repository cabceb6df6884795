/*
 * Tests the top bar with hand-made widgets and the name popup inside a game that has logged in.
 * The bar tests step the frames themselves, so they can look at a counter or a slide halfway and
 * know when it has to be finished. The popup test instead pumps the runtime until a condition
 * holds, because the login, the scene load and the backend answer take an unknown number of
 * frames. Its second half swaps the request for a stub that refuses at once.
 */
#include "tests/backend/LoginFixture.h"

#include "backend/ChangeName.h"
#include "backend/Profile.h"
#include "data/PlayerInfo.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "shell/scenes/SceneControl.h"
#include "tests/support/EngineFixture.h"

#include <cstdlib>

using namespace std::chrono_literals;
using Nimbrel::Scene::ChangeName;
using Nimbrel::Scene::Profile;
using Nimbrel::SceneManagement::SceneName;

namespace {

class TopBar : public EngineFixture {
protected:
    TopBar() {
        auto& bar = Make("TopBar");
        // The bar is inactive while it is put together, so Profile doesn't come alive before its
        // labels and resting position are set.
        bar.SetActive(false);
        auto& rect = Engine::RectTransform::Ensure(bar);
        rect.SetSizeDelta({600, 120});
        // The resting position, which the slide-in test expects the bar to reach exactly.
        rect.SetAnchoredPosition({10, -60});
        auto label = [&](const char* name) { return &Make(name, &bar).AddComponent<Engine::Text>(); };
        profile = &bar.AddComponent<Profile>();
        profile->_goldLabel = label("Gold");
        profile->_gemLabel = label("Gems");
        profile->_trophiesLabel = label("Trophies");
        bar.SetActive(true);
    }
    Profile* profile = nullptr;
};

} // namespace

TEST_F(TopBar, CountersShowWholeNumbersAndEndExactlyOnTheirTargets) {
    struct Case {
        const char* code;
        int from;
        int to;
        // A pointer to member, so one loop can follow whichever label the currency code drives.
        Engine::Text* Profile::*label;
    };
    // The cases count up, down, across a large value and not at all. A float can't hold 16777219:
    // it would round to 16777220, so a counter that ended on a float value would show the wrong
    // total.
    const Case cases[] = {
        {"GO", 0, 1234, &Profile::_goldLabel},
        {"GE", 500, 37, &Profile::_gemLabel},
        {"GO", 16777000, 16777219, &Profile::_goldLabel}, // past a float's whole numbers
        {"GE", 9, 9, &Profile::_gemLabel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        int completed = 0;
        profile->UpdateCurrency(c.code, c.from, c.to, [&] { ++completed; });
        // The text is read after every frame, because a sign, a decimal point or an empty label
        // halfway would be gone by the end. The 50 frames must cover the whole count, as the
        // target and exactly one callback are expected right after.
        for (int frame = 0; frame < 50; ++frame) {
            rt().Tick();
            const std::string& shown = (profile->*c.label)->text;
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.find_first_not_of("0123456789"), std::string::npos) << shown;
        }
        EXPECT_EQ((profile->*c.label)->text, std::to_string(c.to));
        EXPECT_EQ(completed, 1);
    }
    int completed = 0;
    profile->UpdateMedal(3, 250, [&] { ++completed; });
    rt().RunFor(1.6);
    EXPECT_EQ(profile->_trophiesLabel->text, "250");
    // No frame runs between this call and the check, so the callback has to come from inside the
    // call. Dropping it would leave a caller waiting for a count that never starts.
    profile->UpdateCurrency("XX", 0, 5, [&] { ++completed; });
    EXPECT_EQ(completed, 2) << "an unknown code completes at once";
    EXPECT_TRUE(log.Contains("Trying to get a unhandled currency display - currencyId: XX"));
}

// The second call comes 0.2 seconds into the first slide and joins it: both callbacks run once,
// when the bar is at rest. A third call, with the bar already on screen, calls back before it
// returns.
TEST_F(TopBar, TwoSlideInsRunOneAnimationAndBothCallbacks) {
    int first = 0, second = 0, third = 0;
    profile->AnimateIn([&] { ++first; });
    rt().RunFor(0.2);
    profile->AnimateIn([&] { ++second; });
    EXPECT_TRUE(profile->isAnimating());
    rt().RunFor(0.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(profile->isOnScreen());
    auto& rect = Engine::RectTransform::Ensure(profile->gameObject());
    EXPECT_EQ(rect.anchoredPosition(), (Engine::Vector2{10, -60}));
    profile->AnimateIn([&] { ++third; });
    EXPECT_EQ(third, 1);
}

TEST_F(TopBar, AStoreTapWithoutAMenuBarIsLoggedAndChangesNothing) {
    // A scene controller whose screens include no menu bar.
    auto config = std::make_shared<Talvex::SceneManagement::ScenesConfiguration>();
    config->intInitialScene = SceneName::INTRO;
    config->scenesConfig[SceneName::INTRO] =
        Talvex::SceneManagement::SceneConfig{1, Talvex::SceneManagement::SceneType::MAIN, {}, nullptr};
    rt().RegisterScene({1, "Intro", [](Engine::Scene&) {}});
    auto& controlObject = Make("SceneControl");
    // Inactive until the configuration is assigned, so the controller has it when it wakes.
    controlObject.SetActive(false);
    controlObject.AddComponent<Talvex::SceneManagement::SceneControl>()._configuration = config;
    controlObject.SetActive(true);

    auto& bar = Make("StoreBar");
    bar.SetActive(false);
    auto* gold = &Make("GoldStore", &bar).AddComponent<Engine::Button>();
    auto& storeBar = bar.AddComponent<Profile>();
    storeBar._goldStoreButton = gold;
    bar.SetActive(true);
    storeBar.Initialize(0, 0, true, false);
    storeBar.SetClickEnabled(true);

    EXPECT_NO_THROW(gold->Invoke());
    EXPECT_TRUE(log.Contains("The store buttons need the menu bar"));
}

namespace {
class NamePopup : public ::testing::Test, public LoginRun {
protected:
    ChangeName* Open() {
        control->LoadPopupScene(SceneName::CHANGE_NAME, nullptr, nullptr);
        ChangeName* popup = nullptr;
        // The condition also stores the popup it finds. The check is an EXPECT because a gtest
        // ASSERT can't be used in a function that returns a value; on failure the caller gets null
        // and asserts that itself.
        EXPECT_TRUE(Pump([&] { return (popup = runtime->FindFirstObjectOfType<ChangeName>()) != nullptr; }));
        runtime->RunFrames(2);
        return popup;
    }
};
} // namespace

TEST_F(NamePopup, ChangesTheNameOnTheBackendAndShowsEachRefusalWithItsTerm) {
    Start();
    ASSERT_TRUE(WaitForMain(SceneName::MISSION)) << Message();
    ASSERT_TRUE(Pump([&] { return assets.playerInfo->PlayerName == "Guest"; }));

    auto* popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->_nameInput->text(), "Guest");
    std::vector<std::string> changed;
    // This callback is static and refers to a local vector, so it is reset below, before the
    // vector goes out of scope.
    ChangeName::OnNameChanged = [&](const std::string& name) { changed.push_back(name); };
    popup->_nameInput->SetText("Captain Wren");
    popup->OnOk();
    // Nothing has been pumped since the tap, so the button is locked by the tap itself and a
    // second request can't be sent while the first is out.
    EXPECT_FALSE(popup->_okButton->interactable);
    ASSERT_TRUE(Pump([&] { return !changed.empty(); }));
    EXPECT_EQ(assets.playerInfo->PlayerName, "Captain Wren");
    ChangeName::OnNameChanged = nullptr;
    // The popup closes itself after a success. Waiting for that keeps the next Open from finding
    // this old popup instead of a new one.
    ASSERT_TRUE(Pump([&] { return runtime->FindFirstObjectOfType<ChangeName>() == nullptr; }));

    // The backend's refusals, each in the popup's own label; the popup stays open with the text.
    struct Case {
        int code;
        const char* term;
    };
    const Case cases[] = {{1009, "error-change-name-username-not-available"},
                          {1058, "error-change-name-not-available"},
                          {1123, "no-connection"},
                          {1193, "error-change-name-invalid-partner-response"},
                          {1234, "error-change-name-profane-name"},
                          {1000, "error-change-name-default"}};
    popup = Open();
    ASSERT_TRUE(popup);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The stub calls onError before it returns, so each refusal is on screen as soon as OnOk
        // ends and no pumping is needed. The code is captured by copy.
        popup->_updateName = [code = c.code](const std::string&, std::function<void()>,
                                             std::function<void(int)> onError) { onError(code); };
        popup->_nameInput->SetText("Taken");
        popup->OnOk();
        EXPECT_EQ(popup->_feedbackLabel->term(), c.term);
        EXPECT_TRUE(popup->_feedbackLabel->gameObject().activeSelf());
        // A refusal unlocks the button again, which the next round of the loop also relies on.
        EXPECT_TRUE(popup->_okButton->interactable);
        EXPECT_EQ(popup->_nameInput->text(), "Taken");
    }
    EXPECT_EQ(assets.playerInfo->PlayerName, "Captain Wren");
}

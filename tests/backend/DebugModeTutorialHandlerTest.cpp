// The debug panel's tutorial skip against the local backend: it claims the tutorials, the backend
// records them and grants nothing for them, and refuses an id it does not know.
#if NIMBREL_DEBUG_TOOLS
#include "backend/debug/DebugModeTutorialHandler.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "shell/debug/DebugModeHandle.h"
#include "tests/support/BackendOpsFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

class DebugSkip : public BackendOps {
protected:
    // Builds a canvas with a panel and a button below it and sets the handler's references by
    // hand. The button is inactive meanwhile, so the handler cannot wake with null references.
    // Each call makes a new set of objects in the runtime, and the returned reference points into
    // it.
    DebugModeTutorialHandler& BuildHandler() {
        auto& canvas = runtime->CreateObject("DebugCanvas");
        auto& panel = runtime->CreateObject("DebugPanel", &canvas);
        auto& handle = panel.AddComponent<DebugModeHandle>();
        auto& button = runtime->CreateObject("SkipTutorialButton", &panel);
        button.SetActive(false); // wakes once its references are set
        auto& handler = button.AddComponent<DebugModeTutorialHandler>();
        handler._playerInfo = &playerInfo;
        handler._button = &button.AddComponent<Engine::Button>();
        handler._debugCanvas = &canvas;
        handler._handle = &handle;
        button.SetActive(true);
        runtime->RunFrames(1); // starts
        return handler;
    }
};

TEST_F(DebugSkip, TheButtonIsOfferedUntilTheSkillTutorialIsDone) {
    StartService();
    LoginAndLoad("debug-offer");
    // No list at all is not the same as an empty one: before anything has been read the button is
    // still offered. Of the ids used here only "basic_skill" withdraws it.
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> completed;
        bool interactable;
    } cases[] = {{"nothing read yet", std::nullopt, true},
                 {"the first missions", std::vector<std::string>{"basic_shot", "shoot_shapes"}, true},
                 {"the skill tutorial", std::vector<std::string>{"basic_shot", "basic_skill"}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the handler is built, because the button's state is checked straight after
        // its start.
        playerInfo.tutorialsCompleted = c.completed;
        auto& handler = BuildHandler();
        // BuildHandler does not set the profile, so the handler has to find it by itself.
        EXPECT_EQ(handler._profile, profile);
        EXPECT_EQ(handler._button->interactable, c.interactable);
    }
}

TEST_F(DebugSkip, RecordsEveryTutorialAndGrantsNothingForThem) {
    StartService();
    LoginAndLoad("debug-skip");
    // Taken before the claim, because a reward for any tutorial would show up as a difference in
    // currency or items.
    const auto before = ServerInventory();
    auto& handler = BuildHandler();
    ASSERT_TRUE(handler._button->interactable);
    EXPECT_FALSE(log.Contains("required reference"));

    handler._button->Click();
    // Checked before anything is pumped: the button is disabled and the canvas hidden by the click
    // itself, not by the server's answer.
    EXPECT_FALSE(handler._button->interactable);
    EXPECT_FALSE(handler._debugCanvas->activeSelf());
    // Waits for a list with entries, since an empty list may already be there after the login.
    ASSERT_TRUE(
        Pump([&] { return playerInfo.tutorialsCompleted && !playerInfo.tutorialsCompleted->empty(); }));
    EXPECT_EQ(*playerInfo.tutorialsCompleted, DebugModeTutorialHandler::SkippedTutorials)
        << "the server's own list after the claim";

    const auto after = ServerInventory();
    EXPECT_EQ(after.VirtualCurrency, before.VirtualCurrency);
    EXPECT_EQ(Holdings(after.Inventory), Holdings(before.Inventory));
}

TEST_F(DebugSkip, AClaimWithAnIdTheServerDoesNotKnowIsRefusedWhole) {
    StartService();
    LoginAndLoad("debug-forged");
    // A copy, so the forged id does not get into the handler's shared list.
    auto claim = DebugModeTutorialHandler::SkippedTutorials;
    claim.push_back("TutorialFreeGems");
    std::optional<Nimbrel::PlayFab::NimbrelPlayFabErrorCode> failure;
    profile->AddCompletedTutorials(
        claim, [&](const Platform::JsonValue&) { ADD_FAILURE() << "a forged id was accepted"; },
        [&](Nimbrel::PlayFab::NimbrelPlayFabErrorCode code) { failure = code; });
    ASSERT_TRUE(Pump([&] { return failure.has_value(); }));
    EXPECT_TRUE(playerInfo.tutorialsCompleted->empty()) << "nothing of the claim is recorded";

    // The server's list is unchanged: the next genuine claim comes back alone.
    bool saved = false;
    profile->AddCompletedTutorial(
        "basic_shot", [&](const Platform::JsonValue&) { saved = true; },
        [&](Nimbrel::PlayFab::NimbrelPlayFabErrorCode code) { ADD_FAILURE() << static_cast<int>(code); });
    ASSERT_TRUE(Pump([&] { return saved; }));
    // Had the server kept any of the refused claim, those ids would come back here beside
    // "basic_shot".
    EXPECT_EQ(*playerInfo.tutorialsCompleted, std::vector<std::string>{"basic_shot"});
}

} // namespace
#endif

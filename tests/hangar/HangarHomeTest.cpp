/*
 * Runs the workshop's home together with its popups, menu bar and tutorial under a real scene
 * controller, signed in to the backend service. SetUp registers the scenes, describes to the
 * controller how they belong together and waits until the home is up. One test lets FollowTutorial
 * tap through the whole tutorial; the others press the home's buttons directly and follow one
 * popup from opening to closing. Results are checked on the screen, in the game's own copies and,
 * for decks and finished tutorials, in what the backend stores.
 */
#include "hangar/workshop/HangarHome.h"
#include "content/templates/hangar/CraftAnimationTemplate.h"
#include "content/templates/hangar/HangarHomeScene.h"
#include "content/templates/shell/MenuBarTemplate.h"
#include "content/templates/shell/TutorialTemplates.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "hangar/common/CraftAnimation.h"
#include "hangar/workshop/Crafting.h"
#include "hangar/workshop/CreationZone.h"
#include "hangar/workshop/DeployZone.h"
#include "hangar/workshop/HangarDeckBuilding.h"
#include "hangar/workshop/ItemInstanceCard.h"
#include "hangar/workshop/ItemInstanceGroup.h"
#include "hangar/workshop/NimbDeployCard.h"
#include "hangar/workshop/NimbFactory.h"
#include "hangar/workshop/PopupHull.h"
#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/ScenesConfiguration.h"
#include "shell/tutorial/Dialog.h"
#include "shell/tutorial/HandHelper.h"
#include "shell/tutorial/HandHelperHandler.h"
#include "shell/ui/LoadingViewHandler.h"
#include "shell/ui/MenuBar.h"
#include "tests/hangar/SignedInWorkshopFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Nimbrel;
using Hangar::LIST_TYPE;
using Nimbrel::SceneManagement::SceneName;
using Talvex::SceneManagement::SceneControl;
using Talvex::SceneManagement::SceneType;

namespace {

// Registration and the controller's configuration both take their index from here. If the two
// disagreed, the controller would load a different scene from the one it names.
constexpr int BuildIndexOf(SceneName name) {
    return SceneManagement::ToInt(name) + 1;
}

// Adds nothing to the scene base: it gives the bare arena scene a component of the kind the
// controller's scenes have.
class HomeStandIn : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {};

// The workshop's home and deck-building popup as the game registers them, under a scene controller
// with the menu bar, for a new player signed in to the backend service.
class HangarHomeTest : public SignedInWorkshopFixture {
protected:
    void SetUp() override {
        SignedInWorkshopFixture::SetUp();
        // The base SetUp may have skipped or failed; returning here keeps the scenes from starting
        // without a signed-in player.
        if (IsSkipped() || HasFatalFailure())
            return;
        Content::RegisterTutorialTemplates(rt());
        Content::RegisterWorkshopScenes(rt(), BuildIndexOf(SceneName::HANGAR),
                                        BuildIndexOf(SceneName::HANGAR_DETAILS),
                                        BuildIndexOf(SceneName::CRAFTING));
        rt().RegisterScene({BuildIndexOf(SceneName::MENU_BAR), "MENU_BAR", Content::BuildMenuBarScene});
        rt().RegisterScene(
            {BuildIndexOf(SceneName::CRAFT_ANIMATION), "CRAFT_ANIMATION", Content::BuildCraftAnimationScene});
        // The tutorial ends by going home; a bare screen stands for it.
        rt().RegisterScene({BuildIndexOf(SceneName::ARENA), "ARENA", [](Engine::Scene& scene) {
                                scene.CreateObject("Arena").AddComponent<HomeStandIn>();
                            }});
        // The home and the arena are main scenes that both list the menu bar as their add-on, so
        // the bar is there on either side of the change between them. The popups list no add-ons
        // of their own.
        auto config = std::make_shared<Talvex::SceneManagement::ScenesConfiguration>();
        config->intInitialScene = SceneName::HANGAR;
        config->scenesConfig[SceneName::HANGAR] = {
            BuildIndexOf(SceneName::HANGAR), SceneType::MAIN, {SceneName::MENU_BAR}, nullptr};
        config->scenesConfig[SceneName::MENU_BAR] = {
            BuildIndexOf(SceneName::MENU_BAR), SceneType::ADDON, {}, nullptr};
        config->scenesConfig[SceneName::ARENA] = {
            BuildIndexOf(SceneName::ARENA), SceneType::MAIN, {SceneName::MENU_BAR}, nullptr};
        for (SceneName popup : {SceneName::HANGAR_DETAILS, SceneName::CRAFTING, SceneName::CRAFT_ANIMATION})
            config->scenesConfig[popup] = {BuildIndexOf(popup), SceneType::POPUP, {}, nullptr};
        auto& root = Make("SceneControl");
        // The object is switched off while the controller is added, so that it does not start
        // before its configuration is set. Switching it on again starts it with everything in
        // place.
        root.SetActive(false);
        control = &root.AddComponent<SceneControl>();
        control->_configuration = config;
        root.SetActive(true);
        // Both conditions are needed: the home may already be found while the controller is still
        // busy with the change of scene.
        ASSERT_TRUE(rt().RunUntil([&] { return !control->isChangingMainScene() && Home(); }, 300));
        rt().RunFrames(2);
    }
    // This and the finders below search anew on each call and give null while the scene is not
    // loaded, so tests can poll them for opening as well as closing.
    Workshop::HangarHome* Home() { return rt().FindFirstObjectOfType<Workshop::HangarHome>(); }
    Workshop::Crafting* CraftingPopup() { return rt().FindFirstObjectOfType<Workshop::Crafting>(); }
    Hangar::CraftAnimation* CraftResult() { return rt().FindFirstObjectOfType<Hangar::CraftAnimation>(); }
    Workshop::HangarDeckBuilding* Popup() {
        return rt().FindFirstObjectOfType<Workshop::HangarDeckBuilding>();
    }
    // Tests compare two readings of this height, so they don't depend on the exact layout of the
    // bar.
    float MenuBarY() const {
        return control->GetScene<Common::MenuBar::MenuBar>()->_buttonsContainer->anchoredPosition().y;
    }

    // Taps where the tutorial's helpers point, as a new player does, until neither is shown for a
    // while or the home is gone; returns the ids of the hands and dialogue entries in the order
    // they closed.
    std::vector<std::string> FollowTutorial(Workshop::HangarHome& home) {
        std::vector<std::string> closed;
        // The last step leaves the home, which can destroy the helpers while this loop runs. The
        // references turn false then, which is why they are tested before each use.
        Engine::Ref<Scene::HandHelper> hand(home.hand());
        Engine::Ref<Scene::Dialog> dialog(home.dialog());
        if (!hand || !dialog)
            return closed;
        // The listeners write into a local vector by reference, so they must not outlive this
        // call; those whose helper still exists are removed at the end.
        const auto handHeard =
            hand->OnClick.AddListener([&closed](int id) { closed.push_back("hand " + std::to_string(id)); });
        const auto dialogHeard =
            dialog->OnClick.AddListener([&closed](const std::string& id) { closed.push_back(id); });
        Engine::Ref<Engine::GameObject> touch(
            hand->gameObject().GetComponent<Scene::HandHelperHandler>()->touch);
        Engine::Ref<Engine::GameObject> clickArea(dialog->gameObject().FindChild("ClickArea"));
        // The reference is tested first, so a helper that is already gone simply counts as not
        // shown.
        auto handShown = [&] { return hand && hand->gameObject().activeInHierarchy(); };
        auto dialogShown = [&] { return clickArea && clickArea->activeInHierarchy(); };
        // Three waits in a row without a helper end the loop. A single quiet wait is not enough,
        // since the tutorial may pause between steps; a helper that appears sets the count back to
        // 0.
        for (int idle = 0; idle < 3 && hand && dialog;) {
            Pump([&] { return !hand || handShown() || dialogShown(); });
            if (!handShown() && !dialogShown()) {
                ++idle;
                continue;
            }
            idle = 0;
            rt().RunFor(1.2); // the hand reaches its target, the dialogue takes taps after a second
            // The state is read again because a helper may have closed during the wait. If both
            // are shown the dialogue gets the tap and the hand waits for the next round.
            if (dialogShown())
                Tap(*clickArea.get());
            else if (handShown())
                Engine::EventSystem::Current().Tap(
                    Engine::RectTransform::Of(*touch.get())->screenRect().center());
            rt().RunFrames(1);
        }
        if (hand)
            hand->OnClick.RemoveListener(handHeard);
        if (dialog)
            dialog->OnClick.RemoveListener(dialogHeard);
        return closed;
    }

    SceneControl* control = nullptr;
};

TEST_F(HangarHomeTest, ANewPlayerFollowsTheTutorialFromTheHomeThroughACraftAndAnEquip) {
    auto* home = Home();
    ASSERT_NE(home, nullptr);
    // Read before the first tap, so the comparison at the end covers everything the tutorial
    // changed.
    const std::string deckBefore = StoredDeck();
    const std::vector<std::string> closed = FollowTutorial(*home);
    // The entries are in the order they closed, which is not the order of the numbers: hand 12
    // comes between 9 and 10, and hand 13 between 10 and 11.
    EXPECT_EQ(closed, (std::vector<std::string>{"tutorial_dialog_craft_ostrevia_intro",
                                                "hand 0",
                                                "tutorial_dialog_craft_screen_desc",
                                                "hand 1",
                                                "hand 2",
                                                "hand 3",
                                                "hand 4",
                                                "hand 5",
                                                "hand 6",
                                                "tutorial_dialog_equip_item",
                                                "hand 7",
                                                "hand 8",
                                                "hand 9",
                                                "hand 12",
                                                "hand 10",
                                                "hand 13",
                                                "hand 11",
                                                "tutorial_dialog_equip_complete",
                                                "tutorial_dialog_equip_combinations",
                                                "tutorial_dialog_equip_bye"}))
        << ::testing::PrintToString(log.texts());
    // The last dialogue starts a change of main scene that may still be running, and the name of
    // the current scene is settled only after it.
    ASSERT_TRUE(rt().RunUntil([&] { return !control->isChangingMainScene(); }, 300));
    ASSERT_TRUE(control->currentMainInfo());
    EXPECT_EQ(control->currentMainInfo()->name, SceneName::ARENA) << "the tutorial's last words lead home";

    // Each tutorial form was taken once: the crafted hull sails in a third nimbrel, saved whole.
    EXPECT_EQ(StoredReadOnly("TutorialsCompleted"), R"(["TutorialCraft","TutorialEquip"])");
    // The player already owned one mini, so the crafted one is recognised by having the same item
    // id but a different instance id.
    std::string crafted;
    for (const auto& item : inventory->cachedInventory())
        if (item.ItemId == "hull-mini" && item.ItemInstanceId != InstanceOf("hull-mini"))
            crafted = item.ItemInstanceId;
    ASSERT_FALSE(crafted.empty()) << "a second mini was crafted";
    const std::string deck = StoredDeck();
    EXPECT_NE(deck, deckBefore);
    EXPECT_EQ(deck, userDeck.deck.ToJson());
    EXPECT_NE(deck.find(crafted), std::string::npos) << deck;
    // The two hulls from the start must still be in the stored deck: the tutorial adds a nimbrel
    // and replaces none.
    for (const char* kept : {"hull-mini", "hull-line"})
        EXPECT_NE(deck.find(InstanceOf(kept)), std::string::npos) << kept;
}

TEST_F(HangarHomeTest, DeckBuildingOpensAfterHalfASecondAndTheTutorialDeployIsSaved) {
    auto* home = Home();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->_containerButtons->activeInHierarchy());
    EXPECT_TRUE(home->_buttonCrafting->gameObject().activeInHierarchy());
    // The tutorial's dialogue covers the home: these cases press the buttons beneath it.
    home->_buttonDeckBuilding->Click();
    EXPECT_TRUE(loading->isShowing());
    // Still short of the half second, so the popup must not exist yet although the loading overlay
    // already shows.
    rt().RunFor(0.3);
    EXPECT_EQ(Popup(), nullptr);
    ASSERT_TRUE(rt().RunUntil([&] { return Popup() != nullptr && !loading->isShowing(); }, 60));
    rt().RunFor(0.5);
    EXPECT_FALSE(home->_containerButtons->activeInHierarchy());
    // Taken while the popup is open and the bar is out of view; it is compared with the height
    // after closing.
    const float hiddenY = MenuBarY();
    auto* popup = Popup();
    ASSERT_TRUE(popup->context);
    EXPECT_TRUE(popup->context->isTutorial) << "the new player has not equipped yet";

    // A nimbrel taken out and one built from what it freed, saved through the tutorial form.
    auto cards = popup->_deployZone->_cardsContainer;
    Engine::GameObject* line = nullptr;
    for (auto* card : cards->children())
        if (card->GetComponent<Workshop::NimbDeployCard>()->shapeInstanceId() == InstanceOf("hull-line"))
            line = card;
    ASSERT_NE(line, nullptr);
    line->GetComponent<Engine::Button>()->Click();
    Confirm();
    rt().RunFrames(1);
    popup->_buttonNewNimbrel->GetComponent<Engine::Button>()->Click();
    rt().RunFor(0.5);
    // Both of the player's hulls were in the deck, so the one just freed is the only hull on offer
    // and the first group must be its group.
    auto* group = popup->_nimbFactory->ListContainer(LIST_TYPE::HULL)
                      ->GetChild(0)
                      ->GetComponent<Workshop::ItemInstanceGroup>();
    // The card's button opens the hull popup; the hull is not taken until the popup's own button
    // is pressed.
    group->_cardsContainer->GetChild(0)->GetComponent<Workshop::ItemInstanceCard>()->_useButton->Click();
    rt().RunFor(0.3);
    popup->_popupHull->buttonUse->Click();
    rt().RunFor(0.5);
    // Next passes over the balloon step, so the nimbrel saved here has just a hull.
    popup->_buttonNext->Click();
    rt().RunFor(0.5);
    popup->_buttonDone->Click();
    // The overlay stays up while the save is under way, so its disappearance marks the answer.
    ASSERT_TRUE(Pump([&] { return !loading->isShowing(); }));
    // A fatal check, because the next line dereferences the list.
    ASSERT_TRUE(playerInfo.tutorialsCompleted);
    const auto& done = *playerInfo.tutorialsCompleted;
    EXPECT_NE(std::find(done.begin(), done.end(), "TutorialEquip"), done.end());
    EXPECT_EQ(StoredDeck(), userDeck.deck.ToJson());

    // Back closes the popup and brings the home's buttons and the menu bar back.
    popup->_buttonBack->Click();
    ASSERT_TRUE(rt().RunUntil([&] { return Popup() == nullptr; }, 60));
    rt().RunFor(0.5);
    EXPECT_TRUE(home->_containerButtons->activeInHierarchy());
    EXPECT_GT(MenuBarY(), hiddenY) << "the menu bar slides back in";

    // Now that the equip tutorial is done, the next opening saves through the plain form.
    home->_buttonDeckBuilding->Click();
    ASSERT_TRUE(rt().RunUntil([&] { return Popup() != nullptr && !loading->isShowing(); }, 60));
    // The popup is searched for again, since the earlier pointer belongs to the scene that was
    // closed.
    EXPECT_FALSE(Popup()->context->isTutorial);
}

TEST_F(HangarHomeTest, ACraftFromTheHomeShowsTheSharedResultAndIsKeptByTheServer) {
    auto* home = Home();
    ASSERT_NE(home, nullptr);
    home->_buttonCrafting->Click();
    EXPECT_TRUE(loading->isShowing());
    ASSERT_TRUE(rt().RunUntil([&] { return CraftingPopup() != nullptr && !loading->isShowing(); }, 60))
        << ::testing::PrintToString(log.texts());
    rt().RunFor(0.5);
    EXPECT_FALSE(home->_containerButtons->activeInHierarchy());
    auto* popup = CraftingPopup();
    ASSERT_TRUE(popup->context);
    // The callback is set while the craft tutorial is unfinished, so its presence shows which way
    // the craft will be sent.
    EXPECT_TRUE(popup->context->OnCraftComplete) << "the craft tutorial is still open";

    // Too few parts of hull-tri: refused on the device.
    auto tapCraftCard = [&](const std::string& itemId) {
        // A group holds other cards besides the one to craft with, so the card is chosen by its
        // name. An item id without a group makes at() throw and the test fail.
        for (auto* card : popup->groups().at(itemId)->_cardsContainer->children())
            if (card->name() == "craft")
                card->GetComponent<Workshop::ItemInstanceCard>()->_useButton->Click();
        rt().RunFor(0.3);
    };
    tapCraftCard("hull-tri");
    popup->_popupHull->buttonUse->Click();
    EXPECT_EQ(messages.back(), (Message{"feedback_alert", "feedback-lack-of-parts"}));
    // The refused popup is closed first, so the next card opens it afresh for the other hull.
    popup->_popupHull->buttonClose->Click();
    rt().RunFor(0.5);

    // Enough for a mini: the server crafts it through the tutorial form and the result shows.
    tapCraftCard("hull-mini");
    popup->_popupHull->buttonUse->Click();
    // The result popup opens only after the server has answered, so its appearance is the sign
    // that the craft went through.
    ASSERT_TRUE(Pump([&] { return CraftResult() != nullptr; }));
    rt().RunFor(0.5);
    ASSERT_TRUE(playerInfo.tutorialsCompleted);
    EXPECT_NE(std::find(playerInfo.tutorialsCompleted->begin(), playerInfo.tutorialsCompleted->end(),
                        "TutorialCraft"),
              playerInfo.tutorialsCompleted->end());
    CraftResult()->_collectButton->Click();
    ASSERT_TRUE(rt().RunUntil([&] { return CraftResult() == nullptr; }, 60));
    // Collecting closes the result alone. The hull popup beneath stays open with its button
    // hidden, so the same press can't be repeated from it.
    EXPECT_TRUE(popup->_popupHull->gameObject().activeSelf());
    EXPECT_FALSE(popup->_popupHull->_buttonObject->activeSelf());
    int minis = 0;
    // The comparison adds 1 for a match and 0 otherwise; the mini owned from the start and the
    // crafted one make 2.
    for (const auto& item : inventory->cachedInventory())
        minis += item.ItemId == "hull-mini";
    EXPECT_EQ(minis, 2);

    // Leaves through the popup's own method instead of a button, and the home must then show its
    // buttons again.
    popup->GoToHangarHome();
    ASSERT_TRUE(rt().RunUntil([&] { return CraftingPopup() == nullptr; }, 60));
    EXPECT_TRUE(home->_containerButtons->activeInHierarchy());
}

} // namespace

/*
 * Drives the deck-building screen of a signed-in player by pressing its buttons, then checks three
 * things against one another: what the screen shows, the deck in userDeck and the deck the backend
 * has stored. SetUp loads the screen as an extra scene and hands it a context whose two callbacks
 * count successful and failed deploys. Tests then free parts with TakeOut, open the creation with
 * NewNimbrel and choose parts with Pick. The hull has to be chosen first, because the balloon and
 * mod steps follow from it.
 */
#include "content/templates/hangar/DeckBuildingScene.h"
#include "data/DeckReader.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/LocalizedText.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "hangar/workshop/CreationZone.h"
#include "hangar/workshop/DeployZone.h"
#include "hangar/workshop/HangarDeckBuilding.h"
#include "hangar/workshop/ItemInstanceCard.h"
#include "hangar/workshop/ItemInstanceGroup.h"
#include "hangar/workshop/ModInstanceCardInUse.h"
#include "hangar/workshop/NimbDeployCard.h"
#include "hangar/workshop/NimbFactory.h"
#include "hangar/workshop/PopupBalloon.h"
#include "hangar/workshop/PopupHull.h"
#include "hangar/workshop/PopupModifier.h"
#include "shell/ui/LoadingViewHandler.h"
#include "tests/hangar/SignedInWorkshopFixture.h"

using namespace Nimbrel;
using Hangar::LIST_TYPE;
using Workshop::HangarDeckBuilding;

namespace {

constexpr int kSceneIndex = 40;

class DeckBuildingTest : public SignedInWorkshopFixture {
protected:
    void SetUp() override {
        SignedInWorkshopFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested again here before its deck and runtime are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        startDeck = userDeck.deck;
        rt().RegisterScene({kSceneIndex, "HangarDeckBuilding", Content::BuildDeckBuildingScene});
        rt().LoadSceneAdditive(kSceneIndex);
        rt().RunFrames(2);
        screen = rt().FindFirstObjectOfType<HangarDeckBuilding>();
        ASSERT_NE(screen, nullptr);
        context = std::make_shared<Workshop::HangarDeckBuildingContext>();
        // The callbacks write to members of this fixture, so tests can wait on the two counters
        // after pressing Done.
        context->OnNimbrelDeploy = [this] { ++deployed; };
        context->OnNimbrelDeployError = [this] { ++deployErrors; };
        screen->OnSceneContextLoad(context);
        rt().RunFrames(1);
    }

    // Children already marked destroyed can still be listed under the container, so they are
    // filtered out and the size is the number of live cards.
    std::vector<Workshop::NimbDeployCard*> DeckCards() const {
        std::vector<Workshop::NimbDeployCard*> cards;
        for (auto* child : screen->_deployZone->_cardsContainer->children())
            if (!child->destroyed())
                cards.push_back(child->GetComponent<Workshop::NimbDeployCard>());
        return cards;
    }
    // Takes the deck nimbrel of that hull out, answering the question with OK.
    void TakeOut(const std::string& hullItemId) {
        // Cards carry instance ids, so the readable item id is translated before comparing.
        const std::string hull = InstanceOf(hullItemId);
        for (auto* card : DeckCards())
            if (card->shapeInstanceId() == hull) {
                card->gameObject().GetComponent<Engine::Button>()->Click();
                Confirm();
                rt().RunFrames(1);
                return;
            }
        // This failure is not fatal: the test goes on with the deck unchanged, and later
        // expectations may fail because of it.
        ADD_FAILURE() << "no deck card for " << hullItemId;
    }
    // Does not check that the creation opened, since the press may be refused when no hull is
    // free. Callers test creationMode() themselves.
    void NewNimbrel() {
        screen->_buttonNewNimbrel->GetComponent<Engine::Button>()->Click();
        rt().RunFor(0.5);
    }
    // The groups of the pick list now shown, by name.
    std::vector<std::string> Groups(LIST_TYPE type) const {
        std::vector<std::string> names;
        for (auto* child : screen->_nimbFactory->ListContainer(type)->children())
            if (!child->destroyed())
                names.push_back(child->name());
        return names;
    }
    // Hides the base method of the same name, so the call inside must be qualified to be found.
    void Pick(LIST_TYPE type, const std::string& instanceId) {
        SignedInWorkshopFixture::Pick(*screen, type, instanceId);
    }
    // Looks at the whole chain of parents, so a button that is active itself but sits under an
    // inactive panel counts as not shown.
    bool Shown(Engine::Button* button) const { return button->gameObject().activeInHierarchy(); }

    NimbrelServer::NimbrelDeck startDeck;
    HangarDeckBuilding* screen = nullptr;
    std::shared_ptr<Workshop::HangarDeckBuildingContext> context;
    int deployed = 0;
    int deployErrors = 0;
};

TEST_F(DeckBuildingTest, OpensOnTheDeckAndItsSlots) {
    EXPECT_EQ(screen->numOfSlots(), 3);
    ASSERT_EQ(DeckCards().size(), 2u);
    // Three slot cards and the locked card of the fourth slot.
    auto* empty = screen->_deployZone->_cardsEmptyContainer;
    ASSERT_EQ(empty->childCount(), 4u);
    EXPECT_EQ(empty->GetChild(3)->name(), "LOCKED");
    // mini (speed 2, tiles 2) with a speed mod of 1, and line (speed 1, tiles 3).
    EXPECT_EQ(screen->_deployZone->_statSpeed->text, "4");
    EXPECT_EQ(screen->_deployZone->_statTiles->text, "42");
    EXPECT_FALSE(screen->creationMode());
    // Every owned hull sails: no creation.
    NewNimbrel();
    EXPECT_EQ(messages.back(), (Message{"feedback_alert", "feedback-lack-of-hulls"}));
    EXPECT_FALSE(screen->creationMode());
}

TEST_F(DeckBuildingTest, ATakenOutNimbrelStaysStoredUntilTheNextWholeDeckSave) {
    // Read before the removal, so the later comparison proves that taking a nimbrel out changes
    // the local deck and leaves the backend's copy alone.
    const std::string stored = StoredDeck();
    TakeOut("hull-line");
    EXPECT_EQ(DeckCards().size(), 1u);
    ASSERT_EQ(userDeck.deck.nimbs.size(), 1u);
    EXPECT_EQ(userDeck.deck.nimbs[0].shapeInstanceId, InstanceOf("hull-mini"));
    // The mini's speed 2 plus its mod's 1 gives 3; the line's 1 has gone from the earlier total of
    // 4.
    EXPECT_EQ(screen->_deployZone->_statSpeed->text, "3");
    EXPECT_EQ(StoredDeck(), stored);

    // The freed hull and balloon make a new nimbrel, which joins the end of the deck with slot 0.
    NewNimbrel();
    ASSERT_TRUE(screen->creationMode());
    EXPECT_EQ(Groups(LIST_TYPE::HULL), std::vector<std::string>{"HULL--hull-line"});
    EXPECT_FALSE(Shown(screen->_buttonNext));
    Pick(LIST_TYPE::HULL, InstanceOf("hull-line"));
    EXPECT_EQ(screen->_creationZone->hullInUse(), InstanceOf("hull-line"));
    EXPECT_EQ(Groups(LIST_TYPE::SKILL), std::vector<std::string>{"SKILL--skill-sharksaw"});
    Pick(LIST_TYPE::SKILL, InstanceOf("skill-sharksaw"));
    EXPECT_TRUE(Groups(LIST_TYPE::MOD).empty()); // the one mod sails on the mini
    // The sharksaw weighs 5 and the hull adds nothing to the sum.
    EXPECT_EQ(screen->_creationZone->currentWeight(), 5);
    ASSERT_TRUE(Shown(screen->_buttonDone));
    screen->_buttonDone->Click();
    // Waiting for either counter lets a failed save end the wait at once, and the next line then
    // tells which one it was.
    ASSERT_TRUE(Pump([&] { return deployed + deployErrors > 0; }));
    EXPECT_EQ(deployed, 1);
    EXPECT_FALSE(loading->isShowing());
    EXPECT_FALSE(screen->creationMode());
    ASSERT_EQ(userDeck.deck.nimbs.size(), 2u);
    const auto& added = userDeck.deck.nimbs[1];
    EXPECT_EQ(added.equipedSlot, 0);
    EXPECT_EQ(added.shapeInstanceId, InstanceOf("hull-line"));
    EXPECT_EQ(added.balloonInstanceId, InstanceOf("skill-sharksaw"));
    EXPECT_TRUE(added.modifiers.empty());
    // The whole deck is stored at once, so the earlier removal reaches the backend together with
    // the new nimbrel.
    EXPECT_EQ(StoredDeck(), userDeck.deck.ToJson());
    rt().RunFrames(1);
    EXPECT_EQ(DeckCards().size(), 2u);
}

TEST_F(DeckBuildingTest, ModsFitTheHullOrAreRefused) {
    TakeOut("hull-mini");
    TakeOut("hull-line");
    ASSERT_TRUE(userDeck.deck.nimbs.empty());
    EXPECT_FALSE(screen->_deployZone->_statContainer->activeSelf());
    NewNimbrel();
    // mini carries 7 and has one slot: sharksaw (5) and a speed mod (3) are too heavy.
    Pick(LIST_TYPE::HULL, InstanceOf("hull-mini"));
    Pick(LIST_TYPE::SKILL, InstanceOf("skill-sharksaw"));
    Pick(LIST_TYPE::MOD, InstanceOf("mod-speed"));
    // 5 + 3 = 8 is above the mini's limit of 7, so the mod is refused and the list of mods in use
    // stays empty.
    EXPECT_EQ(messages.back(), (Message{"feedback_alert", "feedback_equip_overweight"}));
    EXPECT_TRUE(screen->_creationZone->GetModifiersInUse().empty());

    // A second hull drops the balloon; line carries 10 in two slots.
    screen->_buttonPrevious->Click();
    rt().RunFor(0.5);
    ASSERT_EQ(screen->_nimbFactory->currentListType, LIST_TYPE::SKILL);
    screen->_buttonPrevious->Click();
    rt().RunFor(0.5);
    ASSERT_EQ(screen->_nimbFactory->currentListType, LIST_TYPE::HULL);
    Pick(LIST_TYPE::HULL, InstanceOf("hull-line"));
    EXPECT_EQ(screen->_creationZone->balloonInUse(), "");
    Pick(LIST_TYPE::SKILL, InstanceOf("skill-sharksaw"));
    Pick(LIST_TYPE::MOD, InstanceOf("mod-speed"));
    EXPECT_EQ(screen->_creationZone->GetModifiersInUse(), std::vector<std::string>{InstanceOf("mod-speed")});
    // The same 5 + 3 = 8 fits under the line's limit of 10.
    EXPECT_EQ(screen->_creationZone->currentWeight(), 8);
    rt().RunFrames(1);
    EXPECT_TRUE(Groups(LIST_TYPE::MOD).empty());
    // line (speed 1, tiles 3) with the speed mod.
    EXPECT_EQ(screen->_creationZone->_statSpeed->text, "2");

    // Taking the mod off asks first and puts it back on the list.
    auto* placed = screen->_creationZone->_modsContainer->GetChild(0);
    placed->GetComponent<Workshop::ModInstanceCardInUse>()->_button->Click();
    EXPECT_EQ(messages.back(), (Message{"feedback_alert", "confirm-mod-removal"}));
    Confirm();
    rt().RunFrames(2);
    EXPECT_TRUE(screen->_creationZone->GetModifiersInUse().empty());
    EXPECT_EQ(Groups(LIST_TYPE::MOD), std::vector<std::string>{"MOD--mod-speed"});
    EXPECT_EQ(screen->_creationZone->currentWeight(), 5);

    // Back leaves the creation and frees what it held.
    screen->_buttonBack->Click();
    rt().RunFor(0.5);
    EXPECT_FALSE(screen->creationMode());
    // Both nimbrels were taken out at the start, so an id still listed here would have to come
    // from the abandoned creation.
    EXPECT_TRUE(screen->instancesInUse().empty());
}

TEST_F(DeckBuildingTest, AFailedSaveLeavesTheDeckAsItWas) {
    TakeOut("hull-line");
    // A copy made after the removal: the deck to keep is the one with a single nimbrel, not the
    // one the backend still stores.
    const auto before = userDeck.deck;
    NewNimbrel();
    Pick(LIST_TYPE::HULL, InstanceOf("hull-line"));
    // Next skips the balloon step, so the nimbrel sent by Done consists of a hull alone.
    screen->_buttonNext->Click();
    rt().RunFor(0.5);
    ASSERT_EQ(screen->_nimbFactory->currentListType, LIST_TYPE::MOD);
    // The service goes away before Done.
    service.reset();
    screen->_buttonDone->Click();
    ASSERT_TRUE(Pump([&] { return deployed + deployErrors > 0; }));
    EXPECT_EQ(deployErrors, 1);
    EXPECT_EQ(messages.back(), (Message{"feedback_error", "ERROR_COULDNT_CONNECT_TO_SERVER"}));
    EXPECT_EQ(userDeck.deck, before);
    // The creation stays open after the failure, and the unfinished nimbrel has not been added to
    // the deck.
    EXPECT_TRUE(screen->creationMode());
    EXPECT_FALSE(loading->isShowing());
}

} // namespace

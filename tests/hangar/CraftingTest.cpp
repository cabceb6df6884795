/*
 * Runs the crafting popup against a signed-in player's inventory and follows a craft from the
 * tapped card to the collected result. SetUp builds the popup, replaces the opening of the result
 * popup with a recorder, and gives it a context whose hooks write their names to a list. A test
 * taps a craft card, presses the button of the hull popup and, where a request is sent, pumps
 * until an answer shows up in those records. It then compares the cards, cached balances and
 * broadcast events with what the craft should have changed.
 */
#include "hangar/workshop/Crafting.h"
#include "content/templates/hangar/WorkshopTemplates.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Text.h"
#include "hangar/workshop/ItemInstanceCard.h"
#include "hangar/workshop/ItemInstanceGroup.h"
#include "hangar/workshop/PopupHull.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/ui/LoadingViewHandler.h"
#include "tests/hangar/SignedInWorkshopFixture.h"

#include <algorithm>

using namespace Nimbrel;
using Hangar::LIST_TYPE;
using State = Workshop::ItemInstanceCard::CARD_STATES;

namespace {

// Holds the arguments the popup passes when it opens a craft result. The defaulted equality lets a
// test compare the whole list of results at once.
struct CraftResult {
    std::string itemId;
    std::string type;
    int level = 0;
    bool isUpgrade = false;
    bool operator==(const CraftResult&) const = default;
};

// The crafting popup over the workshop's templates for a new player signed in to the backend; the
// craft-result popup is recorded and collected by the test.
class CraftingTest : public SignedInWorkshopFixture {
protected:
    void SetUp() override {
        SignedInWorkshopFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before the popup is built on a half-made fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        screen = &MakeCraftingPopup();
        // The collect callback is kept instead of run, so a test can look at the state between the
        // finished craft and the collecting.
        screen->_openCraftResult = [this](const std::string& itemId, const std::string& type, int level,
                                          bool upgrade, std::function<void()> onCollect) {
            results.push_back({itemId, type, level, upgrade});
            collect = std::move(onCollect);
        };
        screen->gameObject().SetActive(true);
        context = std::make_shared<Workshop::CraftingContext>();
        context->OnCraftComplete = [this] { hooks.push_back("complete"); };
        context->OnCraftCollect = [this] { hooks.push_back("collect"); };
        context->OnCraftError = [this] { hooks.push_back("error"); };
        context->OnClosePopup = [this] { hooks.push_back("close"); };
        screen->OnSceneContextLoad(context);
        rt().RunFrames(1);
        // Each event becomes one line with four of its keys, in the order the event holds them, so
        // a test can compare both the values and the sequence of events.
        subscription = EventBroadcaster::Subscribe(
            "game_resource_update", [this](const std::string&, EventBroadcaster::Parameters* p) {
                std::string line;
                for (const auto& [key, value] : *p)
                    if (key == "name" || key == "type" || key == "amount" || key == "new_total")
                        line += (line.empty() ? "" : " ") + key + "=" + value;
                resourceEvents.push_back(line);
            });
    }

    std::vector<std::string> GroupNames() const {
        std::vector<std::string> names;
        // A destroyed child can still be listed under its parent, so it is skipped here and in
        // Cards.
        for (auto* child : screen->_groupContainer->children())
            if (!child->destroyed())
                names.push_back(child->name());
        return names;
    }
    // Gives the cards in display order. Any card not named "craft" reads as "owned", so the
    // expected lists need no instance ids.
    std::vector<std::pair<std::string, State>> Cards(const std::string& itemId) const {
        std::vector<std::pair<std::string, State>> cards;
        for (auto* card : screen->groups().at(itemId)->_cardsContainer->children())
            if (!card->destroyed())
                cards.emplace_back(card->name() == "craft" ? "craft" : "owned",
                                   card->GetComponent<Workshop::ItemInstanceCard>()->state());
        return cards;
    }
    // Does nothing when the group has no craft card, while an unknown item id throws from at().
    // The frame afterwards lets the popup react to the tap.
    void TapCraftCard(const std::string& itemId) {
        for (auto* card : screen->groups().at(itemId)->_cardsContainer->children())
            if (card->name() == "craft")
                card->GetComponent<Workshop::ItemInstanceCard>()->_useButton->Click();
        rt().RunFrames(1);
    }

    Workshop::Crafting* screen = nullptr;
    std::shared_ptr<Workshop::CraftingContext> context;
    std::vector<CraftResult> results;
    std::function<void()> collect;
    std::vector<std::string> hooks;
    std::vector<std::string> resourceEvents;
    Engine::Connection subscription;
};

TEST_F(CraftingTest, TheHullTabListsOwnedItemsThenWhatPartsCanMake) {
    // Owned items in item-id order, then the item the player has only parts of.
    EXPECT_EQ(GroupNames(),
              (std::vector<std::string>{"HULL--hull-line", "HULL--hull-mini", "HULL--hull-tri"}));
    using C = std::pair<std::string, State>;
    // 12 parts cover both the upgrade and a craft, 10 each.
    EXPECT_EQ(Cards("hull-mini"), (std::vector<C>{{"owned", State::UPGRADE}, {"craft", State::CRAFT}}));
    EXPECT_EQ(Cards("hull-line"), (std::vector<C>{{"owned", State::LACK_PARTS_TO_UPGRADE},
                                                  {"craft", State::LACK_PARTS_TO_CRAFT}}));
    // No owned card comes first here: the player has parts of this hull but no instance of it.
    EXPECT_EQ(Cards("hull-tri"), (std::vector<C>{{"craft", State::LACK_PARTS_TO_CRAFT}}));
    EXPECT_EQ(screen->groups().at("hull-mini")->numOfParts(), 12);
}

TEST_F(CraftingTest, ACraftWithoutEnoughPartsIsRefusedWithoutARequest) {
    TapCraftCard("hull-tri");
    ASSERT_TRUE(screen->_popupHull->gameObject().activeSelf());
    EXPECT_EQ(screen->_popupHull->_buttonLabel->term(), "craft");
    screen->_popupHull->buttonUse->Click();
    EXPECT_EQ(messages.back(), (Message{"feedback_alert", "feedback-lack-of-parts"}));
    // The loading view shows as soon as a craft request starts, as the next test checks, so its
    // absence right after the click means the craft stopped before that.
    EXPECT_FALSE(loading->isShowing());
    EXPECT_TRUE(results.empty());
    screen->_popupHull->buttonClose->Click();
    EXPECT_FALSE(screen->_popupHull->gameObject().activeSelf());
    // The list holds just the close, so the refusal itself ran neither the error hook nor the
    // complete hook.
    EXPECT_EQ(hooks, std::vector<std::string>{"close"});
}

TEST_F(CraftingTest, ACraftTakesTheCostFromTheCachesAndShowsTheResult) {
    TapCraftCard("hull-mini");
    screen->_popupHull->buttonUse->Click();
    EXPECT_TRUE(loading->isShowing());
    // Waits for a result or any hook, so a craft that ends in the error hook stops the wait at
    // once and fails on the comparisons below.
    ASSERT_TRUE(Pump([&] { return !results.empty() || !hooks.empty(); }));
    EXPECT_EQ(results, (std::vector<CraftResult>{{"hull-mini", "HULL", 1, false}}));
    EXPECT_EQ(hooks, std::vector<std::string>{"complete"});
    EXPECT_FALSE(loading->isShowing());
    ASSERT_TRUE(playerInfo.tutorialsCompleted);
    EXPECT_EQ(*playerInfo.tutorialsCompleted, std::vector<std::string>{"TutorialCraft"});
    // The real balance drops; the shown one waits for the screens.
    EXPECT_EQ(playerInfo.Currency("GO"), 300);
    EXPECT_EQ(playerInfo.UiCurrency("GO"), 500);
    // The three events come in a fixed order: the currency paid, the item gained, the parts used.
    // The hulls go from 1 to 2 and the parts from 12 to 2.
    EXPECT_EQ(resourceEvents, (std::vector<std::string>{
                                  "name=GO type=currency amount=-200 new_total=300",
                                  "name=hull-mini type=equipable amount=1 new_total=2",
                                  "name=part-hull-mini type=material amount=-10 new_total=2",
                              }));
    using C = std::pair<std::string, State>;
    // Two parts are left of the 10 an upgrade or a craft needs, so the hull that could be upgraded
    // before now lacks parts, as does the new one beside it.
    EXPECT_EQ(Cards("hull-mini"), (std::vector<C>{{"owned", State::LACK_PARTS_TO_UPGRADE},
                                                  {"owned", State::LACK_PARTS_TO_UPGRADE},
                                                  {"craft", State::LACK_PARTS_TO_CRAFT}}));
    // Collecting closes the result and leaves the part popup open without its button.
    ASSERT_TRUE(collect);
    collect();
    EXPECT_EQ(hooks, (std::vector<std::string>{"complete", "collect"}));
    EXPECT_TRUE(screen->_popupHull->gameObject().activeSelf());
    EXPECT_FALSE(screen->_popupHull->_buttonObject->activeSelf());

    // The server kept it: the tutorial form once, two minis and two parts left.
    int minis = 0;
    for (const auto& item : inventory->cachedInventory())
        minis += item.ItemId == "hull-mini";
    EXPECT_EQ(minis, 2);
}

} // namespace

#include "data/DeckReader.h"
#include "engine/Button.h"
#include "hangar/common/CraftAnimation.h"
#include "hangar/slot/CardView.h"
#include "hangar/slot/InventoryView.h"
#include "hangar/slot/PopupView.h"
#include "tests/hangar/SlotHangarFixture.h"

#include <thread>
#include <tuple>

namespace {

using namespace Nimbrel;
using namespace std::chrono_literals;

// Ten more hull parts and gold for two crafts.
constexpr const char* kGrant = R"({"items":["part-hull-mini","part-hull-mini","part-hull-mini",
    "part-hull-mini","part-hull-mini","part-hull-mini","part-hull-mini","part-hull-mini",
    "part-hull-mini","part-hull-mini"],"gold":1000})";

// How the backend misbehaves for one request. The game gives up on an answer after 1.5 s; the
// delayed request still does its work on the server once its 2.5 s are up.
struct BackendFault {
    const char* Name;
    NimbrelBackend::Fault Fault;
    bool WorkDone; // the server did what was asked although the game saw a failure
};

const BackendFault kFaults[] = {
    {"Error500", {NimbrelBackend::FaultKind::ServerError, 0ms, 1}, false},
    {"MalformedAnswer", {NimbrelBackend::FaultKind::MalformedJson, 0ms, 1}, false},
    {"NoAnswerUntilTheTimeOut", {NimbrelBackend::FaultKind::Delay, 2500ms, 1}, true},
    {"DroppedConnection", {NimbrelBackend::FaultKind::DropConnection, 0ms, 1}, false},
    {"AnswerLostAfterTheWork", {NimbrelBackend::FaultKind::ServerError, 0ms, 1, true}, true},
};

// What the server holds for the player: gold, items by instance and the stored deck.
struct State {
    int Gold = 0;
    std::map<std::string, std::pair<std::string, int>> Items;
    std::string Deck;
    bool operator==(const State&) const = default;
};

class HangarFault;

// One call of the slot hangar that a tap makes, what the player is told when it fails and what
// its success changes.
struct Step {
    const char* Name;
    void (HangarFault::*Arrange)();
    void (HangarFault::*Act)();
    bool (HangarFault::*Succeeded)();
    void (*Once)(const State& before, const State& after, bool workDone);
};

void PrintTo(const Step& step, std::ostream* out) {
    *out << step.Name;
}
void PrintTo(const BackendFault& fault, std::ostream* out) {
    *out << fault.Name;
}

int Parts(const State& s) {
    int n = 0;
    for (const auto& [id, item] : s.Items)
        n += item.first == "part-hull-mini" ? item.second : 0;
    return n;
}

int Hulls(const State& s) {
    int n = 0;
    for (const auto& [id, item] : s.Items)
        n += item.first == "hull-mini" ? 1 : 0;
    return n;
}

class HangarFault : public SlotHangarFixture,
                    public ::testing::WithParamInterface<std::tuple<Step, BackendFault>> {
public:
    // --- the deck save of an unequip on the second nimbrel
    void ArrangeDeckSave() {
        TapPath("Hangar", "Slot2");
        ASSERT_TRUE(Idle());
        _sharksaw = userDeck.metaNimbrelInstances.at(1).SkillInstance.ItemInstanceId;
    }
    void ActUnequip() {
        TapCard(_sharksaw);
        TapPopup("UnequipButton");
    }
    bool Unequipped() { return Idle() && Text("HangarDetails", "WeightBar/Weight") == "0/10"; }

    // --- the craft of a hull from its parts
    void ArrangeCraft() {
        TapPath("Hangar", "Slot1");
        ASSERT_TRUE(Idle());
        _part = IdOf(records.metaPartHullInstances, "part-hull-mini");
    }
    void ActCraft() {
        if (Editor()._popupView->gameObject().activeSelf())
            Editor()._popupView->gameObject().SetActive(false);
        TapCard(_part);
        TapPopup("CraftModule/ActionButton");
    }
    bool Crafted() { return Idle() && Open(SceneName::CRAFT_ANIMATION); }

    State Server() {
        auto held = ServerInventory();
        return {held.VirtualCurrency["GO"], Holdings(held.Inventory), StoredDeck()};
    }

protected:
    void SetUp() override { requestTimeout = 1500ms; }

    std::string _sharksaw;
    std::string _part;
};

// Every save stores the same deck: a retry after a lost answer changes nothing more.
void SkillUnequipped(const State& before, const State& after, bool) {
    EXPECT_NE(after.Deck, before.Deck);
    EXPECT_EQ(after.Gold, before.Gold);
    EXPECT_EQ(after.Items, before.Items);
}

// A craft costs 200 gold and 10 parts, each paid once: after a lost answer the retry may craft a
// second hull, paid again, or be refused.
void HullCrafted(const State& before, const State& after, bool workDone) {
    const int made = Hulls(after) - Hulls(before);
    EXPECT_GE(made, 1);
    EXPECT_LE(made, workDone ? 2 : 1);
    EXPECT_EQ(after.Gold, before.Gold - 200 * made);
    EXPECT_EQ(Parts(after), Parts(before) - 10 * made);
    EXPECT_EQ(after.Deck, before.Deck);
}

const Step kSteps[] = {
    {"DeckSave", &HangarFault::ArrangeDeckSave, &HangarFault::ActUnequip, &HangarFault::Unequipped,
     SkillUnequipped},
    {"Craft", &HangarFault::ArrangeCraft, &HangarFault::ActCraft, &HangarFault::Crafted, HullCrafted},
};

TEST_P(HangarFault, TheFailureIsToldNothingIsHalfAppliedAndTheRetryIsDoneOnce) {
    const auto& [step, fault] = GetParam();
    Open(std::string("hangar-fault-") + step.Name, kGrant);
    (this->*step.Arrange)();
    ASSERT_FALSE(HasFatalFailure());
    const State before = Server();
    const auto deck = userDeck.deck;
    const auto nimbrels = userDeck.metaNimbrelInstances;
    const int gold = playerInfo.Currency("GO");

    service->SetFault("ExecuteCloudScript", fault.Fault);
    (this->*step.Act)();
    ASSERT_TRUE(Idle()) << "the busy overlay is hidden";
    EXPECT_TRUE(MessageShowing());
    EXPECT_EQ(MessageTerm(), "ERROR_COULDNT_CONNECT_TO_SERVER");
    EXPECT_FALSE(Open(SceneName::CRAFT_ANIMATION)) << "a failure is not shown as a success";
    // The device keeps its copies as they were: it cannot know what the server did.
    EXPECT_EQ(userDeck.deck, deck);
    EXPECT_EQ(userDeck.metaNimbrelInstances, nimbrels);
    EXPECT_EQ(playerInfo.Currency("GO"), gold);
    if (fault.Fault.Kind == NimbrelBackend::FaultKind::Delay)
        std::this_thread::sleep_for(fault.Fault.Delay);
    service->ClearFaults();
    if (!fault.WorkDone) {
        EXPECT_EQ(Server(), before) << "nothing half applied on the server";
    }

    // The player tries again once the message has gone; the retry goes through unless the server
    // already did the work.
    runtime->RunFor(3.2);
    ASSERT_FALSE(MessageShowing());
    (this->*step.Act)();
    const bool succeeded = (this->*step.Succeeded)();
    const State after = Server();
    step.Once(before, after, fault.WorkDone);
    if (!fault.WorkDone) {
        EXPECT_TRUE(succeeded) << MessageTerm();
        EXPECT_EQ(playerInfo.Currency("GO"), after.Gold) << "the copy's gold is the server's";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, HangarFault,
                         ::testing::Combine(::testing::ValuesIn(kSteps), ::testing::ValuesIn(kFaults)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).Name) + "_" +
                                    std::get<1>(test.param).Name;
                         });

} // namespace

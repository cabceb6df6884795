#include "data/DeckReader.h"
#include "engine/Button.h"
#include "hangar/common/CraftAnimation.h"
#include "hangar/slot/CardView.h"
#include "hangar/slot/InventoryView.h"
#include "hangar/slot/PopupView.h"
#include "tests/hangar/SlotHangarFixture.h"
#include "tests/support/StepAndFaultName.h"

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

// What the server holds for the player, or the game's copy of it: gold, items by instance, the
// level of every hull, skill and mod, and the stored deck.
struct State {
    int Gold = 0;
    std::map<std::string, std::pair<std::string, int>> Items;
    std::map<std::string, int> Levels;
    std::string Deck;
    bool operator==(const State&) const = default;
};

std::ostream& operator<<(std::ostream& out, const State& s) {
    out << s.Gold << " gold, " << s.Items.size() << " items, levels";
    for (const auto& [id, level] : s.Levels)
        out << ' ' << level;
    return out << ", deck " << s.Deck;
}

class HangarFault;

// One call of the slot hangar that a tap makes, what the player is told when it fails and what
// its success changes.
struct Step {
    const char* Name;
    void (HangarFault::*Arrange)();
    void (HangarFault::*Act)();
    bool (HangarFault::*Succeeded)();
    void (*Once)(const State& before, const State& after, bool workDone);
    bool RetryAfterTheWork; // a retry after the server did the work also goes through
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

    // --- the upgrade of the first nimbrel's hull
    void ArrangeUpgrade() {
        TapPath("Hangar", "Slot1");
        ASSERT_TRUE(Idle());
        _hull = userDeck.metaNimbrelInstances.at(0).HullInstance.ItemInstanceId;
    }
    void ActUpgrade() {
        if (Editor()._popupView->gameObject().activeSelf())
            Editor()._popupView->gameObject().SetActive(false);
        TapCard(_hull);
        TapPopup("CraftModule/ActionButton");
    }

    State Server() {
        auto held = ServerInventory();
        State s{held.VirtualCurrency["GO"], Holdings(held.Inventory), {}, StoredDeck()};
        for (const auto& item : held.Inventory)
            if (item.ItemClass == "hull" || item.ItemClass == "skill" || item.ItemClass == "mod")
                s.Levels[item.ItemInstanceId] = item.CustomData && item.CustomData->contains("level")
                                                    ? std::stoi(item.CustomData->at("level"))
                                                    : 1;
        return s;
    }
    // What the game holds of it: the real balance, the inventory cache, the records and the deck.
    State Copies() const {
        State s{playerInfo.Currency("GO"), Holdings(userInventory.itemInstances), {}, userDeck.deck.ToJson()};
        for (const auto& [id, hull] : records.metaHullInstances)
            s.Levels[id] = hull.Level;
        for (const auto& [id, skill] : records.metaSkillInstances)
            s.Levels[id] = skill.Level;
        for (const auto& [id, mod] : records.metaModInstances)
            s.Levels[id] = mod.Level;
        return s;
    }
    // Ticks until the game's copies are what the server holds.
    bool CopiesAre(const State& server) {
        return Pump([&] { return Copies() == server; }, std::chrono::seconds(5));
    }

protected:
    void SetUp() override { requestTimeout = 1500ms; }

    std::string _sharksaw;
    std::string _part;
    std::string _hull;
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

// An upgrade to level 2 costs 200 gold and 10 parts; level 3 needs a material the player lacks, so
// a retry after a lost answer is refused and pays nothing more.
void HullUpgraded(const State& before, const State& after, bool) {
    EXPECT_EQ(after.Gold, before.Gold - 200);
    EXPECT_EQ(Parts(after), Parts(before) - 10);
    EXPECT_EQ(after.Deck, before.Deck);
    EXPECT_EQ(Hulls(after), Hulls(before));
    int raised = 0;
    for (const auto& [id, level] : after.Levels)
        raised += level - before.Levels.at(id);
    EXPECT_EQ(raised, 1) << "one level more, on one item";
}

const Step kSteps[] = {
    {"DeckSave", &HangarFault::ArrangeDeckSave, &HangarFault::ActUnequip, &HangarFault::Unequipped,
     SkillUnequipped, true},
    // A new player's first craft is the craft tutorial's form.
    {"Craft", &HangarFault::ArrangeCraft, &HangarFault::ActCraft, &HangarFault::Crafted, HullCrafted, true},
    {"Upgrade", &HangarFault::ArrangeUpgrade, &HangarFault::ActUpgrade, &HangarFault::Crafted, HullUpgraded,
     false},
};

TEST_P(HangarFault, TheFailureIsToldNothingIsHalfAppliedAndTheRetryIsDoneOnce) {
    const auto& [step, fault] = GetParam();
    Open(std::string("hangar-fault-") + step.Name, kGrant);
    (this->*step.Arrange)();
    ASSERT_FALSE(HasFatalFailure());
    const State before = Server();
    ASSERT_EQ(Copies(), before);
    const auto nimbrels = userDeck.metaNimbrelInstances;

    service->SetFault("ExecuteCloudScript", fault.Fault);
    (this->*step.Act)();
    ASSERT_TRUE(Idle()) << "the busy overlay is hidden";
    EXPECT_TRUE(MessageShowing());
    EXPECT_EQ(MessageTerm(), "ERROR_COULDNT_CONNECT_TO_SERVER");
    EXPECT_FALSE(Open(SceneName::CRAFT_ANIMATION)) << "a failure is not shown as a success";
    if (!fault.WorkDone) {
        EXPECT_EQ(userDeck.metaNimbrelInstances, nimbrels);
        EXPECT_EQ(Copies(), before) << "the copies are kept as they were";
    }
    if (fault.Fault.Kind == NimbrelBackend::FaultKind::Delay)
        std::this_thread::sleep_for(fault.Fault.Delay);
    service->ClearFaults();
    if (!fault.WorkDone) {
        EXPECT_EQ(Server(), before) << "nothing half applied on the server";
    }

    // The player tries again once the message has gone; the retry goes through unless the server
    // already did work that cannot be done twice.
    runtime->RunFor(3.2);
    ASSERT_FALSE(MessageShowing());
    (this->*step.Act)();
    const bool succeeded = (this->*step.Succeeded)();
    const State after = Server();
    step.Once(before, after, fault.WorkDone);
    if (!fault.WorkDone || step.RetryAfterTheWork) {
        EXPECT_TRUE(succeeded) << MessageTerm();
        EXPECT_FALSE(MessageShowing()) << MessageTerm();
    } else {
        EXPECT_FALSE(Open(SceneName::CRAFT_ANIMATION)) << "a refusal is not shown as a success";
    }
    EXPECT_TRUE(CopiesAre(after)) << "the game's copies are the server's: " << Copies() << " / " << after;
}

INSTANTIATE_TEST_SUITE_P(EveryStep, HangarFault,
                         ::testing::Combine(::testing::ValuesIn(kSteps), ::testing::ValuesIn(kFaults)),
                         StepAndFaultName{});

} // namespace

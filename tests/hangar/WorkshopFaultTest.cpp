#include "content/templates/hangar/DeckBuildingScene.h"
#include "content/templates/hangar/WorkshopTemplates.h"
#include "data/DeckReader.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/LocalizedText.h"
#include "hangar/workshop/Crafting.h"
#include "hangar/workshop/DeployZone.h"
#include "hangar/workshop/HangarDeckBuilding.h"
#include "hangar/workshop/ItemInstanceCard.h"
#include "hangar/workshop/ItemInstanceGroup.h"
#include "hangar/workshop/NimbDeployCard.h"
#include "hangar/workshop/NimbFactory.h"
#include "hangar/workshop/PopupBalloon.h"
#include "hangar/workshop/PopupHull.h"
#include "shell/ui/FeedbackView.h"
#include "shell/ui/LoadingViewHandler.h"
#include "tests/hangar/SignedInWorkshopFixture.h"
#include "tests/support/StepAndFaultName.h"

#include <nlohmann/json.hpp>

#include <map>
#include <thread>
#include <tuple>

namespace {

using namespace Nimbrel;
using namespace std::chrono_literals;
using Hangar::LIST_TYPE;

constexpr int kSceneIndex = 40;

// How the backend misbehaves for one request, as the service's test hook takes it. The game gives
// up on an answer after 1.5 s; the delayed request still does its work once its 2.5 s are up.
struct BackendFault {
    const char* Name;
    const char* Json;
    std::chrono::milliseconds Delay; // how long the delayed work takes to land
    bool WorkDone;                   // the server did what was asked although the game saw a failure
    bool CopiesSeeTheWork;           // done before the game, failing, took the server's holdings
};

const BackendFault kFaults[] = {
    {"Error500", R"({"Fault":"error500","Times":1})", 0ms, false, false},
    {"MalformedAnswer", R"({"Fault":"malformed","Times":1})", 0ms, false, false},
    {"NoAnswerUntilTheTimeOut", R"({"Fault":"delay","DelayMs":2500,"Times":1})", 2500ms, true, false},
    {"DroppedConnection", R"({"Fault":"drop","Times":1})", 0ms, false, false},
    {"AnswerLostAfterTheWork", R"({"Fault":"error500","Times":1,"AfterCommit":true})", 0ms, true, true},
};

// Whether the player's retry goes through: a save always does; a craft once its parts are spent
// does not (two parts are left of twelve), whether the game's copies show it or the server says
// so; the tutorial's craft gets its kept answer when the game could not know it was done.
bool Always(const BackendFault&) {
    return true;
}
bool UnlessDone(const BackendFault& fault) {
    return !fault.WorkDone;
}
bool UnlessShownDone(const BackendFault& fault) {
    return !fault.CopiesSeeTheWork;
}

using Holdings = std::map<std::string, std::pair<std::string, int>>;

// What the server holds for the player, or the game's copy of it: gold, items by instance and the
// stored deck; the server's completed tutorials beside them.
struct State {
    int Gold = 0;
    Holdings Items;
    std::string Deck;
    std::vector<std::string> Tutorials;
    bool operator==(const State&) const = default;
};

std::ostream& operator<<(std::ostream& out, const State& s) {
    out << s.Gold << " gold, " << s.Items.size() << " items, tutorials";
    for (const auto& id : s.Tutorials)
        out << ' ' << id;
    return out << ", deck " << s.Deck;
}

int Count(const State& s, const std::string& itemId) {
    int n = 0;
    for (const auto& [id, item] : s.Items)
        n += item.first == itemId ? 1 : 0;
    return n;
}

int Uses(const State& s, const std::string& itemId) {
    int n = 0;
    for (const auto& [id, item] : s.Items)
        n += item.first == itemId ? item.second : 0;
    return n;
}

class WorkshopFault;

// One call of the workshop hangar that a tap makes, what its success changes, and whether a retry
// after the server already did the work goes through too.
struct Step {
    const char* Name;
    void (WorkshopFault::*Arrange)();
    void (WorkshopFault::*Act)();
    bool (WorkshopFault::*Succeeded)() const;
    void (*Once)(const State& before, const State& after);
    bool (*RetryGoesThrough)(const BackendFault& fault);
};

void PrintTo(const Step& step, std::ostream* out) {
    *out << step.Name;
}
void PrintTo(const BackendFault& fault, std::ostream* out) {
    *out << fault.Name;
}

class WorkshopFault : public SignedInWorkshopFixture,
                      public ::testing::WithParamInterface<std::tuple<Step, BackendFault>> {
public:
    WorkshopFault() { requestTimeout = 1500ms; }

    // --- the deck-building popup's deploy of a new nimbrel, saved with the whole deck
    void ArrangeDeploy() {
        rt().RegisterScene({kSceneIndex, "HangarDeckBuilding", Content::BuildDeckBuildingScene});
        rt().LoadSceneAdditive(kSceneIndex);
        rt().RunFrames(2);
        deckBuilding = rt().FindFirstObjectOfType<Workshop::HangarDeckBuilding>();
        ASSERT_NE(deckBuilding, nullptr);
        deckContext = std::make_shared<Workshop::HangarDeckBuildingContext>();
        deckContext->OnNimbrelDeploy = [this] { ++deployed; };
        deckBuilding->OnSceneContextLoad(deckContext);
        rt().RunFrames(1);
        // The line leaves the deck, which saves nothing yet; it comes back as a new nimbrel.
        const std::string line = InstanceOf("hull-line");
        for (auto* child : deckBuilding->_deployZone->_cardsContainer->children())
            if (auto* card = child->GetComponent<Workshop::NimbDeployCard>();
                card && !child->destroyed() && card->shapeInstanceId() == line) {
                child->GetComponent<Engine::Button>()->Click();
                Confirm();
                rt().RunFrames(1);
            }
        ASSERT_EQ(userDeck.deck.nimbs.size(), 1u);
        deckBuilding->_buttonNewNimbrel->GetComponent<Engine::Button>()->Click();
        rt().RunFor(0.5);
        Pick(LIST_TYPE::HULL, line);
        Pick(LIST_TYPE::SKILL, InstanceOf("skill-sharksaw"));
        ASSERT_TRUE(deckBuilding->_buttonDone->gameObject().activeInHierarchy());
    }
    void ArrangeTutorialDeploy() {
        ArrangeDeploy();
        deckContext->isTutorial = true;
    }
    void ActDone() { deckBuilding->_buttonDone->Click(); }
    bool Deployed() const { return deployed > 0 && !loading->isShowing(); }

    // --- the crafting popup's craft of a hull from its parts
    void ArrangeCraft() {
        crafting = &MakeCraftingPopup();
        crafting->_openCraftResult = [this](const std::string&, const std::string&, int, bool,
                                            std::function<void()>) { ++crafted; };
        crafting->gameObject().SetActive(true);
        crafting->OnSceneContextLoad(std::make_shared<Workshop::CraftingContext>());
        rt().RunFrames(1);
    }
    // A player past the craft tutorial crafts with the plain form.
    void ArrangePlainCraft() {
        ArrangeCraft();
        playerInfo.tutorialsCompleted = std::vector<std::string>{"TutorialCraft"};
    }
    void ActCraft() {
        for (auto* card : crafting->groups().at("hull-mini")->_cardsContainer->children())
            if (card->name() == "craft" && !card->destroyed())
                card->GetComponent<Workshop::ItemInstanceCard>()->_useButton->Click();
        rt().RunFrames(1);
        ASSERT_TRUE(crafting->_popupHull->gameObject().activeSelf());
        crafting->_popupHull->buttonUse->Click();
    }
    bool Crafted() const { return crafted > 0 && !loading->isShowing(); }

    State Server() {
        std::optional<Platform::Backend::GetUserInventoryResult> held;
        client->GetUserInventory(
            {}, [&](const Platform::Backend::GetUserInventoryResult& r) { held = r; },
            [&](const Platform::Backend::ServiceError& e) { ADD_FAILURE() << e.GenerateErrorReport(); });
        EXPECT_TRUE(Pump([&] { return held.has_value(); }));
        State s;
        if (!held)
            return s;
        s.Gold = held->VirtualCurrency["GO"];
        for (const auto& item : held->Inventory)
            s.Items[item.ItemInstanceId] = {item.ItemId, item.RemainingUses.value_or(-1)};
        s.Deck = StoredDeck();
        const auto tutorials = nlohmann::json::parse(StoredReadOnly("TutorialsCompleted"), nullptr, false);
        if (tutorials.is_array())
            for (const auto& id : tutorials)
                s.Tutorials.push_back(id.get<std::string>());
        return s;
    }
    // What the game holds of it: the real balance, the inventory cache and the deck.
    State Copies() const {
        State s{playerInfo.Currency("GO"), {}, userDeck.deck.ToJson(), {}};
        for (const auto& item : userInventory.itemInstances)
            s.Items[item.ItemInstanceId] = {item.ItemId, item.RemainingUses.value_or(-1)};
        return s;
    }
    static State WithoutTutorials(State s) {
        s.Tutorials.clear();
        return s;
    }
    bool CopiesAre(const State& server) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (Copies() != WithoutTutorials(server) && std::chrono::steady_clock::now() < deadline) {
            rt().RunFrames(1);
            std::this_thread::sleep_for(2ms);
        }
        return Copies() == WithoutTutorials(server);
    }
    bool Idle() {
        const bool idle = Pump([&] { return !loading->isShowing(); });
        rt().RunFrames(2);
        return idle;
    }
    void SetFault(const std::string& json) {
        ASSERT_TRUE(service->SetFault(R"({"Operation":"ExecuteCloudScript",)" + json.substr(1)));
    }
    std::string MessageShown() const {
        return feedback->isShowing() ? feedback->_messageLocalize->term() : "";
    }

protected:
    void Pick(LIST_TYPE type, const std::string& instanceId) {
        SignedInWorkshopFixture::Pick(*deckBuilding, type, instanceId);
    }

    Workshop::HangarDeckBuilding* deckBuilding = nullptr;
    std::shared_ptr<Workshop::HangarDeckBuildingContext> deckContext;
    Workshop::Crafting* crafting = nullptr;
    int deployed = 0;
    int crafted = 0;
};

// The saved deck holds the new nimbrel; a retry stores the same deck again and grants nothing.
void NimbrelDeployed(const State& before, const State& after) {
    auto deck = NimbrelServer::DeckReader::ParseNewDeck(after.Deck);
    ASSERT_TRUE(deck.ok());
    EXPECT_EQ(deck->nimbs.size(), 2u);
    EXPECT_NE(after.Deck, before.Deck);
    EXPECT_EQ(after.Gold, before.Gold);
    EXPECT_EQ(after.Items, before.Items);
    EXPECT_EQ(after.Tutorials, before.Tutorials);
}

void TutorialNimbrelDeployed(const State& before, const State& after) {
    NimbrelDeployed(before, State{after.Gold, after.Items, after.Deck, before.Tutorials});
    EXPECT_EQ(after.Tutorials, std::vector<std::string>{"TutorialEquip"});
}

// One hull for 200 gold and 10 parts, paid once: 2 parts are left, too few for a second.
void HullCrafted(const State& before, const State& after) {
    EXPECT_EQ(Count(after, "hull-mini"), Count(before, "hull-mini") + 1);
    EXPECT_EQ(after.Gold, before.Gold - 200);
    EXPECT_EQ(Uses(after, "part-hull-mini"), Uses(before, "part-hull-mini") - 10);
    EXPECT_EQ(after.Deck, before.Deck);
}

void TutorialHullCrafted(const State& before, const State& after) {
    HullCrafted(before, after);
    EXPECT_EQ(after.Tutorials, std::vector<std::string>{"TutorialCraft"});
}

const Step kSteps[] = {
    {"DeckSave", &WorkshopFault::ArrangeDeploy, &WorkshopFault::ActDone, &WorkshopFault::Deployed,
     NimbrelDeployed, Always},
    {"TutorialDeckSave", &WorkshopFault::ArrangeTutorialDeploy, &WorkshopFault::ActDone,
     &WorkshopFault::Deployed, TutorialNimbrelDeployed, Always},
    {"TutorialCraft", &WorkshopFault::ArrangeCraft, &WorkshopFault::ActCraft, &WorkshopFault::Crafted,
     TutorialHullCrafted, UnlessShownDone},
    {"Craft", &WorkshopFault::ArrangePlainCraft, &WorkshopFault::ActCraft, &WorkshopFault::Crafted,
     HullCrafted, UnlessDone},
};

TEST_P(WorkshopFault, TheFailureIsToldNothingIsHalfAppliedAndTheRetryIsDoneOnce) {
    const auto& [step, fault] = GetParam();
    (this->*step.Arrange)();
    ASSERT_FALSE(HasFatalFailure());
    const State before = Server();
    // A nimbrel taken out of the deck stays stored until the deploy saves the whole deck.
    const State copies = Copies();
    ASSERT_EQ(copies.Gold, before.Gold);
    ASSERT_EQ(copies.Items, before.Items);

    SetFault(fault.Json);
    (this->*step.Act)();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Idle()) << "the busy overlay is hidden";
    EXPECT_EQ(MessageShown(), "ERROR_COULDNT_CONNECT_TO_SERVER");
    EXPECT_FALSE((this->*step.Succeeded)()) << "a failure is not shown as a success";
    if (!fault.WorkDone) {
        EXPECT_EQ(Copies(), copies) << "the copies are kept as they were";
    }
    std::this_thread::sleep_for(fault.Delay);
    ASSERT_TRUE(service->SetFault(R"({"Operation":"ExecuteCloudScript","Fault":"none"})"));
    if (!fault.WorkDone) {
        EXPECT_EQ(Server(), before) << "nothing half applied on the server";
    }

    // The player tries again once the message has gone.
    rt().RunFor(3.2);
    ASSERT_EQ(MessageShown(), "");
    (this->*step.Act)();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Idle());
    const bool succeeded = (this->*step.Succeeded)();
    const State after = Server();
    step.Once(before, after);
    if (step.RetryGoesThrough(fault)) {
        EXPECT_TRUE(succeeded) << MessageShown();
        EXPECT_EQ(MessageShown(), "");
    } else {
        EXPECT_FALSE(succeeded) << "a refusal is not shown as a success";
        EXPECT_EQ(MessageShown(), "feedback-lack-of-parts");
    }
    EXPECT_TRUE(CopiesAre(after)) << "the game's copies are the server's: " << Copies() << " / " << after;
}

INSTANTIATE_TEST_SUITE_P(EveryStep, WorkshopFault,
                         ::testing::Combine(::testing::ValuesIn(kSteps), ::testing::ValuesIn(kFaults)),
                         StepAndFaultName{});

} // namespace

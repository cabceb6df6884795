/*
 * Runs the profile and ranking operations against a local service and compares the game's records
 * with what the service stored. The operations answer through callbacks, so the tests pump frames
 * until one fires; a fresh login then reads the server's side. The rule behind most checks is that
 * local data changes only after the server accepts: a refused or failed call must leave decks,
 * hulls and tutorials as they were.
 */
#include "tests/support/BackendOpsFixture.h"

#include "engine/Time.h"

using namespace Nimbrel;
using namespace Nimbrel::PlayFab;
using namespace Nimbrel::DataModels;
using namespace std::chrono_literals;
using Code = NimbrelPlayFabErrorCode;

class Profile : public BackendOps {
protected:
    // Turns the callback pair into a return value: empty means success, so EXPECT_FALSE on the
    // result expects the save to go through. A call without an answer also returns empty, but is
    // recorded as a failure by the check on Pump.
    std::optional<Code> Apply(const MetaNimbrelInstance& nimbrel) {
        bool answered = false;
        std::optional<Code> failure;
        profile->ApplyNimbModfication(
            nimbrel, [&] { answered = true; },
            [&](Code code) {
                failure = code;
                answered = true;
            });
        EXPECT_TRUE(Pump([&] { return answered; }));
        return failure;
    }
    // Logs in again to read the deck as the server holds it, so a change made only to the local
    // copy shows as a mismatch.
    std::string StoredDeck() { return Relogin().InfoResultPayload->UserReadOnlyData->at("Deck").Value; }
};

TEST_F(Profile, ADeckSaveMirrorsTheChangeAndAFailedSaveChangesNothing) {
    StartService();
    LoginAndLoad("deck-save");
    ASSERT_EQ(userDeck.deck.nimbs.size(), 2u);
    // A copy, not a reference: clearing the slot removes this entry from the list, and its ids are
    // needed afterwards.
    const MetaNimbrelInstance slot1 = userDeck.metaNimbrelInstances.at(1);

    // Clearing slot 1: an empty nimbrel carrying only the slot.
    MetaNimbrelInstance cleared;
    cleared.HullInstance.EquippedSlot = 1;
    EXPECT_FALSE(Apply(cleared));
    ASSERT_EQ(userDeck.deck.nimbs.size(), 1u);
    ASSERT_EQ(userDeck.metaNimbrelInstances.size(), 1u);
    // The hull and the skill stay in the player's records; only their slot goes to -1, which marks
    // them as not equipped.
    EXPECT_EQ(records.metaHullInstances.at(slot1.HullInstance.ItemInstanceId).EquippedSlot, -1);
    EXPECT_EQ(records.metaSkillInstances.at(slot1.SkillInstance.ItemInstanceId).EquippedSlot, -1);
    EXPECT_EQ(StoredDeck(), userDeck.deck.ToJson());

    // Equipping it again on slot 2, a slot without an entry: appended to both lists.
    MetaNimbrelInstance again = slot1;
    again.HullInstance.EquippedSlot = 2;
    again.SkillInstance.EquippedSlot = 2;
    EXPECT_FALSE(Apply(again));
    ASSERT_EQ(userDeck.metaNimbrelInstances.size(), 2u);
    // The list went from two entries to one, so the new one lands at the back and not at the index
    // it had before.
    EXPECT_EQ(userDeck.metaNimbrelInstances.back(), again);
    EXPECT_EQ(userDeck.deck.nimbs.back().equipedSlot, 2);
    EXPECT_EQ(records.metaHullInstances.at(again.HullInstance.ItemInstanceId).EquippedSlot, 2);
    EXPECT_EQ(StoredDeck(), userDeck.deck.ToJson());

    // A deck the server refuses (a hull the player does not own), then an unreachable server.
    const auto deckBefore = userDeck.deck;
    // Snapshots by value of each structure a successful save would touch, for comparison after
    // both failures.
    const auto resolvedBefore = userDeck.metaNimbrelInstances;
    const auto hullsBefore = records.metaHullInstances;
    MetaNimbrelInstance foreign = again;
    // Only the hull's id and slot differ from the nimbrel just accepted, so the refusal comes from
    // those.
    foreign.HullInstance.ItemInstanceId = "not-mine";
    foreign.HullInstance.EquippedSlot = 0;
    EXPECT_EQ(Apply(foreign), Code::GenericError);
    service->SetFault("ExecuteCloudScript", {NimbrelBackend::FaultKind::ServerError});
    EXPECT_EQ(Apply(cleared), Code::GenericError);
    service->ClearFaults();
    EXPECT_EQ(userDeck.deck, deckBefore);
    EXPECT_EQ(userDeck.metaNimbrelInstances, resolvedBefore);
    EXPECT_EQ(records.metaHullInstances, hullsBefore);
    EXPECT_EQ(StoredDeck(), deckBefore.ToJson());
}

// Saves the same deck twice with the last argument set. Both calls must succeed, yet the server's
// list must name the tutorial a single time.
TEST_F(Profile, TheEquipTutorialFormIsTakenOnce) {
    StartService();
    LoginAndLoad("deck-tutorial");
    std::vector<std::optional<Code>> outcomes;
    for (int i = 0; i < 2; ++i) {
        bool answered = false;
        std::optional<Code> failure;
        profile->SaveDeck(
            userDeck.deck.ToJson(), [&] { answered = true; },
            [&](Code code) {
                failure = code;
                answered = true;
            },
            true);
        ASSERT_TRUE(Pump([&] { return answered; }));
        outcomes.push_back(failure);
    }
    // Again it is a plain save of the same deck, so a retry whose answer was lost goes through.
    EXPECT_EQ(outcomes, (std::vector<std::optional<Code>>{std::nullopt, std::nullopt}));
    EXPECT_EQ(Relogin().InfoResultPayload->UserReadOnlyData->at("TutorialsCompleted").Value,
              R"(["TutorialEquip"])");
}

TEST_F(Profile, CompletedTutorialsBecomeTheServersListAndErrorsReachTheCaller) {
    StartService();
    LoginAndLoad("tutorials");
    bool saved = false;
    profile->AddCompletedTutorials(
        {"basic_shot", "shoot_shapes"}, [&](const Platform::JsonValue&) { saved = true; },
        [&](Code code) { ADD_FAILURE() << static_cast<int>(code); });
    ASSERT_TRUE(Pump([&] { return saved; }));
    // The local list was filled by the call itself, without a new login.
    EXPECT_EQ(*playerInfo.tutorialsCompleted, (std::vector<std::string>{"basic_shot", "shoot_shapes"}));

    struct Case {
        const char* name;
        bool serverError;
    } cases[] = {{"an unknown tutorial", false}, {"an unreachable server", true}};
    // Both kinds of failure must give the same code and leave the two tutorials saved above
    // untouched. Clearing the fault at the end keeps it out of whatever follows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.serverError)
            service->SetFault("ExecuteCloudScript", {NimbrelBackend::FaultKind::ServerError});
        std::optional<Code> failure;
        profile->AddCompletedTutorial(
            c.serverError ? "cycle_A" : "no-such-tutorial",
            [&](const Platform::JsonValue&) { ADD_FAILURE(); }, [&](Code code) { failure = code; });
        ASSERT_TRUE(Pump([&] { return failure.has_value(); }));
        EXPECT_EQ(*failure, Code::GenericError);
        EXPECT_EQ(*playerInfo.tutorialsCompleted, (std::vector<std::string>{"basic_shot", "shoot_shapes"}));
        service->ClearFaults();
    }
}

// The name is compared after a new login, so it is the stored form that must be lower case:
// "Captain MIXED 42" comes back as "captain mixed 42".
TEST_F(Profile, ANameIsSentInLowerCase) {
    StartService();
    LoginAndLoad("name-case");
    bool done = false;
    profile->UpdateName(
        "Captain MIXED 42", [&] { done = true; }, [&](int code) { ADD_FAILURE() << code; });
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_EQ(Relogin().InfoResultPayload->PlayerProfile->DisplayName, "captain mixed 42");
}

TEST_F(Profile, TheRankingAnswersFromItsCacheForTenSeconds) {
    StartService();
    LoginAndLoad("ranking");
    const auto t0 = std::chrono::system_clock::now();
    struct Step {
        std::chrono::seconds at;
        // Age counts from the last fetch and 10 s still is within it. The fetch at 0 s serves 5 s
        // and 10 s; at 11 s a new one is made, and 16 s is only 5 s after that.
        bool fromCache;
    } steps[] = {{0s, false}, {5s, true}, {10s, true}, {11s, false}, {16s, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.at.count());
        // Moves the wall clock instead of waiting, so the steps take no real seconds.
        Engine::WallClock::Override(t0 + step.at);
        std::optional<RankingData> answer;
        ranking->GetRankingData([&](const RankingData& d) { answer = d; },
                                [&] { ADD_FAILURE() << "ranking failed"; });
        // A cached answer arrives inside the call, a fetched one needs frames; checking before the
        // pump is what tells them apart.
        EXPECT_EQ(answer.has_value(), step.fromCache);
        ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
        ASSERT_EQ(answer->top3.size(), 1u);
        EXPECT_EQ(answer->top3[0].PlayFabId, connection->playFabId());
        EXPECT_TRUE(answer->leaderboard.empty()); // the player is in the top three only
        EXPECT_EQ(answer->playFabId, connection->playFabId());
    }
    Engine::WallClock::ClearOverride();

    // A failure keeps the data and calls the error callback; without one it does nothing.
    Engine::WallClock::Override(t0 + 60s);
    service->SetFault("GetLeaderboard", {NimbrelBackend::FaultKind::ServerError});
    bool failed = false;
    ranking->GetRankingData([&](const RankingData&) { ADD_FAILURE(); }, [&] { failed = true; });
    ASSERT_TRUE(Pump([&] { return failed; }));
    // An empty error callback must be tolerated: the failing answer arrives during the pump, and
    // calling an empty std::function would throw.
    ranking->GetRankingData([&](const RankingData&) { ADD_FAILURE(); }, {});
    PumpFor(200ms);
    Engine::WallClock::ClearOverride();
}

/*
 * Runs key and chest requests against a started backend service and compares the answers with the
 * local copies of inventory, records and currency. A test starts the service, logs in, then sends
 * a request through keys or chest and pumps the runtime until a callback has answered. AskKeys and
 * Open wrap that wait so that the tests read as plain sequences. Time is moved on the service's
 * clock with AdvanceClock, while the retry test counts engine frames.
 */
#include "tests/support/BackendOpsFixture.h"

#include <thread>

using namespace Nimbrel;
using namespace Nimbrel::PlayFab;
using namespace std::chrono_literals;
using Code = NimbrelPlayFabErrorCode;

class KeysAndChests : public BackendOps {
protected:
    // Turns the callback request into a return value by pumping until an answer arrives. A failure
    // or error is reported and leaves the answer empty, so the wait then runs to its limit.
    UpdateKeysResponse AskKeys(bool reduce = false) {
        std::optional<UpdateKeysResponse> answer;
        auto ok = [&](const UpdateKeysResponse& r) { answer = r; };
        auto failure = [&](Code code) { ADD_FAILURE() << static_cast<int>(code); };
        auto error = [&](const std::string& m) { ADD_FAILURE() << m; };
        if (reduce)
            keys->KeyReduceTimeUsingRV(ok, failure, error);
        else
            keys->UpdateKeys(ok, failure, error);
        EXPECT_TRUE(Pump([&] { return answer.has_value(); }));
        // A default response lets the caller's expectations report the problem without reading an
        // empty optional.
        return answer.value_or(UpdateKeysResponse{});
    }
    // Returns nothing when the opening was refused or went wrong; a refusal's code goes to failure
    // if the caller passed one.
    std::optional<UnlockChestResult> Open(const std::string& instanceId, bool tutorial,
                                          Code* failure = nullptr) {
        std::optional<UnlockChestResult> result;
        // Kept apart from result because a refusal must also end the wait, and it leaves result
        // empty.
        bool answered = false;
        chest->UnlockChestUsingMultiplier(
            instanceId,
            [&](const UnlockChestResult& r) {
                result = r;
                answered = true;
            },
            [&](Code code) {
                if (failure)
                    *failure = code;
                answered = true;
            },
            [&](const std::string&) { answered = true; }, tutorial);
        EXPECT_TRUE(Pump([&] { return answered; }));
        return result;
    }
    // Gives the first chest in the cache, or an empty id when there is none. After an opening has
    // removed that chest, the same call finds the next one.
    std::string ChestId() const {
        for (const auto& item : userInventory.itemInstances)
            if (item.ItemClass == "chest")
                return item.ItemInstanceId;
        return {};
    }
    // The service's clock keeps running between requests, so a countdown may be slightly below the
    // expected value but not above it. For 3 h the accepted range runs from just over 2:59:55 up
    // to 3 h.
    static void ExpectNear(std::chrono::milliseconds actual, std::chrono::milliseconds expected) {
        EXPECT_LE(actual, expected) << actual.count();
        EXPECT_GT(actual, expected - 5s) << actual.count();
    }
};

TEST_F(KeysAndChests, KeysCountDownAndAreRefreshedByTheServerClock) {
    StartService();
    LoginAndLoad("keys-clock");
    // A full rack is not counting down, so NextKey equals the whole interval and can be compared
    // exactly.
    UpdateKeysResponse full = AskKeys();
    EXPECT_EQ(full.Keys, 3);
    EXPECT_EQ(full.MaxKeys, 3);
    EXPECT_EQ(full.KeyInterval, 3h);
    EXPECT_EQ(full.NextKey, 3h);
    EXPECT_EQ(full.RewardedTime, 3600.0f);

    // Paying a key takes the rack from 3 to 2 and starts the countdown, without which the clock
    // steps below would have nothing to shorten.
    auto opened = Open(ChestId(), false);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->RequiredKeys, 1);
    UpdateKeysResponse spent = AskKeys();
    EXPECT_EQ(spent.Keys, 2);
    ExpectNear(spent.NextKey, 3h);

    service->AdvanceClock(1h);
    ExpectNear(AskKeys().NextKey, 2h);
    // The reduction takes off the RewardedTime of 3600 s: 2 h left become 1 h, and the number of
    // keys stays at 2.
    UpdateKeysResponse cut = AskKeys(true);
    EXPECT_EQ(cut.Keys, 2);
    ExpectNear(cut.NextKey, 1h);
    // The extra second carries the clock past the end of the countdown. The third key fills the
    // rack, so NextKey is exactly 3 h again.
    service->AdvanceClock(1h + 1s);
    UpdateKeysResponse refilled = AskKeys();
    EXPECT_EQ(refilled.Keys, 3);
    EXPECT_EQ(refilled.NextKey, 3h);
}

TEST_F(KeysAndChests, AnUnreachableBackendNeverGathersMoreThanOneKeyRequest) {
    StartService();
    LoginAndLoad("keys-loop");
    // Given without a count, the fault lasts until ClearFaults.
    service->SetFault("ExecuteCloudScript", {NimbrelBackend::FaultKind::ServerError});
    int answers = 0;
    int asked = 0;
    const long long firstFrame = runtime->time().frameCount;
    // The rack would ask every frame while its countdown stands at zero.
    auto end = std::chrono::steady_clock::now() + 1500ms;
    while (std::chrono::steady_clock::now() < end) {
        // Each frame adds another callback while a loop is already running. The call has to join
        // that loop, or the failures would grow with the number of frames.
        keys->StartKeyRequestLoop([&](const UpdateKeysResponse&) { ++answers; });
        ++asked;
        runtime->Tick();
        std::this_thread::sleep_for(2ms);
    }
    // Retries are timed by the engine, so elapsed time is taken from frames at 30 a second and not
    // from the wall clock. With 600 frames, 20 s have passed and at most 42 failures are accepted.
    const double seconds = (runtime->time().frameCount - firstFrame) / 30.0;
    const auto failures = EventsNamed("playfab_request_failed").size();
    EXPECT_TRUE(keys->keyRequestLoopRunning());
    EXPECT_GE(failures, 2u);                                          // it does retry
    EXPECT_LE(failures, static_cast<std::size_t>(seconds / 0.5) + 2); // one loop, every 0.5 s
    EXPECT_EQ(answers, 0);

    service->ClearFaults();
    ASSERT_TRUE(Pump([&] { return answers > 0; }));
    // Pumps on after the first answer, so that a second round of callbacks would show up in the
    // count.
    PumpFor(100ms);
    EXPECT_EQ(answers, asked); // every caller hears the one answer once
    EXPECT_FALSE(keys->keyRequestLoopRunning());
}

TEST_F(KeysAndChests, APreviewChangesNothingAndAnOpeningPutsWhatWasGrantedIntoTheCopies) {
    StartService();
    LoginAndLoad("chest-open", R"({"items":["chest-common-arena-1"]})");
    std::optional<ChestRewards> preview;
    // A full copy, since the preview is expected to leave the cache equal to it, item by item.
    const auto cacheBefore = userInventory.itemInstances;
    chest->ChestRewards(
        "chest-common-arena-1", [&](const ChestRewards& r) { preview = r; },
        [&](Code code) { ADD_FAILURE() << static_cast<int>(code); },
        [&](const std::string& m) { ADD_FAILURE() << m; });
    ASSERT_TRUE(Pump([&] { return preview.has_value(); }));
    EXPECT_EQ(userInventory.itemInstances, cacheBefore);
    ASSERT_TRUE(preview->currencies && preview->currenciesQuantity);
    EXPECT_EQ(preview->currenciesQuantity->at("GO"), (DropAmountData{40, 80}));
    ASSERT_EQ(preview->chestDropItems.size(), 3u);
    // The two lists run in parallel: entry i of dropAmount belongs to entry i of chestDropItems.
    ASSERT_EQ(preview->dropAmount.size(), 3u);
    EXPECT_EQ(preview->dropAmount[0], (DropAmountData{3, 6}));
    for (const auto& drop : preview->chestDropItems) {
        EXPECT_EQ(drop.Type, ChestDropItemIdType::TableId);
        EXPECT_FALSE(drop.Items.empty());
    }

    // The tutorial's opening, once.
    const std::string first = ChestId();
    // Both amounts are noted before the opening because they part ways: the real gold rises by
    // what was granted, while the amount for the display stays as it was.
    const int gold = playerInfo.Currency("GO");
    const int uiGold = playerInfo.UiCurrency("GO");
    auto opened = Open(first, true);
    ASSERT_TRUE(opened);
    // Read from the server afterwards, so the local copies are checked against its state and not
    // just against the answer they were built from.
    auto server = ServerInventory();
    EXPECT_EQ(Holdings(userInventory.itemInstances), Holdings(server.Inventory));
    EXPECT_EQ(playerInfo.Currency("GO"), server.VirtualCurrency["GO"]);
    ASSERT_TRUE(opened->UnlockResult.VirtualCurrency);
    EXPECT_EQ(playerInfo.Currency("GO"),
              gold + static_cast<int>(opened->UnlockResult.VirtualCurrency->at(0).second));
    EXPECT_EQ(playerInfo.UiCurrency("GO"), uiGold);
    EXPECT_EQ(inventory->GetItemInstance(first), nullptr);
    EXPECT_EQ(opened->RequiredKeys, 0);
    for (const auto& granted : opened->UnlockResult.GrantedItems)
        EXPECT_EQ(*inventory->GetItemInstance(granted.ItemInstanceId), granted);

    // Once stored, the tutorial's form opens another chest as a plain opening does: for keys.
    const std::string second = ChestId();
    // Without a second chest the rest would send an empty id.
    ASSERT_FALSE(second.empty());
    auto plain = Open(second, true);
    ASSERT_TRUE(plain);
    EXPECT_GE(plain->RequiredKeys, 1);
    EXPECT_EQ(inventory->GetItemInstance(second), nullptr);
}

// A title whose opening answers a count that is not an integer, after granting.
TEST_F(KeysAndChests, AnOpeningThatCannotBeReadChangesNothingHere) {
    // The replaced handler opens the chest first and spoils just the answer, with a Count of 1.5.
    // The grant has thus happened on the server, and the client must still apply none of it.
    StartService(R"JS(
handlers.UnlockChestUsingMultiplier = function (args) {
    var answer = OpenChest(args, false);
    answer.ItemsModified = [{ ItemInstanceId: 'x', Count: 1.5 }];
    return answer;
};
)JS");
    LoginAndLoad("chest-spoilt");
    const auto cacheBefore = userInventory.itemInstances;
    const auto partsBefore = records.metaPartHullInstances;
    const int gold = playerInfo.Currency("GO");
    std::string error;
    // An unreadable answer goes to the error callback with its text, not to the one that takes a
    // code.
    chest->UnlockChestUsingMultiplier(
        ChestId(), [&](const UnlockChestResult&) { ADD_FAILURE(); }, [&](Code) { ADD_FAILURE(); },
        [&](const std::string& m) { error = m; }, false);
    ASSERT_TRUE(Pump([&] { return !error.empty(); }));
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind("FunctionName: UnlockChestUsingMultiplier. Error: ", 0), 0u) << error;
    EXPECT_EQ(userInventory.itemInstances, cacheBefore);
    EXPECT_EQ(records.metaPartHullInstances, partsBefore);
    EXPECT_EQ(playerInfo.Currency("GO"), gold);
}

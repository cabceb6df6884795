/*
 * Checks how PlayFabStore fills a shared StoreInfo from one request per store in the order list.
 * The old listings go as soon as an update starts, answers are filed under their store id as they
 * come, and a single success or error callback closes the update. The fixture starts the service,
 * adds the component and logs in before each test, so the tests only set the order, the faults and
 * the old listings.
 */
#include "tests/support/BackendOpsFixture.h"

#include "backend/PlayFabStore.h"

#include <optional>
#include <set>

using namespace std::chrono_literals;
using Nimbrel::PlayFab::PlayFabStore;
using Nimbrel::PlayFab::StoreInfo;

namespace {

class StoreListings : public BackendOps {
protected:
    void SetUp() override {
        StartService();
        // The component gets a pointer to the fixture's info, so the tests read its results there
        // directly.
        store = &playFab->AddComponent<PlayFabStore>(&info);
        device = "store-listings-device";
        Relogin();
    }

    StoreInfo info;
    PlayFabStore* store = nullptr;
};

// The first item each authored store lists, so a listing filed under the wrong id shows.
std::string FirstItem(const std::string& storeId) {
    static const std::map<std::string, std::string> first{{"store-gold", "gold-pack-small"},
                                                          {"store-gems", "gem-pack-small"},
                                                          {"store-special", "chest-common-arena-1"}};
    auto it = first.find(storeId);
    return it == first.end() ? "" : it->second;
}

TEST_F(StoreListings, AnswersInAnyOrderCompleteOnceAfterTheLast) {
    struct Case {
        const char* name;
        std::vector<std::string> order;
        std::optional<NimbrelBackend::Fault> fault;
        int successes;
        int errors;
        std::set<std::string> stores;
    };
    // In the unknown-store case the good answer is kept although the update as a whole fails: one
    // error, no success, and store-gold still listed.
    const Case cases[] = {
        // The first request to arrive is held, so the other store answers first.
        {"the first answer held back",
         {"store-gold", "store-gems"},
         NimbrelBackend::Fault{NimbrelBackend::FaultKind::Delay, 400ms, 1},
         1,
         0,
         {"store-gold", "store-gems"}},
        {"three stores",
         {"store-gold", "store-gems", "store-special"},
         std::nullopt,
         1,
         0,
         {"store-gold", "store-gems", "store-special"}},
        {"one store unknown", {"store-gold", "store-none"}, std::nullopt, 0, 1, {"store-gold"}},
        {"a request failing",
         {"store-gold"},
         NimbrelBackend::Fault{NimbrelBackend::FaultKind::ServerError, 0ms, 1},
         0,
         1,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->ClearFaults();
        if (c.fault)
            service->SetFault("GetStoreItems", *c.fault);
        info.storesOrder = c.order;
        // A listing that no case orders; if it were still there after the call, the update would
        // be mixing old and new data.
        info.stores = {{"stale", {"stale", {}}}};
        int successes = 0;
        int errors = 0;
        std::size_t storedAtSuccess = 0;
        store->UpdateStoreData(
            [&] {
                ++successes;
                // The size is taken inside the callback because answers arriving later would hide
                // a success reported too early. With two stores ordered and one answer held for
                // 400 ms, a premature success would record 1 instead of 2.
                storedAtSuccess = info.stores.size();
            },
            [&](const Platform::Backend::ServiceError&) { ++errors; });
        EXPECT_TRUE(info.stores.empty()) << "emptied before the first answer";
        ASSERT_TRUE(Pump([&] { return successes + errors > 0; }));
        // The wait is longer than the 400 ms hold and also leaves time for a callback that fires
        // twice.
        PumpFor(600ms); // a held answer too has come by now
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(errors, c.errors);
        if (successes > 0) {
            EXPECT_EQ(storedAtSuccess, c.order.size()) << "complete before every store answered";
        }
        std::set<std::string> stored;
        for (const auto& [id, listing] : info.stores) {
            stored.insert(id);
            EXPECT_EQ(listing.id, id);
            // Must stop the test here, since the next check reads the front of the list.
            ASSERT_FALSE(listing.storeItems.empty()) << id;
            EXPECT_EQ(listing.storeItems.front().ItemId, FirstItem(id)) << "listed under another store";
        }
        EXPECT_EQ(stored, c.stores);
    }
}

// With nothing ordered there is no answer to wait for, so success comes inside the call. The
// seeded listing must survive: unlike an update with stores, this one does not empty the map.
TEST_F(StoreListings, AnEmptyOrderCompletesAtOnce) {
    info.stores = {{"kept", {"kept", {}}}};
    int successes = 0;
    store->UpdateStoreData(
        [&] { ++successes; },
        [](const Platform::Backend::ServiceError& e) { ADD_FAILURE() << e.GenerateErrorReport(); });
    EXPECT_EQ(successes, 1) << "within the call, before any frame";
    EXPECT_EQ(info.stores.size(), 1u);
    PumpFor(100ms);
    EXPECT_EQ(successes, 1);
}

} // namespace

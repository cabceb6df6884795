/*
 * Drives a BackendClient against a real backend service process, one that each fixture starts for
 * itself together with a log capture and a main-thread queue. Calls go through Await, which starts
 * the request, drains the queue on the test's thread until a callback has run, and then watches
 * for a second answer. Login builds on Await and leaves the client logged in, so a test that needs
 * an account calls it first. Without the macro that names the service's executable, a single
 * skipped test takes the place of the suite.
 */
#include "engine/Log.h"
#include "platform/backend/BackendClient.h"
#include "tests/support/BackendServiceProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

using namespace Platform;
using namespace Platform::Backend;
using namespace std::chrono_literals;

namespace {

#ifdef NIMBREL_BACKEND_EXECUTABLE

// A device id no other test (or earlier run) has used.
std::string FreshId(const std::string& prefix) {
    // The counter separates ids within one process, the process id separates runs side by side,
    // and the random part covers a process id that the system hands out again. The second call
    // with prefix "e2e-device-" in process 4242 might give "e2e-device-4242-2-77".
    static std::atomic<int> counter{0};
    std::random_device random;
    return prefix + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
           std::to_string(random() % 1000000);
}

// One call's answers; a second one would be a fault.
template <class R> struct Outcome {
    // One answer fills either result or error. Both stay empty when nothing came before the limit,
    // so a test asserts on the one it needs before it reads it.
    std::optional<R> result;
    std::optional<ServiceError> error;
    // Counts both callbacks together, so a result followed by an error shows up as 2.
    int answers = 0;
};

// GoogleTest builds a new fixture for each test, so accounts, purchases and planted faults do not
// leak from one test into the next.
class BackendServiceE2e : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test meets the null client.
    void SetUp() override {
        ASSERT_TRUE(service.running()) << "the backend service did not start: " << service.errorOutput();
        // The client's time-out of 5 s lies below Await's default limit of 10 s, so a call that
        // times out still reports through its error callback before Await gives up.
        client =
            std::make_unique<BackendClient>(queue, BackendSettings{service.url(), "nimbrel", 5000ms, ""});
    }

    // Sends through start, pumps the queue until the one answer, then a little longer to see no second.
    template <class R>
    Outcome<R>
    Await(const std::function<void(BackendClient::ResultCallback<R>, BackendClient::ErrorCallback)>& start,
          std::chrono::milliseconds limit = 10000ms) {
        // The callbacks share ownership of the outcome. An answer that arrives after Await has
        // returned then still writes to live memory and not to a dead stack frame.
        auto outcome = std::make_shared<Outcome<R>>();
        start(
            [outcome](const R& r) {
                outcome->result = r;
                ++outcome->answers;
            },
            [outcome](const ServiceError& e) {
                outcome->error = e;
                ++outcome->answers;
            });
        // Callbacks are expected to run from Drain alone, on this thread. That is why the count
        // must still be zero here and why the outcome needs no lock.
        EXPECT_EQ(outcome->answers, 0) << "answered inside the call";
        auto end = std::chrono::steady_clock::now() + limit;
        while (outcome->answers == 0 && std::chrono::steady_clock::now() < end) {
            queue.Drain();
            std::this_thread::sleep_for(1ms);
        }
        // Twenty rounds with a sleep of 1 ms give a wrongly repeated answer at least 20 ms to show
        // up.
        for (int i = 0; i < 20; ++i) {
            queue.Drain();
            std::this_thread::sleep_for(1ms);
        }
        // Fails with 0 after the limit and with 2 after a repeated answer. The outcome is returned
        // either way, so the caller's own assertion decides whether the test goes on.
        EXPECT_EQ(outcome->answers, 1);
        return *outcome;
    }

    // Logs in through the client under test, which later calls then use as this player. On failure
    // it records the error, returns an empty LoginResult and leaves newlyCreated as it was.
    LoginResult Login(const std::string& deviceId, bool* newlyCreated = nullptr) {
        LoginWithAndroidDeviceIDRequest request;
        request.AndroidDeviceId = deviceId;
        request.OS = "Android 14";
        request.AndroidDevice = "Pixel 8";
        // The ids come from FreshId, so no account exists yet and the first login has to create
        // it.
        request.CreateAccount = true;
        // Asks for the start-up information to come with the login's own answer, where it arrives
        // as InfoResultPayload.
        GetPlayerCombinedInfoRequestParams info;
        info.GetTitleData = info.GetUserReadOnlyData = info.GetPlayerProfile = true;
        info.GetUserVirtualCurrency = info.GetPlayerStatistics = info.GetUserInventory = true;
        info.ProfileConstraints = PlayerProfileViewConstraints{};
        info.ProfileConstraints->ShowDisplayName = true;
        request.InfoRequestParameters = info;
        // The result type is named because it cannot be deduced from a lambda passed as
        // std::function. Capturing the request by reference works since Await calls the lambda
        // before it returns.
        auto outcome = Await<LoginResult>([&](auto onResult, auto onError) {
            client->LoginWithAndroidDeviceID(request, onResult, onError);
        });
        // An EXPECT and not an ASSERT, because the fatal macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_TRUE(outcome.result) << (outcome.error ? outcome.error->GenerateErrorReport() : "");
        if (!outcome.result)
            return {};
        if (newlyCreated)
            *newlyCreated = outcome.result->NewlyCreated;
        return *outcome.result;
    }

    // Text for a failed assertion. It is empty when there is no error either, as after a call that
    // got no answer in time.
    std::string Report(const std::optional<ServiceError>& error) {
        return error ? error->GenerateErrorReport() : "";
    }

    // Members are built in this order and destroyed in reverse. The log is therefore there before
    // the service and the client start, and it outlives both.
    Engine::CapturedLog log;
    // The constructor starts the process and waits for its port. SetUp then checks running().
    BackendServiceProcess service{NIMBREL_BACKEND_EXECUTABLE, NIMBREL_BACKEND_CONTENT};
    Engine::MainThreadQueue queue;
    // Declared after the queue, so the client is gone before the queue it posts to. One test
    // replaces it with a client that has a shorter time-out.
    std::unique_ptr<BackendClient> client;
};

TEST_F(BackendServiceE2e, LoginCreatesAnAccountOnceAndCarriesTheStartUpInformation) {
    std::string device = FreshId("e2e-device-");
    // Starts as the opposite of what the first login must report, so a value that was not written
    // fails the check.
    bool created = false;
    LoginResult first = Login(device, &created);
    EXPECT_TRUE(created);
    EXPECT_FALSE(first.SessionTicket.empty());
    EXPECT_FALSE(first.PlayFabId.empty());
    EXPECT_TRUE(client->IsClientLoggedIn());
    // Each optional is asserted before the next line looks inside it.
    ASSERT_TRUE(first.InfoResultPayload);
    ASSERT_TRUE(first.InfoResultPayload->TitleData);
    EXPECT_TRUE(first.InfoResultPayload->TitleData->contains("android_min_version"));
    ASSERT_TRUE(first.InfoResultPayload->UserVirtualCurrency);
    EXPECT_TRUE(first.InfoResultPayload->UserVirtualCurrency->contains("GO"));
    EXPECT_TRUE(first.InfoResultPayload->UserVirtualCurrency->contains("GE"));

    // The flag still holds true from the first login, so the check below also proves that this
    // login wrote it.
    LoginResult again = Login(device, &created);
    EXPECT_FALSE(created);
    EXPECT_EQ(again.PlayFabId, first.PlayFabId);
}

TEST_F(BackendServiceE2e, CallsBeforeTheLoginAreRefused) {
    // No Login before this call, so the client has no ticket. The refusal must still arrive
    // through the queue like other answers, which Await checks.
    auto outcome = Await<GetTitleDataResult>(
        [&](auto onResult, auto onError) { client->GetTitleData({}, onResult, onError); });
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->Error, "NotAuthenticated");
    EXPECT_EQ(outcome.error->ErrorCode, 1074);
    EXPECT_EQ(outcome.error->HttpCode, 401);
}

TEST_F(BackendServiceE2e, TitleDataNewsAndDisplayName) {
    Login(FreshId("e2e-device-"));
    auto data = Await<GetTitleDataResult>([&](auto onResult, auto onError) {
        // Names one key, so the answer must hold exactly that entry and not the whole title data.
        client->GetTitleData({std::vector<std::string>{"android_min_version"}, std::nullopt}, onResult,
                             onError);
    });
    ASSERT_TRUE(data.result) << Report(data.error);
    EXPECT_EQ(data.result->Data.size(), 1u);
    EXPECT_TRUE(data.result->Data.contains("android_min_version"));

    auto news = Await<GetTitleNewsResult>(
        [&](auto onResult, auto onError) { client->GetTitleNews({}, onResult, onError); });
    ASSERT_TRUE(news.result) << Report(news.error);
    // Asserted first, because the loop below would pass without a check on an empty list.
    ASSERT_FALSE(news.result->News.empty());
    for (const auto& item : news.result->News) {
        EXPECT_FALSE(item.Title.empty());
        EXPECT_FALSE(item.Body.empty());
    }

    // Gives "cap" and one to eight digits, for example "cap1234567".
    std::string name = "cap" + std::to_string(std::random_device()() % 100000000);
    auto renamed = Await<UpdateUserTitleDisplayNameResult>(
        [&](auto onResult, auto onError) { client->UpdateUserTitleDisplayName({name}, onResult, onError); });
    ASSERT_TRUE(renamed.result) << Report(renamed.error);
    EXPECT_EQ(renamed.result->DisplayName, name);

    // Another player may not take the same name: a service error, with its report.
    Login(FreshId("e2e-device-"));
    // The second login made the same client act for another player. Repeating the call as the
    // first player would not test the clash.
    auto taken = Await<UpdateUserTitleDisplayNameResult>(
        [&](auto onResult, auto onError) { client->UpdateUserTitleDisplayName({name}, onResult, onError); });
    ASSERT_TRUE(taken.error);
    EXPECT_EQ(taken.error->Error, "NameNotAvailable");
    EXPECT_EQ(taken.error->ErrorCode, 1058);
    // rfind with position 0 can match only at the start, so this is a starts-with check on the
    // report.
    EXPECT_EQ(taken.error->GenerateErrorReport().rfind("/Client/UpdateUserTitleDisplayName: ", 0), 0u);
}

TEST_F(BackendServiceE2e, StoreCatalogPurchaseAndInventory) {
    Login(FreshId("e2e-device-"));
    auto store = Await<GetStoreItemsResult>([&](auto onResult, auto onError) {
        client->GetStoreItems({"store-gold", "Meta"}, onResult, onError);
    });
    ASSERT_TRUE(store.result) << Report(store.error);
    EXPECT_EQ(store.result->StoreId, "store-gold");
    ASSERT_FALSE(store.result->Store.empty());
    const StoreItem listing = store.result->Store[0];
    // Asserted before at(), which throws for a missing key.
    ASSERT_TRUE(listing.VirtualCurrencyPrices.contains("GE"));
    int price = static_cast<int>(listing.VirtualCurrencyPrices.at("GE"));

    auto catalog = Await<GetCatalogItemsResult>(
        [&](auto onResult, auto onError) { client->GetCatalogItems({"Meta"}, onResult, onError); });
    ASSERT_TRUE(catalog.result) << Report(catalog.error);
    auto& items = catalog.result->Catalog;
    EXPECT_TRUE(std::any_of(items.begin(), items.end(),
                            [&](const CatalogItem& i) { return i.ItemId == listing.ItemId; }));

    auto before = Await<GetUserInventoryResult>(
        [&](auto onResult, auto onError) { client->GetUserInventory({}, onResult, onError); });
    ASSERT_TRUE(before.result) << Report(before.error);
    // The index operator yields 0 for a missing currency, so the next assertion stops the test
    // when the price is above zero.
    int gems = before.result->VirtualCurrency["GE"];
    ASSERT_GE(gems, price);

    // The caller states the price it expects to pay, and one gem more than the listing must be
    // refused. The balance check at the end also covers this call, since a refused purchase may
    // not take gems.
    auto wrongPrice = Await<PurchaseItemResult>([&](auto onResult, auto onError) {
        client->PurchaseItem({listing.ItemId, "GE", price + 1, "store-gold", std::nullopt, std::nullopt},
                             onResult, onError);
    });
    ASSERT_TRUE(wrongPrice.error);
    EXPECT_EQ(wrongPrice.error->Error, "WrongPrice");
    EXPECT_EQ(wrongPrice.error->ErrorCode, 1053);

    auto bought = Await<PurchaseItemResult>([&](auto onResult, auto onError) {
        client->PurchaseItem({listing.ItemId, "GE", price, "store-gold", std::nullopt, std::nullopt},
                             onResult, onError);
    });
    ASSERT_TRUE(bought.result) << Report(bought.error);
    ASSERT_FALSE(bought.result->Items.empty());
    EXPECT_FALSE(bought.result->Items[0].ItemInstanceId.empty());

    auto after = Await<GetUserInventoryResult>(
        [&](auto onResult, auto onError) { client->GetUserInventory({}, onResult, onError); });
    ASSERT_TRUE(after.result) << Report(after.error);
    // With 50 gems and a price of 10, the refused call names 11, the accepted one pays 10, and 40
    // must be left.
    EXPECT_EQ(after.result->VirtualCurrency["GE"], gems - price);
}

TEST_F(BackendServiceE2e, LeaderboardsFromTheTopAndAroundThePlayer) {
    LoginResult login = Login(FreshId("e2e-device-"));
    // The account's set-up gives it its statistics, so it is on the board.
    ExecuteCloudScriptRequest bootstrap;
    bootstrap.FunctionName = "BootstrapPlayer";
    auto ran = Await<ExecuteCloudScriptResult>(
        [&](auto onResult, auto onError) { client->ExecuteCloudScript(bootstrap, onResult, onError); });
    ASSERT_TRUE(ran.result) << Report(ran.error);
    auto top = Await<GetLeaderboardResult>([&](auto onResult, auto onError) {
        // Starts at position 0 and asks for at most 3 entries.
        client->GetLeaderboard({"Trophies", 0, 3, std::nullopt, std::nullopt, std::nullopt}, onResult,
                               onError);
    });
    ASSERT_TRUE(top.result) << Report(top.error);
    EXPECT_LE(top.result->Leaderboard.size(), 3u);
    // Positions count from zero without gaps, so the entry at index 2 must say 2.
    for (std::size_t i = 0; i < top.result->Leaderboard.size(); ++i)
        EXPECT_EQ(top.result->Leaderboard[i].Position, static_cast<int>(i));

    auto around = Await<GetLeaderboardAroundPlayerResult>([&](auto onResult, auto onError) {
        client->GetLeaderboardAroundPlayer(
            {login.PlayFabId, "Trophies", 20, std::nullopt, std::nullopt, std::nullopt}, onResult, onError);
    });
    ASSERT_TRUE(around.result) << Report(around.error);
    auto& entries = around.result->Leaderboard;
    EXPECT_LE(entries.size(), 20u);
    // The player's place within the window is left open; it is enough that the player is in it.
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                            [&](const PlayerLeaderboardEntry& e) { return e.PlayFabId == login.PlayFabId; }));
}

TEST_F(BackendServiceE2e, CloudScriptResultsAndMissingFunctions) {
    Login(FreshId("e2e-device-"));
    ExecuteCloudScriptRequest request;
    request.FunctionName = "BootstrapPlayer";
    request.RevisionSelection = CloudScriptRevisionOption::Live;
    request.SpecificRevision = 0;
    request.GeneratePlayStreamEvent = true;
    auto bootstrap = Await<ExecuteCloudScriptResult>(
        [&](auto onResult, auto onError) { client->ExecuteCloudScript(request, onResult, onError); });
    ASSERT_TRUE(bootstrap.result) << Report(bootstrap.error);
    // The message after << is evaluated only when the check fails, and then Error is set, so
    // reading through it is valid.
    EXPECT_FALSE(bootstrap.result->Error) << bootstrap.result->Error->Message;
    ASSERT_TRUE(bootstrap.result->FunctionResult);
    // A script can end without an error and still report that it did not succeed. The presence of
    // the field and its value are therefore checked apart.
    auto success = bootstrap.result->FunctionResult->GetBool("Success");
    ASSERT_TRUE(success) << bootstrap.result->FunctionResult->Dump();
    EXPECT_TRUE(*success);

    // "Not found" may come as a script error inside the answer or as a service error.
    request.FunctionName = "NoSuchFunction";
    auto missing = Await<ExecuteCloudScriptResult>(
        [&](auto onResult, auto onError) { client->ExecuteCloudScript(request, onResult, onError); });
    if (missing.result) {
        ASSERT_TRUE(missing.result->Error);
        EXPECT_EQ(missing.result->Error->Error, "CloudScriptNotFound");
    } else {
        ASSERT_TRUE(missing.error);
        EXPECT_EQ(missing.error->Error, "CloudScriptNotFound");
    }
}

TEST_F(BackendServiceE2e, FaultsOfTheServiceReachTheErrorCallback) {
    Login(FreshId("e2e-device-"));
    // The short time-out of 400 ms lets the delay case finish quickly and sets it clearly apart
    // from the service's delay of 1500 ms.
    client = std::make_unique<BackendClient>(queue, BackendSettings{service.url(), "nimbrel", 400ms, ""});
    // The new client has no ticket; log it in again so the fault, not the ticket, decides.
    Login(FreshId("e2e-device-"));
    struct Case {
        const char* name;
        const char* fault;
        const char* error; // null: the service's own name for it
        // Zero where no HTTP answer was received. The malformed case keeps 200, because the answer
        // came and only its body could not be read.
        int httpCode;
    };
    // The faults name GetTitleNews, so the logins above are untouched. "Times":1 uses a fault up
    // in one call, so no case inherits the fault of the one before.
    const Case cases[] = {
        {"delay past the time-out",
         R"({"Operation":"GetTitleNews","Fault":"delay","DelayMs":1500,"Times":1})", "RequestTimeout", 0},
        {"dropped connection", R"({"Operation":"GetTitleNews","Fault":"drop","Times":1})", "ConnectionError",
         0},
        {"server error", R"({"Operation":"GetTitleNews","Fault":"error500","Times":1})", nullptr, 500},
        {"malformed answer", R"({"Operation":"GetTitleNews","Fault":"malformed","Times":1})",
         "JsonParseError", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the call. If it failed, the call would get an ordinary answer and the case
        // would mean nothing.
        ASSERT_TRUE(service.SetFault(c.fault));
        auto start = std::chrono::steady_clock::now();
        auto outcome = Await<GetTitleNewsResult>(
            [&](auto onResult, auto onError) { client->GetTitleNews({}, onResult, onError); }, 5000ms);
        ASSERT_TRUE(outcome.error);
        if (c.error) {
            EXPECT_EQ(outcome.error->Error, c.error);
        }
        EXPECT_FALSE(outcome.error->Error.empty());
        EXPECT_EQ(outcome.error->HttpCode, c.httpCode);
        // The delay case takes about 400 ms plus Await's extra rounds. Staying under 1400 ms shows
        // that the client did not wait for the answer due at 1500 ms.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1400ms);
    }
    // The fault hit once: the next call is answered.
    auto news = Await<GetTitleNewsResult>(
        [&](auto onResult, auto onError) { client->GetTitleNews({}, onResult, onError); });
    EXPECT_TRUE(news.result) << Report(news.error);
}

TEST_F(BackendServiceE2e, NoLogLineCarriesTheTicketOrTheDeviceId) {
    std::string device = FreshId("e2e-secret-device-");
    LoginResult login = Login(device);
    // Searching for an empty ticket would match at position 0 of every line, so the checks below
    // need a real one.
    ASSERT_FALSE(login.SessionTicket.empty());
    // A server error, a refused purchase and an ordinary call follow, so that both failing and
    // successful paths get the chance to write to the log.
    ASSERT_TRUE(service.SetFault(R"({"Operation":"GetCatalogItems","Fault":"error500","Times":1})"));
    Await<GetCatalogItemsResult>(
        [&](auto onResult, auto onError) { client->GetCatalogItems({}, onResult, onError); });
    Await<PurchaseItemResult>([&](auto onResult, auto onError) {
        client->PurchaseItem({"no-such-item", "GE", 1, "store-gold", std::nullopt, std::nullopt}, onResult,
                             onError);
    });
    Await<GetUserInventoryResult>(
        [&](auto onResult, auto onError) { client->GetUserInventory({}, onResult, onError); });
    EXPECT_FALSE(log.lines().empty()); // the failures above were logged
    for (const auto& line : log.texts()) {
        EXPECT_EQ(line.find(login.SessionTicket), std::string::npos) << line;
        EXPECT_EQ(line.find(device), std::string::npos) << line;
    }
    // Read while the service is still running; its error stream goes to a file that can be opened
    // at any time.
    std::string serviceLog = service.errorOutput();
    EXPECT_EQ(serviceLog.find(login.SessionTicket), std::string::npos);
    EXPECT_EQ(serviceLog.find(device), std::string::npos);
}

#else

// Reports the suite as skipped, so a build without the service does not look as if these tests had
// passed.
TEST(BackendServiceE2e, NeedsTheBackendService) {
    GTEST_SKIP() << "built without the nimbrel-backend executable";
}

#endif

} // namespace

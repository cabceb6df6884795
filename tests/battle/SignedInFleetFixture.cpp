/*
 * Starts a backend service process, creates a new player in it and fills the lobby fixture's
 * fields from the title tables and the player's login. Service calls answer through callbacks, so
 * each is followed by a Pump that runs until a flag is set. SetUp logs in, runs BootstrapPlayer
 * and logs in again; StoredDeck later logs in once more to see what the service holds. All of it
 * is compiled only when NIMBREL_BACKEND_EXECUTABLE is defined.
 */
#include "tests/battle/SignedInFleetFixture.h"

#ifdef NIMBREL_BACKEND_EXECUTABLE

#include "backend/ItemConversion.h"
#include "data/DeckReader.h"
#include "tests/support/RemotePeers.h"
#include "tests/support/TitleTables.h"

#include <cstdlib>
#include <filesystem>

namespace FleetTests {

using namespace Platform::Backend;
using namespace std::chrono_literals;

void SignedInFleetFixture::SetUp() {
    TitleTables tables =
        TitleTables::Load(std::filesystem::path(NIMBREL_BACKEND_CONTENT) / "title-data.json");
    metaShapes = tables.metaShapes;
    metaMods = tables.metaMods;
    metaBalloons = tables.metaBalloons;
    gameShapes = tables.gameShapes;
    craft = tables.craft;

    // The backend and a match server share the key of the /Server calls through the environment,
    // so it never appears on a command line.
    secretKey = RemoteTests::RandomHex(32);
    ::setenv("NIMBREL_BACKEND_SECRET_KEY", secretKey.c_str(), 1);
    // Launched only after the variable is set, because a child process receives its environment
    // when it starts.
    service = std::make_unique<BackendServiceProcess>(NIMBREL_BACKEND_EXECUTABLE, NIMBREL_BACKEND_CONTENT);
    ASSERT_TRUE(service->running()) << service->errorOutput();
    client = std::make_unique<BackendClient>(runtime->mainThread(),
                                             BackendSettings{service->url(), "nimbrel", 5000ms, ""});

    // A random id gives every run a device the service has not seen, which the NewlyCreated check
    // relies on.
    device = "fleet-" + RemoteTests::RandomHex(8);
    auto created = Login(device);
    ASSERT_TRUE(created && created->NewlyCreated);
    ExecuteCloudScriptRequest bootstrap;
    bootstrap.FunctionName = "BootstrapPlayer";
    bool booted = false;
    client->ExecuteCloudScript(
        bootstrap, [&](const ExecuteCloudScriptResult&) { booted = true; },
        [&](const ServiceError& e) {
            ADD_FAILURE() << e.GenerateErrorReport();
            // An error sets the flag too, so the wait ends at once with the report recorded
            // instead of running out.
            booted = true;
        });
    ASSERT_TRUE(Pump([&] { return booted; }));
    // The first answer was made before BootstrapPlayer ran, so the inventory and deck are taken
    // from this second one.
    auto signedIn = Login(device);
    ASSERT_TRUE(signedIn && signedIn->InfoResultPayload && signedIn->InfoResultPayload->UserReadOnlyData);
    login = *signedIn;

    const auto& payload = *login.InfoResultPayload;
    // An absent inventory counts as an empty one.
    for (const auto& item : payload.UserInventory.value_or(std::vector<ItemInstance>{}))
        userInventory.itemInstances.push_back(Nimbrel::PlayFab::ToItemInstance(item));
    auto deck = NimbrelServer::DeckReader::ParseNewDeck(payload.UserReadOnlyData->at("Deck").Value);
    ASSERT_TRUE(deck.ok());
    userDeck.deck = *deck;
    // Passes a plain pointer; the fixture keeps ownership of the client until TearDown.
    BuildPlayFab(client.get());
    connection->SetPlayFabId(login.PlayFabId);
}

void SignedInFleetFixture::TearDown() {
    // The client goes first, while the service it talks to is still running.
    client.reset();
    service.reset();
}

// Turns the callback pair into a return value by pumping until either one has run. After an error
// the failure is recorded and the result is empty, so callers test it before use.
std::optional<LoginResult> SignedInFleetFixture::Login(const std::string& deviceId) {
    LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = deviceId;
    request.OS = "Android 14";
    request.AndroidDevice = "Pixel 8";
    request.CreateAccount = true;
    GetPlayerCombinedInfoRequestParams info;
    info.GetUserInventory = info.GetUserReadOnlyData = true;
    request.InfoRequestParameters = info;
    std::optional<LoginResult> result;
    bool answered = false;
    client->LoginWithAndroidDeviceID(
        request,
        [&](const LoginResult& r) {
            result = r;
            answered = true;
        },
        [&](const ServiceError& e) {
            ADD_FAILURE() << e.GenerateErrorReport();
            answered = true;
        });
    EXPECT_TRUE(Pump([&] { return answered; }));
    return result;
}

// Asks the service afresh, because the login field keeps the answer from SetUp. Returns an empty
// string if the login fails or carries no read-only data.
std::string SignedInFleetFixture::StoredDeck() {
    auto again = Login(device);
    if (!again || !again->InfoResultPayload || !again->InfoResultPayload->UserReadOnlyData)
        return "";
    return again->InfoResultPayload->UserReadOnlyData->at("Deck").Value;
}

} // namespace FleetTests

#endif

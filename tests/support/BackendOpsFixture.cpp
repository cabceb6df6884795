/*
 * Drives the gateway components against a backend service running in the same process.
 * StartService brings up the service, the client and the PlayFab object, and LoginAndLoad then
 * fills the data members those components point into. Answers arrive through callbacks, so each
 * helper that sends a request ticks the runtime through Pump until its callback has set a local
 * flag or result. A test that needs no service can call BuildPlayFabObject alone.
 */
#include "tests/support/BackendOpsFixture.h"

#include "backend/ItemConversion.h"
#include "data/DeckReader.h"
#include "platform/JsonWriter.h"
#include "tests/support/InProcessBackend.h"
#include "tests/support/TickUntil.h"

#include <filesystem>
#include <fstream>
#include <thread>

using namespace Nimbrel;
using namespace Nimbrel::PlayFab;
using namespace std::chrono_literals;

namespace {
// Answers of every shape the gateway sorts, and a way to top a player up.
constexpr const char* kTestScripts = R"JS(
handlers.TestOk = function () { log.info('all good'); return { Success: true, Answer: 42 }; };
handlers.TestCodeNumber = function () { return { Success: false, ErrorCode: 2002, Message: 'm' }; };
handlers.TestCodeName = function () { return { Success: false, ErrorCode: 'InsufficientKeys', Message: 'm' }; };
handlers.TestUnknownNumber = function () { return { Success: false, ErrorCode: 9999, Message: 'm' }; };
handlers.TestNotACode = function () { return { Success: false, ErrorCode: 'oops', Message: 'm' }; };
handlers.TestTextSuccess = function () { return { Success: 'true', Answer: 1 }; };
handlers.TestNoSuccess = function () { return { Answer: 1 }; };
handlers.TestThrows = function () { log.info('before the fault'); throw new Error('boom'); };
handlers.TestGrant = function (args) {
    if (args.items && args.items.length > 0) server.GrantItemsToUser({ PlayFabId: currentPlayerId, ItemIds: args.items });
    if (args.gold) server.AddUserVirtualCurrency({ PlayFabId: currentPlayerId, VirtualCurrency: 'GO', Amount: args.gold });
    return { Success: true };
};
)JS";
} // namespace

BackendOps::BackendOps() {
    tables = TitleTables::Load(std::filesystem::path(NIMBREL_BACKEND_CONTENT) / "title-data.json");
    runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::ManualClock>(1.0 / 30));
    runtime->RegisterScene({0, "Root", nullptr});
    runtime->OpenRootScene(0);
    for (const char* name : {"playfab_request_failed", "game_resource_update"})
        _subscriptions.push_back(
            EventBroadcaster::Subscribe(name, [this](const std::string& event, Params* params) {
                // Copied, because the test reads the parameters after the broadcast has ended. A
                // null pointer is stored as an empty set, so the event still counts.
                _events.emplace_back(event, params ? *params : Params{});
            }));
}

BackendOps::~BackendOps() {
    // The client goes first, while the service it talks to is still up. The service is null in a
    // test that never called StartService.
    client.reset();
    if (service)
        service->Stop();
}

// requestTimeout is read here, so a test that shortens it must do so before this call. The test
// scripts go into the copied content and must be there when the service starts.
void BackendOps::StartService(const std::string& extraScript, std::vector<std::string> errorFilter) {
    std::filesystem::copy(NIMBREL_BACKEND_CONTENT, content.path(), std::filesystem::copy_options::recursive);
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before the service starts.
    std::ofstream(content.path() / "cloudscript" / "zz-test.js") << kTestScripts << extraScript;
    ASSERT_NO_FATAL_FAILURE(StartInProcessBackend(data.path() / "data", content.path(), service));
    const int port = service->Port();
    client = std::make_unique<Platform::Backend::BackendClient>(
        runtime->mainThread(), Platform::Backend::BackendSettings{"http://127.0.0.1:" + std::to_string(port),
                                                                  "NIMBREL", requestTimeout, ""});

    BuildPlayFabObject(std::move(errorFilter));
}

// The assets hold pointers to the fixture's own members, so what a component changes through them
// is what the test reads.
void BackendOps::BuildPlayFabObject(std::vector<std::string> errorFilter) {
    PlayFabDataAssets assets{&playerInfo,      &userDeck,          &userInventory,      &catalog,
                             &records,         &tables.craft,      &tables.metaShapes,  &tables.metaBalloons,
                             &tables.metaMods, &tables.gameShapes, &tables.gameBalloons};
    playFab = &runtime->CreateObject("PlayFab");
    playFab->SetTag("PlayFab");
    connection = &playFab->AddComponent<PlayFabConnection>();
    if (client)
        connection->SetClient(client.get());
    connection->SetSettings({"NIMBREL", Platform::Backend::CloudScriptRevisionOption::Live, 0});
    errorHandler = &playFab->AddComponent<PlayFabErrorHandler>(std::move(errorFilter));
    util = &playFab->AddComponent<PlayFabUtil>();
    inventory = &playFab->AddComponent<PlayFabInventory>(assets);
    crafting = &playFab->AddComponent<PlayFabCrafting>(assets);
    keys = &playFab->AddComponent<PlayFabKeys>();
    chest = &playFab->AddComponent<PlayFabChest>(assets);
    profile = &playFab->AddComponent<PlayFabProfile>(assets);
    ranking = &playFab->AddComponent<PlayFabRanking>();
    level = &playFab->AddComponent<PlayFabLevel>();
}

bool BackendOps::Pump(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return TickUntil(*runtime, done, limit);
}

void BackendOps::PumpFor(std::chrono::milliseconds span) {
    auto end = std::chrono::steady_clock::now() + span;
    // The limit lies one second past the span, so the predicate is what normally ends the wait: a
    // span of 200 ms gets a limit of 1200 ms.
    Pump([end] { return std::chrono::steady_clock::now() > end; }, span + 1s);
}

// Both failure callbacks also set the flag, so a refused script ends the wait at once instead of
// running to Pump's ten seconds. A failure here returns only from this method; the caller carries
// on.
void BackendOps::RunScript(const std::string& name, std::optional<Platform::JsonValue> parameter) {
    bool answered = false;
    util->ExecuteCloudScript(
        name, std::move(parameter),
        [&](const Platform::JsonValue&) -> Engine::Result<void> {
            answered = true;
            return {};
        },
        [&](NimbrelPlayFabErrorCode code) {
            ADD_FAILURE() << name << " failed with " << static_cast<int>(code);
            answered = true;
        },
        [&](const std::string& message) {
            ADD_FAILURE() << name << ": " << message;
            answered = true;
        });
    ASSERT_TRUE(Pump([&] { return answered; })) << name << " got no answer";
}

// Uses the device id that LoginAndLoad stored. With CreateAccount set, the first login makes the
// account and later ones with the same id return to it.
Platform::Backend::LoginResult BackendOps::Relogin() {
    Platform::Backend::LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = device;
    request.AndroidDevice = "Pixel";
    request.OS = "Android 14";
    request.CreateAccount = true;
    Platform::Backend::GetPlayerCombinedInfoRequestParams params;
    params.GetUserInventory = params.GetUserVirtualCurrency = params.GetUserReadOnlyData = true;
    params.GetPlayerProfile = true;
    request.InfoRequestParameters = params;
    std::optional<Platform::Backend::LoginResult> result;
    client->LoginWithAndroidDeviceID(
        request, [&](const Platform::Backend::LoginResult& r) { result = r; },
        [&](const Platform::Backend::ServiceError& e) { ADD_FAILURE() << e.GenerateErrorReport(); });
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this method has one to
    // return. With no result the caller gets an empty LoginResult.
    EXPECT_TRUE(Pump([&] { return result.has_value(); }));
    return result.value_or(Platform::Backend::LoginResult{});
}

// Logs in twice: the first login creates the account, the scripts then fill it, and the second
// login's payload shows what they stored. StartService must have run, since the client and the
// components are used directly.
void BackendOps::LoginAndLoad(const std::string& deviceId, const std::string& grantJson) {
    device = deviceId;
    auto first = Relogin();
    ASSERT_TRUE(first.NewlyCreated);
    connection->SetPlayFabId(first.PlayFabId);
    RunScript("BootstrapPlayer");
    if (!grantJson.empty())
        RunScript("TestGrant", Platform::JsonValue::Parse(grantJson).value());
    auto login = Relogin();
    ASSERT_TRUE(login.InfoResultPayload && login.InfoResultPayload->UserReadOnlyData);
    const auto& payload = *login.InfoResultPayload;

    for (const auto& [code, balance] : payload.UserVirtualCurrency.value_or(std::map<std::string, int>{}))
        playerInfo.SetCurrency(code, balance, true);
    playerInfo.tutorialsCompleted = std::vector<std::string>{};
    auto deck = NimbrelServer::DeckReader::ParseNewDeck(payload.UserReadOnlyData->at("Deck").Value);
    ASSERT_TRUE(deck.ok());
    userDeck.deck = *deck;
    // Both lists are only appended to below, so without clearing them a second call would keep the
    // earlier account's entries.
    userDeck.metaNimbrelInstances.clear();
    userInventory.itemInstances.clear();
    for (const auto& item : payload.UserInventory.value_or(std::vector<Platform::Backend::ItemInstance>{}))
        userInventory.itemInstances.push_back(ToItemInstance(item));
    // Walks a copy, so the loop stays valid even if parsing changes the cached list.
    for (const auto& item : std::vector(userInventory.itemInstances))
        inventory->ParsePlayfabItem(item);
    // Has to follow the parsing above: a deck entry names its parts by instance id, and each id is
    // looked up in records, where at() throws if it is not there.
    for (const auto& entry : userDeck.deck.nimbs) {
        DataModels::MetaNimbrelInstance nimbrel;
        nimbrel.Hex = entry.hex;
        nimbrel.Direction = entry.direction;
        nimbrel.HullInstance = records.metaHullInstances.at(entry.shapeInstanceId);
        if (!entry.balloonInstanceId.empty())
            nimbrel.SkillInstance = records.metaSkillInstances.at(entry.balloonInstanceId);
        for (const auto& mod : entry.modifiers)
            nimbrel.Modifiers.push_back(records.metaModInstances.at(mod));
        userDeck.metaNimbrelInstances.push_back(nimbrel);
    }
    bool fetched = false;
    inventory->GetItemsByClasses(
        {}, "", [&](const PlayFabInventory::CatalogItems&) { fetched = true; },
        [&] { ADD_FAILURE() << "no catalog"; }, false);
    ASSERT_TRUE(Pump([&] { return fetched; }));
    // Drops what the login itself logged and broadcast, so a test sees only the effects of its own
    // calls.
    log.Clear();
    _events.clear();
}

Platform::Backend::GetUserInventoryResult BackendOps::ServerInventory() {
    std::optional<Platform::Backend::GetUserInventoryResult> result;
    client->GetUserInventory(
        {}, [&](const Platform::Backend::GetUserInventoryResult& r) { result = r; },
        [&](const Platform::Backend::ServiceError& e) { ADD_FAILURE() << e.GenerateErrorReport(); });
    EXPECT_TRUE(Pump([&] { return result.has_value(); }));
    return result.value_or(Platform::Backend::GetUserInventoryResult{});
}

// Keyed by instance id, so the order of the items does not matter. An item without RemainingUses
// gets -1, which keeps it apart from a stack at zero: 3 uses give {ItemId, 3}, none set gives
// {ItemId, -1}.
std::map<std::string, std::pair<std::string, int>>
BackendOps::Holdings(const std::vector<ItemInstance>& items) {
    std::map<std::string, std::pair<std::string, int>> out;
    for (const auto& item : items)
        out[item.ItemInstanceId] = {item.ItemId, item.RemainingUses.value_or(-1)};
    return out;
}

// Must build the same shape as the other overload, -1 included, or equal inventories would compare
// as different.
std::map<std::string, std::pair<std::string, int>>
BackendOps::Holdings(const std::vector<Platform::Backend::ItemInstance>& items) {
    std::map<std::string, std::pair<std::string, int>> out;
    for (const auto& item : items)
        out[item.ItemInstanceId] = {item.ItemId, item.RemainingUses.value_or(-1)};
    return out;
}

const ItemInstance* BackendOps::FirstCached(const std::string& itemId) const {
    return userInventory.GetFirstInstanceById(itemId);
}

// Returns copies in order of arrival, collected since construction or since the clearing at the
// end of LoginAndLoad.
std::vector<BackendOps::Params> BackendOps::EventsNamed(const std::string& name) const {
    std::vector<Params> out;
    for (const auto& [event, params] : _events)
        if (event == name)
            out.push_back(params);
    return out;
}

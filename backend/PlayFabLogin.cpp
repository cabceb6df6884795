/*
 * Logs the player in by device id and fills the game's data from the answer. Attempt is a routine
 * that takes the steps in order: login, version gate, maintenance gate, title tables, stores,
 * player setup, items and catalog. A step waits on an Engine::Completion that its success and
 * failure callbacks both feed, so each outcome is handled right after the co_await. Failures end
 * in ReportError, which stops the routines and tells loginCallbacks; the two gates end the attempt
 * through callbacks of their own. The answer is kept in _loginInfo, which the later steps read
 * again.
 */
#include "backend/PlayFabLogin.h"

#include "backend/ItemConversion.h"
#include "backend/PlayFabConnection.h"
#include "backend/PlayFabInventory.h"
#include "backend/PlayFabNews.h"
#include "backend/PlayFabStore.h"
#include "backend/PlayFabUtil.h"
#include "backend/PlayFabVersionChecker.h"
#include "backend/TitleDataTables.h"
#include "data/DeckReader.h"
#include "engine/Completion.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "platform/JsonMapper.h"
#include "platform/backend/BackendClient.h"
#include "shell/analytics/EventBroadcaster.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <variant>

namespace Nimbrel::PlayFab {

namespace {

using Platform::Backend::LoginResult;
using Platform::Backend::ServiceError;

// A step whose failure callback carries nothing.
struct Failed {};

// What a cloud-script step answers: its result, the script's failure code, or an error.
template <class T> using StepAnswer = std::variant<T, NimbrelPlayFabErrorCode, std::string>;

// The error a failed step reports.
template <class T> std::optional<std::string> StepError(const StepAnswer<T>& answer) {
    // A code that ErrorCodeName does not know is shown as its number, so the report still tells
    // which one came. The message alternative passes through unchanged, and a result gives
    // nullopt, meaning that the step succeeded.
    if (const auto* code = std::get_if<NimbrelPlayFabErrorCode>(&answer)) {
        auto name = ErrorCodeName(*code);
        return "CloudScriptError: " +
               (name ? std::string(*name) : std::to_string(static_cast<std::int32_t>(*code)));
    }
    if (const auto* message = std::get_if<std::string>(&answer))
        return *message;
    return std::nullopt;
}

Engine::Result<std::vector<std::string>> ReadTextList(const std::string& what, const std::string& json) {
    auto list = Platform::JsonMapper::FromJson<std::vector<std::string>>(json);
    if (!list)
        return Engine::Error{what + " is not a list of texts: " + list.error().Message};
    return list;
}

// Null when the key is absent. The pointer leads into the map's own entry, so it holds only as
// long as that map lives and keeps the entry.
const std::string* ReadOnlyValue(const PlayFabLogin::ReadOnlyData& data, const char* key) {
    auto it = data.find(key);
    return it == data.end() ? nullptr : &it->second.Value;
}

} // namespace

PlayFabLogin::PlayFabLogin(PlayFabConfig* config,
                           Platform::Backend::GetPlayerCombinedInfoRequestParams infoParams,
                           const Assets& assets)
    : _config(config), _infoParams(std::move(infoParams)), _assets(assets) {
    assert(_config && "no PlayFabConfig on the PlayFab template");
}

// Defined here, where BackendClient is a complete type, as the destructor of the unique_ptr in
// _client needs.
PlayFabLogin::~PlayFabLogin() = default;

void PlayFabLogin::Awake() {
    _util = &Sibling<PlayFabUtil>(*this);
    _store = &Sibling<PlayFabStore>(*this);
    _news = &Sibling<PlayFabNews>(*this);
    _versionChecker = &Sibling<PlayFabVersionChecker>(*this);
    _playfabInventory = &Sibling<PlayFabInventory>(*this);
    _settings = _config->GetSettings();
    auto& connection = Sibling<PlayFabConnection>(*this);
    connection.SetSettings(_settings);
    // The client below is built from the shared settings, which are dereferenced there without a
    // check. They must therefore be updated first, and a failure leaves before a client is made.
    if (auto updated = _config->UpdateSharedSettings(); !updated) {
        Engine::Log::Error(updated.error().Message);
        return;
    }
    // A client that the connection already has is kept. Otherwise this object owns the new one
    // through _client and the connection gets only a plain pointer to it.
    if (!connection.hasClient()) {
        _client = std::make_unique<Platform::Backend::BackendClient>(Engine::Runtime::Current().mainThread(),
                                                                     **PlayFabConfig::GetSharedSettings());
        connection.SetClient(_client.get());
    }
}

Platform::Backend::BackendClient& PlayFabLogin::Client() {
    return Sibling<PlayFabConnection>(*this).client();
}

void PlayFabLogin::Login() {
    // Stopping the previous attempt first keeps two of them from writing the same player data in
    // turns.
    StopAttempt();
    _attemptRoutine = StartRoutine(Attempt());
}

Engine::Routine PlayFabLogin::Attempt() {
    const auto& device = Engine::Runtime::Current().device();
    Platform::Backend::LoginWithAndroidDeviceIDRequest request;
    request.TitleId = _settings.TitleId;
    request.AndroidDeviceId = device.uniqueIdentifier();
    request.OS = device.operatingSystem;
    request.AndroidDevice = device.deviceModel;
    // An unknown device gets an account on its first login; the answer then has NewlyCreated set,
    // which leads to the bootstrap step further down.
    request.CreateAccount = true;
    request.InfoRequestParameters = _infoParams;
    Engine::Completion<std::variant<LoginResult, ServiceError>> login;
    Client().LoginWithAndroidDeviceID(std::move(request), login.Callback(), login.Callback());
    const auto& answer = co_await login;
    if (const auto* error = std::get_if<ServiceError>(&answer)) {
        ReportError(error->GenerateErrorReport());
        co_return;
    }
    const LoginResult& result = std::get<LoginResult>(answer);

    // The version gate: title data names the oldest version that may play.
    static const TitleData kNone;
    const TitleData& loginTitle = result.InfoResultPayload && result.InfoResultPayload->TitleData
                                      ? *result.InfoResultPayload->TitleData
                                      : kNone;
    auto minimum = loginTitle.find(TitleDataKeys::AndroidMinVersion);
    // Title data without a minimum version counts as a required update, not as permission to play.
    // Both gates come before ApplyLoginAnswer, so a player held at either one leaves the session
    // ticket, the tables and the player info as they were.
    if (minimum == loginTitle.end()) {
        if (loginCallbacks)
            loginCallbacks->OnMustUpdate("no version");
        co_return;
    }
    if (!_versionChecker->CheckMinVersion(minimum->second)) {
        if (loginCallbacks)
            loginCallbacks->OnMustUpdate(minimum->second);
        co_return;
    }

    // The maintenance gate: a notice for this version or a later one holds the player here.
    Engine::Completion<std::variant<std::optional<MaintenanceData>, Failed>> maintenance;
    // The failure callback takes no arguments, so a small lambda puts the Failed marker into the
    // completion. That keeps a failed check apart from an empty optional, which means that there
    // is no notice and lets the player through.
    _versionChecker->GetMaintenanceData(maintenance.Callback(),
                                        [done = maintenance.Callback()] { done(Failed{}); });
    const auto& news = co_await maintenance;
    if (std::holds_alternative<Failed>(news)) {
        ReportError("error_checking_maintenance");
        co_return;
    }
    if (const auto& notice = std::get<std::optional<MaintenanceData>>(news);
        notice && _versionChecker->CheckMaintenanceVersion(*notice)) {
        if (loginCallbacks)
            loginCallbacks->OnMaintenance(notice->Message);
        co_return;
    }
    _versionChecker->StartTimer();

    // The tables the answer carries, then the stores they name.
    auto hasStores = ApplyLoginAnswer(result);
    if (!hasStores) {
        ReportError(hasStores.error().Message);
        co_return;
    }
    if (*hasStores) {
        // Empty once every store has answered.
        Engine::Completion<std::optional<ServiceError>> stores;
        _store->UpdateStoreData(stores.Callback(), stores.Callback());
        const auto& storeError = co_await stores;
        if (storeError) {
            ReportError(storeError->GenerateErrorReport());
            co_return;
        }
    }

    // The player: set up by the server when new, else as stored with its tutorials brought up to date.
    const auto& payload = _loginInfo->InfoResultPayload;
    // Copies, held by the routine across its waits. A missing payload or a missing part of it
    // becomes an empty map, which sends the player to the bootstrap branch because the
    // Bootstrapped key is then absent.
    const ReadOnlyData readOnly =
        payload ? payload->UserReadOnlyData.value_or(ReadOnlyData{}) : ReadOnlyData{};
    const TitleData title = payload ? payload->TitleData.value_or(TitleData{}) : TitleData{};
    std::vector<Platform::Backend::ItemInstance> inventory;
    std::string deckText;
    // Both tests are needed. When an earlier attempt created the account but ended before the
    // bootstrap, the next login no longer reports it as newly created, and only the missing key
    // shows that the player still has to be set up.
    if (_loginInfo->NewlyCreated || !readOnly.contains(UserReadOnlyDataKeys::Bootstrapped)) {
        Engine::Completion<StepAnswer<BootstrapData>> bootstrap;
        BootstrapPlayer(bootstrap.Callback(), bootstrap.Callback(), bootstrap.Callback());
        const auto& bootstrapped = co_await bootstrap;
        if (auto error = StepError(bootstrapped)) {
            ReportError(*error);
            co_return;
        }
        const auto& data = std::get<BootstrapData>(bootstrapped);
        if (auto applied = ApplyBootstrap(data); !applied) {
            ReportError(applied.error().Message);
            co_return;
        }
        // The inventory and the deck come from the bootstrap's own answer, since the login payload
        // was read before the server set the player up.
        inventory = data.UserInventory;
        deckText = data.Deck;
    } else {
        Engine::Completion<StepAnswer<std::vector<std::string>>> tutorials;
        UpdateCompletedTutorials(readOnly, title, tutorials.Callback(), tutorials.Callback(),
                                 tutorials.Callback());
        const auto& updated = co_await tutorials;
        if (auto error = StepError(updated)) {
            ReportError(*error);
            co_return;
        }
        ApplyStoredPlayer(std::get<std::vector<std::string>>(updated));
        // The payload is dereferenced without a test because this branch needs the Bootstrapped
        // key, which can only have come from an existing payload. ApplyStoredPlayer rests on the
        // same fact.
        inventory = payload->UserInventory.value_or(std::vector<Platform::Backend::ItemInstance>{});
        const std::string* deck = ReadOnlyValue(readOnly, UserReadOnlyDataKeys::Deck);
        deckText = deck ? *deck : "";
    }

    // The items: a deck that cannot be read fails the attempt before anything is replaced.
    auto deck = HandleUserDeck(deckText);
    if (!deck) {
        ReportError(deck.error().Message);
        co_return;
    }
    Engine::Completion<bool> catalog;
    // The empty class list asks for the whole catalog, and the final false for a fetch that
    // bypasses the cache. The items are stored before the answer is awaited, so a failed catalog
    // fetch reports an error with the new inventory and deck already in place.
    _playfabInventory->GetItemsByClasses(
        {}, TitleDataTables::HandleCatalogVersion(title),
        [done = catalog.Callback()](const PlayFabInventory::CatalogItems&) { done(true); },
        [done = catalog.Callback()] { done(false); }, false);
    StoreItems(inventory, std::move(*deck));
    const bool catalogLoaded = co_await catalog;
    if (!catalogLoaded) {
        ReportError("login_error");
        co_return;
    }
    if (loginCallbacks)
        loginCallbacks->OnLoginSuccess();
    EventBroadcaster::Broadcast("login_succeeded");
}

// Copies the login answer into the session fields and the game's data. The result is true when
// there are stores to load, false when there are none, and an error when a table cannot be taken
// over. Attempt reads _loginInfo afterwards, so this has to run before the player steps.
Engine::Result<bool> PlayFabLogin::ApplyLoginAnswer(const LoginResult& result) {
    sessionTicket = result.SessionTicket;
    playFabId = result.PlayFabId;
    _loginInfo = result;
    Sibling<PlayFabConnection>(*this).SetPlayFabId(playFabId);

    const auto payload =
        result.InfoResultPayload.value_or(Platform::Backend::GetPlayerCombinedInfoResultPayload{});
    const TitleData title = payload.TitleData.value_or(TitleData{});
    auto& data = _assets.data;

    TitleDataTables::HandleAnalytics(title);
    // For a player without a display name this starts a second routine, which runs beside the
    // attempt; the login does not wait for the name.
    HandleGuestName(payload.PlayerProfile);
    TitleDataTables::HandleNewsVersion(title);
    TitleDataTables::HandleRateBox(title);
    TitleDataTables::HandleLocalNotifications(title);
    PlayerInfo::CurrencyList currencies;
    for (const auto& [code, balance] : payload.UserVirtualCurrency.value_or(std::map<std::string, int>{}))
        currencies.emplace_back(code, balance);
    data.playerInfo->SetCurrencies(currencies, true);

    // The braced list calls all five handlers, in this order, before the loop looks at the first
    // result. A bad table therefore does not keep the later ones from being applied, and the first
    // failure in the list is the one returned.
    for (auto handled :
         {TitleDataTables::HandleGameTables(title, *data.gameShapes, *data.gameBalloons),
          TitleDataTables::HandleMetaTables(title, *data.metaShapes, *data.metaBalloons, *data.metaMods),
          TitleDataTables::HandleCraftTables(title, *data.metaCraftInfo),
          TitleDataTables::HandleLevelInfo(title, *_assets.levelInfo),
          TitleDataTables::HandleSlotArenas(title, *data.userDeck)})
        if (!handled)
            return handled.error();
    return TitleDataTables::HandleStoreOrder(title, *_assets.stores);
}

void PlayFabLogin::BootstrapPlayer(std::function<void(const BootstrapData&)> onSuccess, OnFailure onFailure,
                                   OnError onError) {
    _util->ExecuteCloudScript(
        "BootstrapPlayer", std::nullopt,
        [onSuccess = std::move(onSuccess)](const Platform::JsonValue& result) -> Engine::Result<void> {
            auto data = Platform::JsonMapper::FromValue<BootstrapData>(result);
            if (!data)
                return data.error();
            if (onSuccess)
                onSuccess(*data);
            return {};
        },
        std::move(onFailure), std::move(onError));
}

// Tells whether the title's skip list names a tutorial that the player's completed list lacks.
// With a skip list of "a" and "b", a completed list of "a" gives true, and "a", "b", "c" gives
// false. No skip list gives false; with one present, a player without any completed list gives
// true before either text is parsed.
Engine::Result<bool> PlayFabLogin::UserHasDeprecatedTutorials(const ReadOnlyData& readOnlyData,
                                                              const TitleData& titleData) {
    auto skip = titleData.find(TitleDataKeys::SkipTutorials);
    if (skip == titleData.end())
        return false;
    const std::string* completedText = ReadOnlyValue(readOnlyData, UserReadOnlyDataKeys::TutorialsCompleted);
    if (!completedText)
        return true;
    auto skipped = ReadTextList("Title data \"skip-tutorials\"", skip->second);
    if (!skipped)
        return skipped.error();
    auto completed = ReadTextList("Read-only \"TutorialsCompleted\"", *completedText);
    if (!completed)
        return completed.error();
    return std::any_of(skipped->begin(), skipped->end(), [&](const std::string& id) {
        return std::find(completed->begin(), completed->end(), id) == completed->end();
    });
}

// Delivers the completed tutorials, from the server when it has to add skipped ones and otherwise
// from the stored text. In the second case, and when a list cannot be read, the callback runs
// before this method returns, so callers must be ready for the answer by the time they call.
void PlayFabLogin::UpdateCompletedTutorials(const ReadOnlyData& readOnlyData, const TitleData& titleData,
                                            std::function<void(const std::vector<std::string>&)> onSuccess,
                                            OnFailure onFailure, OnError onError) {
    auto lacking = UserHasDeprecatedTutorials(readOnlyData, titleData);
    if (!lacking) {
        if (onError)
            onError(lacking.error().Message);
        return;
    }
    if (*lacking) {
        _util->ExecuteCloudScript(
            "UpdateCompletedTutorials", std::nullopt,
            [onSuccess = std::move(onSuccess)](const Platform::JsonValue& result) -> Engine::Result<void> {
                auto list = result.Get(UserReadOnlyDataKeys::TutorialsCompleted);
                if (!list)
                    return list.error();
                auto tutorials = Platform::JsonMapper::FromValue<std::vector<std::string>>(*list);
                if (!tutorials)
                    return tutorials.error();
                if (onSuccess)
                    onSuccess(*tutorials);
                return {};
            },
            std::move(onFailure), std::move(onError));
        return;
    }
    // The check above returns early without parsing the completed list when the title has no skip
    // list, so the text may be read here for the first time and can still fail. A player without
    // the entry gets an empty list.
    std::vector<std::string> tutorials;
    if (const std::string* text = ReadOnlyValue(readOnlyData, UserReadOnlyDataKeys::TutorialsCompleted)) {
        auto read = ReadTextList("Read-only \"TutorialsCompleted\"", *text);
        if (!read) {
            if (onError)
                onError(read.error().Message);
            return;
        }
        tutorials = std::move(*read);
    }
    if (onSuccess)
        onSuccess(tutorials);
}

Engine::Result<void> PlayFabLogin::ApplyBootstrap(const BootstrapData& data) {
    auto& player = *_assets.data.playerInfo;
    // The list is parsed before the player is touched, so an unreadable one returns its error with
    // arena, statistics and tutorials unchanged.
    std::vector<std::string> tutorials;
    if (auto it = data.UserReadOnlyData.find(UserReadOnlyDataKeys::TutorialsCompleted);
        it != data.UserReadOnlyData.end()) {
        auto read = ReadTextList("Bootstrap \"TutorialsCompleted\"", it->second);
        if (!read)
            return read.error();
        tutorials = std::move(*read);
    }
    // The result carries the arena as the server set it; without one the arena stays unnamed.
    player.SetArena(data.Arena.value_or(""));
    HandleStatistics(data.PlayerStatistics);
    player.tutorialsCompleted = std::move(tutorials);
    return {};
}

void PlayFabLogin::ApplyStoredPlayer(const std::vector<std::string>& tutorials) {
    const auto& payload = *_loginInfo->InfoResultPayload;
    const ReadOnlyData readOnly = payload.UserReadOnlyData.value_or(ReadOnlyData{});
    auto& player = *_assets.data.playerInfo;
    const std::string* arena = ReadOnlyValue(readOnly, UserReadOnlyDataKeys::Arena);
    // A stored player without an arena entry starts in "arena-1", unlike the bootstrap path, which
    // leaves the name empty.
    player.SetArena(arena ? *arena : "arena-1");
    HandleStatistics(payload.PlayerStatistics.value_or(std::vector<Platform::Backend::StatisticValue>{}));
    player.tutorialsCompleted = tutorials;
}

void PlayFabLogin::HandleStatistics(const std::vector<Platform::Backend::StatisticValue>& statistics) {
    auto& player = *_assets.data.playerInfo;
    // The list holds only the statistics that the server has for this player, so level and
    // experience go back to their starting values first. A list with only a player level of 7
    // gives level 7 and experience 0, whatever an earlier login had set. Names that match none of
    // the three keys are ignored.
    player.SetLevel(1, true);
    player.SetXp(0, true);
    for (const auto& statistic : statistics) {
        if (statistic.StatisticName == StatisticsKeys::Trophies)
            player.SetMedal(statistic.Value, true);
        else if (statistic.StatisticName == StatisticsKeys::PlayerExperience)
            player.SetXp(statistic.Value, true);
        else if (statistic.StatisticName == StatisticsKeys::PlayerLevel)
            player.SetLevel(statistic.Value, true);
    }
}

// Parses the deck and makes sure that no two entries share a slot. One clash renumbers the whole
// deck by list position: slots 0, 2, 2 become 0, 1, 2. Distinct slots stay as stored, even out of
// order or with gaps, so 3, 1 remains 3, 1.
Engine::Result<NimbrelServer::NimbrelDeck> PlayFabLogin::HandleUserDeck(const std::string& deckText) {
    auto deck = NimbrelServer::DeckReader::ParseNewDeck(deckText);
    if (!deck)
        return Engine::Error{"The stored deck cannot be read: " + deck.error().Message};
    auto& nimbs = deck->nimbs;
    bool shared = false;
    for (std::size_t i = 0; i < nimbs.size() && !shared; ++i)
        for (std::size_t j = i + 1; j < nimbs.size() && !shared; ++j)
            shared = nimbs[i].equipedSlot == nimbs[j].equipedSlot;
    if (shared)
        for (std::size_t i = 0; i < nimbs.size(); ++i)
            nimbs[i].equipedSlot = static_cast<int>(i);
    return deck;
}

// Replaces the cached inventory, deck and item records with the player's current ones. The order
// matters: the records are built from the stored instances, and HandleMetaInstances then looks the
// deck's entries up in those records.
void PlayFabLogin::StoreItems(const std::vector<Platform::Backend::ItemInstance>& inventory,
                              NimbrelServer::NimbrelDeck deck) {
    auto& data = _assets.data;
    data.userInventory->itemInstances.clear();
    for (const auto& item : inventory)
        data.userInventory->itemInstances.push_back(ToItemInstance(item));
    data.userDeck->deck = std::move(deck);
    // Records of items no longer owned go: the hangars list every record.
    *data.metaInstanceDescriptors = MetaInstanceDescriptors{};
    // The loop walks a copy, so its iterators stay valid whatever ParsePlayfabItem does to the
    // cached list.
    for (const auto& item : std::vector(data.userInventory->itemInstances))
        _playfabInventory->ParsePlayfabItem(item);
    HandleMetaInstances();
    HandleNymbSlots();
}

void PlayFabLogin::HandleMetaInstances() {
    auto& deck = *_assets.data.userDeck;
    const auto& records = *_assets.data.metaInstanceDescriptors;
    // Looks an id up in one of the record maps and returns a copy of the record. An unknown id
    // gives a default-built record of that map's type, so a mod that is no longer owned still
    // takes its place in Modifiers and the later ones do not move up.
    auto find = [](const auto& map, const std::string& id, const char* what) {
        auto it = map.find(id);
        if (it != map.end())
            return it->second;
        // An entry naming an item the player no longer owns shows as empty rather than failing the login.
        Engine::Log::Warning(std::string("Deck entry names a ") + what + " the player does not own: " + id);
        return typename std::decay_t<decltype(map)>::mapped_type{};
    };
    deck.metaNimbrelInstances.clear();
    for (const auto& entry : deck.deck.nimbs) {
        DataModels::MetaNimbrelInstance nimbrel;
        nimbrel.Hex = entry.hex;
        nimbrel.Direction = entry.direction;
        for (const auto& mod : entry.modifiers)
            nimbrel.Modifiers.push_back(find(records.metaModInstances, mod, "mod"));
        nimbrel.HullInstance = find(records.metaHullInstances, entry.shapeInstanceId, "hull");
        // An empty balloon id means that the entry carries no skill, so it is passed over without
        // the warning that an unknown id would log.
        if (!entry.balloonInstanceId.empty())
            nimbrel.SkillInstance = find(records.metaSkillInstances, entry.balloonInstanceId, "skill");
        deck.metaNimbrelInstances.push_back(std::move(nimbrel));
    }
}

void PlayFabLogin::HandleNymbSlots() {
    const auto& items = _assets.data.userInventory->itemInstances;
    // The number of unlocked slots is the number of owned instances of the "deck-slot" class:
    // three of them among ten items give 3. It counts the cached inventory, which therefore has to
    // be filled first.
    _assets.data.userDeck->unlockedSlots = static_cast<int>(std::count_if(
        items.begin(), items.end(), [](const ItemInstance& item) { return item.ItemClass == "deck-slot"; }));
}

void PlayFabLogin::HandleGuestName(const std::optional<Platform::Backend::PlayerProfileModel>& profile) {
    if (profile && profile->DisplayName) {
        _assets.data.playerInfo->SetPlayerName(*profile->DisplayName);
        return;
    }
    _guestNameRoutine = StartRoutine(NameGuest());
}

Engine::Routine PlayFabLogin::NameGuest() {
    Platform::Backend::UpdateUserTitleDisplayNameRequest request;
    request.DisplayName = "Guest";
    Engine::Completion<std::variant<Platform::Backend::UpdateUserTitleDisplayNameResult, ServiceError>> named;
    Client().UpdateUserTitleDisplayName(request, named.Callback(), named.Callback());
    const auto& answer = co_await named;
    const auto* result = std::get_if<Platform::Backend::UpdateUserTitleDisplayNameResult>(&answer);
    // The name in the service's answer is used, not the one requested. When the request fails, the
    // player is still called "Guest" locally and the login goes on.
    _assets.data.playerInfo->SetPlayerName(result ? result->DisplayName : "Guest");
}

// Ends the attempt together with the guest naming it may have started. Login calls this before its
// first attempt too, when neither handle has been set yet.
void PlayFabLogin::StopAttempt() {
    StopRoutine(_attemptRoutine);
    StopRoutine(_guestNameRoutine);
}

void PlayFabLogin::ReportError(const std::string& errorType) {
    // The attempt is over: whatever else of it still answers is dropped.
    StopAttempt();
    Engine::Log::Warning("Login failed: " + errorType);
    // Called last, after the routines are stopped: a handler that starts a new login from here
    // would otherwise have its fresh attempt stopped at once.
    if (loginCallbacks)
        loginCallbacks->OnLoginError(errorType);
}

} // namespace Nimbrel::PlayFab

/*
 * Brings up a real backend process, signs a fresh player in and copies the login's answer into the
 * fixture's own data members, which the game's components then share by pointer. The constructor
 * prepares what needs no service: templates, message box, busy overlay and the registered data
 * bundle. SetUp does the rest in a fixed order: tables, service, client, account, bootstrap,
 * second login, components, catalog. Requests answer through callbacks, so each one is followed by
 * Pump until a flag is set. The remaining methods read stored data back or operate the workshop's
 * widgets for a test.
 */
#include "tests/hangar/SignedInWorkshopFixture.h"

#include "backend/ItemConversion.h"
#include "backend/PlayFabCrafting.h"
#include "backend/PlayFabDataAssets.h"
#include "backend/PlayFabErrorHandler.h"
#include "backend/PlayFabUtil.h"
#include "content/core/ContentFolder.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/battle/BoardContent.h"
#include "content/templates/hangar/WorkshopTemplates.h"
#include "content/templates/shell/ShellContent.h"
#include "data/DeckReader.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "hangar/workshop/Crafting.h"
#include "hangar/workshop/HangarDeckBuilding.h"
#include "hangar/workshop/ItemInstanceCard.h"
#include "hangar/workshop/ItemInstanceGroup.h"
#include "hangar/workshop/NimbFactory.h"
#include "hangar/workshop/PopupBalloon.h"
#include "hangar/workshop/PopupHull.h"
#include "hangar/workshop/PopupModifier.h"
#include "shell/ui/FeedbackView.h"
#include "shell/ui/LoadingViewHandler.h"
#include "tests/support/RemotePeers.h"
#include "tests/support/TickUntil.h"
#include "tests/support/TitleTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace Platform::Backend;
using namespace std::chrono_literals;

// Templates are registered before they are instantiated, and the tagged objects are looked up
// after that. EXPECT is used because a constructor cannot contain ASSERT, which needs a function
// returning void.
SignedInWorkshopFixture::SignedInWorkshopFixture() {
    Nimbrel::Content::RegisterBoardContent(rt());
    Nimbrel::Content::RegisterShellTemplates(rt());
    Nimbrel::Content::RegisterWorkshopTemplates(rt());
    EXPECT_TRUE(Nimbrel::Content::LoadLocalizationTables(rt()).ok());
    rt().Instantiate(Nimbrel::Content::FeedbackTemplate);
    rt().Instantiate(Nimbrel::Content::LoadingTemplate);
    feedback = rt().FindWithTag(Nimbrel::Feedback::FeedbackView::Tag)
                   ->GetComponent<Nimbrel::Feedback::FeedbackView>();
    loading = rt().FindWithTag(Nimbrel::Common::LoadingViewHandler::Tag)
                  ->GetComponent<Nimbrel::Common::LoadingViewHandler>();
    // The event is static and the handler captures this fixture, so the connection is kept as a
    // member instead of being dropped.
    _messages = Nimbrel::Feedback::FeedbackView::OnMessageShown.Connect(
        [this](const std::string& title, const std::string& text) { messages.emplace_back(title, text); });
    // The bundle holds addresses, so it can be registered while the members are still empty; what
    // SetUp loads later shows through it.
    auto assets = std::make_shared<Nimbrel::PlayFab::PlayFabDataAssets>(Nimbrel::PlayFab::PlayFabDataAssets{
        &playerInfo, &userDeck, &userInventory, &catalog, &records, &craft, &metaShapes, &metaBalloons,
        &metaMods, &gameShapes, &gameBalloons});
    rt().RegisterAsset(Nimbrel::Content::kPlayFabDataAssetsPath, assets);
}

// The localization is static state and would otherwise carry over into the next test.
SignedInWorkshopFixture::~SignedInWorkshopFixture() {
    Engine::LocalizedText::SetLocalization(nullptr);
}

void SignedInWorkshopFixture::SetUp() {
#ifdef NIMBREL_BACKEND_EXECUTABLE
    TitleTables tables =
        TitleTables::Load(std::filesystem::path(NIMBREL_BACKEND_CONTENT) / "title-data.json");
    // Copied into the existing members instead of replacing them, because the registered bundle
    // already points at these objects.
    metaShapes = tables.metaShapes;
    metaMods = tables.metaMods;
    metaBalloons = tables.metaBalloons;
    gameShapes = tables.gameShapes;
    gameBalloons = tables.gameBalloons;
    craft = tables.craft;

    ::setenv("NIMBREL_BACKEND_SECRET_KEY", RemoteTests::RandomHex(32).c_str(), 1);
    // The environment variable is set first, since a process takes its environment when it starts.
    service = std::make_unique<BackendServiceProcess>(NIMBREL_BACKEND_EXECUTABLE, NIMBREL_BACKEND_CONTENT);
    ASSERT_TRUE(service->running()) << service->errorOutput();
    // requestTimeout is read here, so a test that shortens it has to do so before SetUp reaches
    // this line.
    client = std::make_unique<BackendClient>(runtime->mainThread(),
                                             BackendSettings{service->url(), "nimbrel", requestTimeout, ""});
    // A random id gives an unused device, which is why the login below must report a newly created
    // account.
    device = "workshop-" + RemoteTests::RandomHex(8);
    auto created = Login(device);
    ASSERT_TRUE(created && created->NewlyCreated);
    ExecuteCloudScriptRequest bootstrap;
    bootstrap.FunctionName = "BootstrapPlayer";
    // Means "answered", not "succeeded": both callbacks set it, so an error is reported at once
    // instead of after the full wait.
    bool booted = false;
    client->ExecuteCloudScript(
        bootstrap, [&](const ExecuteCloudScriptResult&) { booted = true; },
        [&](const ServiceError& e) {
            ADD_FAILURE() << e.GenerateErrorReport();
            booted = true;
        });
    ASSERT_TRUE(Pump([&] { return booted; }));
    // The first login's answer dates from before BootstrapPlayer ran, so inventory, deck and
    // currencies are requested afresh.
    auto signedIn = Login(device);
    ASSERT_TRUE(signedIn && signedIn->InfoResultPayload && signedIn->InfoResultPayload->UserReadOnlyData);
    const auto& payload = *signedIn->InfoResultPayload;
    // An absent inventory counts as an empty one.
    for (const auto& item : payload.UserInventory.value_or(std::vector<Platform::Backend::ItemInstance>{}))
        userInventory.itemInstances.push_back(Nimbrel::PlayFab::ToItemInstance(item));
    auto deck = NimbrelServer::DeckReader::ParseNewDeck(payload.UserReadOnlyData->at("Deck").Value);
    ASSERT_TRUE(deck.ok());
    userDeck.deck = *deck;
    for (const auto& [code, amount] : payload.UserVirtualCurrency.value_or(std::map<std::string, int>{}))
        playerInfo.SetCurrency(code, amount, true);
    playerInfo.tutorialsCompleted = std::vector<std::string>{};

    // The same pointers as in the bundle registered by the constructor, so the components and
    // whoever loads that asset work on the same objects.
    Nimbrel::PlayFab::PlayFabDataAssets assets{&playerInfo, &userDeck,   &userInventory, &catalog,
                                               &records,    &craft,      &metaShapes,    &metaBalloons,
                                               &metaMods,   &gameShapes, &gameBalloons};
    auto& playFab = Make("PlayFab");
    playFab.SetTag("PlayFab");
    // Client, settings and player id are in place before the other components join the object and
    // before the catalog request goes out.
    auto& connection = playFab.AddComponent<Nimbrel::PlayFab::PlayFabConnection>();
    connection.SetClient(client.get());
    connection.SetSettings({"nimbrel", Platform::Backend::CloudScriptRevisionOption::Live, 0});
    connection.SetPlayFabId(signedIn->PlayFabId);
    playFab.AddComponent<Nimbrel::PlayFab::PlayFabErrorHandler>();
    playFab.AddComponent<Nimbrel::PlayFab::PlayFabUtil>();
    inventory = &playFab.AddComponent<Nimbrel::PlayFab::PlayFabInventory>(assets);
    profile = &playFab.AddComponent<Nimbrel::PlayFab::PlayFabProfile>(assets);
    crafting = &playFab.AddComponent<Nimbrel::PlayFab::PlayFabCrafting>(assets);
    bool fetched = false;
    inventory->FecthCatalog(
        "", [&](const Nimbrel::PlayFab::PlayFabInventory::CatalogItems&) { fetched = true; },
        [&] {
            ADD_FAILURE() << "no catalog";
            fetched = true;
        },
        false);
    ASSERT_TRUE(Pump([&] { return fetched; }));
#else
    // Skipping in SetUp also skips the test body, so these tests do not fail on a build without
    // the service.
    GTEST_SKIP() << "the backend service is not built";
#endif
}

// The client goes first so that it does not outlive the process it talks to. The connection
// component keeps a raw pointer to it, so nothing may send requests after this. After a skipped
// SetUp both pointers are null and reset does nothing.
void SignedInWorkshopFixture::TearDown() {
    client.reset();
    service.reset();
}

// CreateAccount makes the first call for a device create the player, and later calls with the same
// id return to that player. The result stays empty on an error or when no answer comes in time,
// and the test is marked as failed in either case.
std::optional<LoginResult> SignedInWorkshopFixture::Login(const std::string& deviceId) {
    LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = deviceId;
    request.OS = "Android 14";
    request.AndroidDevice = "Pixel 8";
    request.CreateAccount = true;
    GetPlayerCombinedInfoRequestParams info;
    info.GetUserInventory = info.GetUserReadOnlyData = info.GetUserVirtualCurrency = true;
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

std::string SignedInWorkshopFixture::StoredDeck() {
    return StoredReadOnly("Deck");
}

// Logs in again instead of looking at userDeck or the other local members, so a change that was
// made locally but never saved is not mistaken for a stored one.
std::string SignedInWorkshopFixture::StoredReadOnly(const std::string& key) {
    auto again = Login(device);
    if (!again || !again->InfoResultPayload || !again->InfoResultPayload->UserReadOnlyData)
        return "";
    const auto& data = *again->InfoResultPayload->UserReadOnlyData;
    auto found = data.find(key);
    return found == data.end() ? "" : found->second.Value;
}

// The limit of ten seconds lies above the default request time-out of five, so a request that
// times out can still report its error before the wait is given up.
bool SignedInWorkshopFixture::Pump(const std::function<bool()>& done) {
    return TickUntil(*runtime, done, 10s);
}

// The tap is sent to a screen position, so the event system decides what receives it; Pick, by
// contrast, clicks the buttons directly.
void SignedInWorkshopFixture::Tap(Engine::GameObject& object) {
    const Engine::Vector2 centre = Engine::RectTransform::Of(object)->screenRect().center();
    Engine::EventSystem::Current().Tap(centre);
    rt().RunFrames(1);
}

// The wait covers the time in which the box does not yet accept an answer. The handler is then
// called directly, without a tap.
void SignedInWorkshopFixture::Confirm() {
    rt().RunFor(0.5);
    feedback->OnConfirmationButtonClick();
}

void SignedInWorkshopFixture::Cancel() {
    rt().RunFor(0.5);
    feedback->OnCancelButtonClick();
}

// The counter drops just on a matching item, because && skips the second test otherwise. For items
// a, b, a and nth 1, the first a lowers it to 0, b is passed over and the second a is returned.
// With too few matches the result is empty.
std::string SignedInWorkshopFixture::InstanceOf(const std::string& itemId, int nth) const {
    for (const auto& item : userInventory.itemInstances)
        if (item.ItemId == itemId && nth-- == 0)
            return item.ItemInstanceId;
    return "";
}

Nimbrel::Workshop::Crafting& SignedInWorkshopFixture::MakeCraftingPopup() {
    namespace Content = Nimbrel::Content;
    auto& root = Make("Crafting");
    // Switched off before the component is added, so the component does not become active while
    // its fields are still unset.
    root.SetActive(false);
    auto& popup = root.AddComponent<Nimbrel::Workshop::Crafting>();
    popup._groupTemplate = Content::kWorkshopGroupTemplate;
    popup._groupContainer = &Make("Groups", &root);
    // These point at the fixture's own tables and player, so the popup sees what SetUp loaded and
    // must not be used after the fixture is gone.
    popup._cachedMetaShapeInfo = &metaShapes;
    popup._cachedMetaBalloonInfo = &metaBalloons;
    popup._cachedMetaModInfo = &metaMods;
    popup._cachedGameBalloonInfo = &gameBalloons;
    popup._cachedCraftInfo = &craft;
    popup._playerInfo = &playerInfo;
    popup._popupHull = Content::BuildHullPopup(rt(), root).GetComponent<Nimbrel::Workshop::PopupHull>();
    popup._popupsFade = &Make("Fade", &root);
    return popup;
}

void SignedInWorkshopFixture::Pick(Nimbrel::Workshop::HangarDeckBuilding& screen,
                                   Nimbrel::Hangar::LIST_TYPE type, const std::string& instanceId) {
    using Nimbrel::Hangar::LIST_TYPE;
    namespace Workshop = Nimbrel::Workshop;
    // Cards are named after their instance id, which is how the right one is found among several
    // of the same item. Destroyed groups and cards can still be listed as children, so they are
    // passed over.
    for (auto* group : screen._nimbFactory->ListContainer(type)->children())
        if (!group->destroyed())
            for (auto* card : group->GetComponent<Workshop::ItemInstanceGroup>()->_cardsContainer->children())
                if (card->name() == instanceId && !card->destroyed()) {
                    card->GetComponent<Workshop::ItemInstanceCard>()->_useButton->Click();
                    rt().RunFor(0.3);
                    // The mod popup is the default, so a type other than HULL or SKILL is checked
                    // against it.
                    Workshop::PopupPart* popup = screen._popupMod;
                    if (type == LIST_TYPE::HULL)
                        popup = screen._popupHull;
                    else if (type == LIST_TYPE::SKILL)
                        popup = screen._popupBalloon;
                    EXPECT_TRUE(popup->gameObject().activeSelf());
                    EXPECT_TRUE(screen._popupBG->activeSelf());
                    // Confirms that the popup was opened to use the item and not to craft or
                    // upgrade it.
                    EXPECT_EQ(popup->_buttonLabel->term(), "USE");
                    popup->buttonUse->Click();
                    rt().RunFor(0.5);
                    EXPECT_FALSE(popup->gameObject().activeSelf());
                    // Leaves at the first match; the clicks may have changed the lists these loops
                    // are walking.
                    return;
                }
    ADD_FAILURE() << "no card " << instanceId << " on the list";
}

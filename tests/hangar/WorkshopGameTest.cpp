/*
 * Runs the workshop build of the game end to end against a backend service in the same process,
 * and checks deck slots and deck saving through the real scenes. SetUp starts the service first,
 * then the runtime, the root scene and the PlayFab object; a test calls SignIn before it opens the
 * hangar. Waiting goes through Pump, which ticks the runtime until a condition holds, because
 * logins, script calls and scene loads complete over several ticks. What the game shows or holds
 * is compared with the title data file or with the deck read back from the service.
 */
#include "backend/IPlayFabLogin.h"
#include "backend/PlayFabLogin.h"
#include "backend/PlayFabUtil.h"
#include "content/core/ContentFolder.h"
#include "content/root/RootScene.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/LocalizedText.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "hangar/workshop/DeployZone.h"
#include "hangar/workshop/HangarDeckBuilding.h"
#include "hangar/workshop/HangarHome.h"
#include "hangar/workshop/NimbDeployCard.h"
#include "peers/backend/Service.h"
#include "platform/JsonValue.h"
#include "platform/PushService.h"
#include "platform/SocialSdk.h"
#include "platform/VelmoraLibrary.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendSettings.h"
#include "shell/analytics/AnalyticsHub.h"
#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneControl.h"
#include "tests/support/InProcessBackend.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TickUntil.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace std::chrono_literals;
using Nimbrel::SceneManagement::SceneName;
using Talvex::SceneManagement::SceneControl;

namespace {

// Grants the signed-in player one more deck slot.
constexpr const char* kGrantSlot = R"JS(
handlers.TestGrantSlot = function (args) {
    server.GrantItemsToUser({ PlayFabId: currentPlayerId, ItemIds: ['deck-slot'] });
    return { Success: true };
};
)JS";

// Adds no behaviour to SceneBase; it gives the intro scene a scene component without the real
// intro content.
class IntroStandIn : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {};

// The workshop build's root scene and scene table, signed in through the login road against the
// backend service (in this process, on 127.0.0.1), so that the deck slot list reads the title data
// of the login as the game does.
class WorkshopGameTest : public ::testing::Test, public Nimbrel::PlayFab::IPlayFabLogin {
protected:
    void SetUp() override {
        // The service works on a copy, so the script added next never lands in the source content
        // folder.
        std::filesystem::copy(NIMBREL_BACKEND_CONTENT, content.path(),
                              std::filesystem::copy_options::recursive);
        // The temporary stream is flushed and closed at the end of this statement, so the script
        // is complete on disk before the service starts with this folder.
        std::ofstream(content.path() / "cloudscript" / "zz-test.js") << kGrantSlot;
        // StartInProcessBackend can fail fatally inside its own body; the wrapper ends SetUp here
        // in that case, so service is not dereferenced on the next line.
        ASSERT_NO_FATAL_FAILURE(StartInProcessBackend(data.path() / "data", content.path(), service));
        const int port = service->Port();
        serviceUrl = "http://127.0.0.1:" + std::to_string(port);

        // The three platform objects are installed before the runtime is created. The fixture
        // keeps its own shared pointers to them for the whole test.
        Platform::VelmoraLibrary::Install(library);
        Platform::SocialSdk::Install(social);
        Platform::PushService::Install(push);
        runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::ManualClock>(1.0 / 30));
        auto& rt = *runtime;
        rt.application().version = "1.0.0";
        rt.SetDevice(Engine::Device(kDevice));
        ASSERT_TRUE(Nimbrel::Content::LoadLocalizationTables(rt).ok());
        assets = Nimbrel::Content::MakePlayerDataAssets();
        Nimbrel::Content::RegisterPlayerDataAssets(rt, assets, {serviceUrl, "NIMBREL", 5000ms, ""});
        Nimbrel::Content::RegisterPlayFabTemplate(rt);
        Nimbrel::Content::RegisterGameScenes(
            rt,
            {[](Engine::Scene& scene) { scene.CreateObject("Intro").AddComponent<IntroStandIn>(); }, nullptr},
            Nimbrel::Content::HangarChoice::Workshop);
        rt.OpenRootScene(Nimbrel::Content::kRootSceneBuildIndex);
        // Waits for both conditions: a main scene is known and the change to it has ended. The
        // null check on control matters because the condition is polled while the root scene may
        // still be starting.
        ASSERT_TRUE(Pump([&] {
            auto* control = SceneControl::Instance();
            return control && control->currentMainInfo() && !control->isChangingMainScene();
        }));
        playFab = rt.Instantiate("PlayFab");
        ASSERT_TRUE(playFab);
        // The tests replace the main scene several times. Keeping this object across loads is what
        // lets the raw playFab pointer stay usable for a later SignIn or GrantSlot.
        rt.DontDestroyOnLoad(*playFab);
    }
    // The order matters: the static localization pointer is cleared before the runtime it points
    // into is destroyed, and the runtime goes before the service it talks to. The service may be
    // null here, because TearDown also runs when SetUp stopped early.
    void TearDown() override {
        Engine::LocalizedText::SetLocalization(nullptr);
        runtime.reset();
        if (service)
            service->Stop();
        // A static flag outlives the fixture, so it is put back to false for the tests that follow
        // in the same process.
        Talvex::Analytics::AnalyticsHub::useSocialSDK = false;
    }

    // Hands TickUntil a 15 second limit. The result tells whether the condition was met, so
    // callers wrap it in ASSERT_TRUE or EXPECT_TRUE.
    bool Pump(const std::function<bool()>& done) { return TickUntil(*runtime, done, 15s); }
    void SignIn() {
        auto* login = playFab->GetComponent<Nimbrel::PlayFab::PlayFabLogin>();
        // Cleared on each call, so a second sign-in waits for its own OnLoginSuccess and not for
        // the flag left by the first.
        _loggedIn = false;
        // The fixture itself receives the login callbacks. Only OnLoginSuccess ends the wait
        // below; the other callbacks record a failure and leave the flag false.
        login->loginCallbacks = this;
        login->Login();
        ASSERT_TRUE(Pump([&] { return _loggedIn; })) << "no login";
    }
    // Calls the handler that SetUp wrote into the copied cloud script folder. All three callbacks
    // set answered, so a refused or failed call ends the wait at once and is reported by its own
    // message, not by a timeout.
    void GrantSlot() {
        bool answered = false;
        playFab->GetComponent<Nimbrel::PlayFab::PlayFabUtil>()->ExecuteCloudScript(
            "TestGrantSlot", std::nullopt,
            [&](const Platform::JsonValue&) -> Engine::Result<void> {
                answered = true;
                return {};
            },
            [&](Nimbrel::PlayFab::NimbrelPlayFabErrorCode) {
                ADD_FAILURE() << "no slot granted";
                answered = true;
            },
            [&](const std::string& message) {
                ADD_FAILURE() << message;
                answered = true;
            });
        ASSERT_TRUE(Pump([&] { return answered; }));
    }
    // Every button of the loaded scenes with that object name.
    Engine::Button* ButtonNamed(const std::string& name) {
        // Returns the first active match. An inactive button with the same name is skipped, so
        // nullptr can also mean that the button exists but is hidden, which lets the tests poll
        // this until a dialog or scene shows it.
        for (auto* button : runtime->FindObjectsOfType<Engine::Button>())
            if (button->gameObject().name() == name && button->gameObject().activeInHierarchy())
                return button;
        return nullptr;
    }
    // The deck as the service stores it, read through a login of its own as the same device.
    std::string StoredDeck() {
        // A separate client, so the read does not go through the game's login or its cached player
        // data. It is given the runtime's main thread, and the Pump below keeps that runtime
        // ticking until an answer arrives.
        Platform::Backend::BackendClient client(runtime->mainThread(), {serviceUrl, "NIMBREL", 5000ms, ""});
        Platform::Backend::LoginWithAndroidDeviceIDRequest request;
        request.AndroidDeviceId = kDevice;
        Platform::Backend::GetPlayerCombinedInfoRequestParams info;
        info.GetUserReadOnlyData = true;
        request.InfoRequestParameters = info;
        // Stays empty when the player has no stored deck or the login fails. The failure case is
        // also reported through ADD_FAILURE.
        std::string deck;
        bool answered = false;
        client.LoginWithAndroidDeviceID(
            request,
            [&](const Platform::Backend::LoginResult& result) {
                // The payload and its read-only data are both optional, so each is checked before
                // the lookup of "Deck".
                if (result.InfoResultPayload && result.InfoResultPayload->UserReadOnlyData)
                    if (auto it = result.InfoResultPayload->UserReadOnlyData->find("Deck");
                        it != result.InfoResultPayload->UserReadOnlyData->end())
                        deck = it->second.Value;
                answered = true;
            },
            [&](const Platform::Backend::ServiceError& e) {
                ADD_FAILURE() << e.GenerateErrorReport();
                answered = true;
            });
        // EXPECT is used here and in LockedCardText because the fatal ASSERT macros compile only
        // in functions that return void.
        EXPECT_TRUE(Pump([&] { return answered; }));
        return deck;
    }
    // The locked card's text in the deck-building popup opened from the hangar home's button.
    std::string LockedCardText() {
        auto* control = SceneControl::Instance();
        EXPECT_TRUE(control->LoadMainScene(SceneName::HANGAR, nullptr, std::nullopt, std::nullopt, false));
        // HangarHome can be found while the scene change is still under way, so the wait also asks
        // for the change to have ended.
        EXPECT_TRUE(Pump([&] {
            return runtime->FindFirstObjectOfType<Nimbrel::Workshop::HangarHome>() &&
                   !control->isChangingMainScene();
        }));
        auto* home = runtime->FindFirstObjectOfType<Nimbrel::Workshop::HangarHome>();
        if (!home)
            return "no home";
        home->_buttonDeckBuilding->Click();
        Nimbrel::Workshop::HangarDeckBuilding* popup = nullptr;
        // The lambda stores the popup it finds, so the pointer is ready for use when the wait
        // ends.
        EXPECT_TRUE(Pump([&] {
            popup = runtime->FindFirstObjectOfType<Nimbrel::Workshop::HangarDeckBuilding>();
            return popup != nullptr;
        }));
        runtime->RunFrames(3);
        if (!popup)
            return "no popup";
        auto* cards = popup->_deployZone->_cardsEmptyContainer;
        auto* locked = cards->FindChild("LOCKED");
        if (!locked)
            return "no locked card";
        // The locked card has to be the last child: with n children it sits at index n - 1, after
        // the slots the player owns.
        EXPECT_EQ(cards->GetChild(cards->childCount() - 1), locked) << "the locked card follows the slots";
        return locked->FindChild("Trophies")->GetComponent<Engine::Text>()->text;
    }
    // Reads the source folder, not the copy the service runs on. The two agree on title data
    // because SetUp only adds a script file to the copy. A key that is not in the file yields a
    // JSON null, and get then throws, which fails the test.
    static std::string TitleData(const std::string& key) {
        std::ifstream in(std::string(NIMBREL_BACKEND_CONTENT) + "/title-data.json");
        return nlohmann::json::parse(in)[key].get<std::string>();
    }

    void OnLoginSuccess() override { _loggedIn = true; }
    // Records a failure without ending the test; _loggedIn stays false, so SignIn also fails once
    // its wait runs out.
    void OnLoginError(const std::string& type) override { ADD_FAILURE() << "login error " << type; }
    void OnMustUpdate(const std::string& version) override { ADD_FAILURE() << "must update " << version; }
    void OnMaintenance(const std::map<std::string, std::string>&) override { ADD_FAILURE() << "maintenance"; }

    // Both the runtime's device and the login in StoredDeck use this id, which is what makes them
    // the same player on the service.
    static constexpr const char* kDevice = "0ced5107c0ced5107c0ced5107c0ced5";
    // Both folders are declared before the service, so they are destroyed after it.
    TempFolder content;
    TempFolder data;
    std::string serviceUrl;
    std::unique_ptr<NimbrelBackend::Service> service;
    std::shared_ptr<Platform::VelmoraLibrary> library = std::make_shared<Platform::VelmoraLibrary>();
    std::shared_ptr<Platform::SocialSdk> social = std::make_shared<Platform::SocialSdk>();
    std::shared_ptr<Platform::PushService> push = std::make_shared<Platform::PushService>();
    Nimbrel::Content::PlayerDataAssets assets;
    std::unique_ptr<Engine::Runtime> runtime;
    // Not owned here: the object belongs to the runtime, and the pointer must not be used after
    // TearDown has reset that.
    Engine::GameObject* playFab = nullptr;
    bool _loggedIn = false;
};

// The card shows the price of the first slot not yet owned: with 3 slots it reads
// trophies_for_slot_4, and after one grant trophies_for_slot_5. The grant changes the player on
// the service, so the test signs in again before it reads the card a second time.
TEST_F(WorkshopGameTest, TheLockedCardNamesTheTrophiesOfTheNextSlot) {
    SignIn();
    EXPECT_EQ(LockedCardText(), TitleData("trophies_for_slot_4")) << "a new player owns 3 slots";
    GrantSlot();
    SignIn();
    EXPECT_EQ(LockedCardText(), TitleData("trophies_for_slot_5")) << "with a fourth slot";
}

// Follows one Nimbrel through the whole path: it is removed in the deck-building popup, the stored
// deck is still unchanged after the popup closes, and the new deck reaches the service only once
// the ready button is pressed in the fleet lobby.
TEST_F(WorkshopGameTest, ANimbrelTakenOutIsLeftOutOfTheDeckTheFleetLobbySavesBeforeAMatch) {
    SignIn();
    LockedCardText(); // the deck-building popup is open
    auto* popup = runtime->FindFirstObjectOfType<Nimbrel::Workshop::HangarDeckBuilding>();
    ASSERT_NE(popup, nullptr);
    auto* cards = popup->_deployZone->_cardsContainer;
    // Fixes the starting point: the new player's deck holds two cards, so index 1 exists and one
    // card is left after the removal.
    ASSERT_EQ(cards->childCount(), 2u);
    // Copied into a string of its own, because the card it comes from is taken out of the deck
    // further down.
    const std::string takenOut =
        cards->GetChild(1)->GetComponent<Nimbrel::Workshop::NimbDeployCard>()->shapeInstanceId();
    const std::string before = StoredDeck();
    // Without this check the final search for the id could pass simply because the id had never
    // been in the stored deck.
    ASSERT_NE(before.find(takenOut), std::string::npos);
    cards->GetChild(1)->GetComponent<Engine::Button>()->Click();
    // Clicking a deck card asks for confirmation first. The button is polled for, and the box then
    // gets a second of run time before it is answered.
    ASSERT_TRUE(Pump([&] { return ButtonNamed("ConfirmButton") != nullptr; }));
    runtime->RunFor(1.0);
    ButtonNamed("ConfirmButton")->Click();
    runtime->RunFrames(2);
    popup->_buttonBack->Click();
    // The back button does not remove the popup at once, so the test waits until it can no longer
    // be found before it reads the stored deck.
    ASSERT_TRUE(
        Pump([&] { return !runtime->FindFirstObjectOfType<Nimbrel::Workshop::HangarDeckBuilding>(); }));
    EXPECT_EQ(StoredDeck(), before) << "taking out saves nothing";

    // The fleet lobby's save before the match is the deck the match server reads.
    auto* control = SceneControl::Instance();
    ASSERT_TRUE(control->LoadMainScene(SceneName::FLEET, nullptr, std::nullopt, std::nullopt, false));
    // Asks for the button as well as the end of the scene change, since the next step clicks it.
    ASSERT_TRUE(Pump([&] { return ButtonNamed("RandomizeButton") && !control->isChangingMainScene(); }));
    runtime->RunFor(1.0);
    ButtonNamed("RandomizeButton")->Click();
    runtime->RunFor(1.0);
    ASSERT_NE(ButtonNamed("ReadyButton"), nullptr);
    ButtonNamed("ReadyButton")->Click();
    // Each poll makes a full login through StoredDeck, which runs a Pump of its own inside this
    // one. The wait ends as soon as the stored text differs from the one taken before the removal.
    ASSERT_TRUE(Pump([&] { return StoredDeck() != before; })) << "the lobby saved the deck";
    const std::string saved = StoredDeck();
    EXPECT_EQ(saved.find(takenOut), std::string::npos) << saved;
    // The service must hold exactly what the game holds locally, not merely a deck without the
    // removed id.
    EXPECT_EQ(saved, assets.userDeck->deck.ToJson());
}

} // namespace

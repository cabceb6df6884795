/*
 * Plays the login from the intro to the first mission and through its error, maintenance, update
 * and reload paths, over a real service. A test may edit the copied content first, then starts the
 * run, waits for a scene or a message, and checks the filled assets, the log and the event counts.
 * Faults set on the service make single requests fail, and Confirm takes the retry that the
 * message box offers. Server-side changes to the player go through the two helper scripts,
 * followed by a Reload that logs in again.
 */
#include "tests/backend/LoginFixture.h"

#include "backend/PlayFabVersionChecker.h"
#include "content/templates/backend/IntroTemplate.h"
#include "content/templates/missions/MissionAssets.h"
#include "data/DeckReader.h"
#include "data/MetaInstanceDescriptors.h"
#include "data/PlayerInfo.h"
#include "data/UserDeck.h"
#include "data/UserInventory.h"
#include "shell/tutorial/MissionDescriptors.h"

#include <nlohmann/json.hpp>

using namespace std::chrono_literals;
using Nimbrel::Scene::IntroContext;
using Nimbrel::SceneManagement::SceneName;

namespace {

// Server-side helpers in the copied content: they act on the signed-in player.
constexpr const char* kTestScripts = R"JS(
handlers.TestSetReadOnly = function (args) { server.UpdateUserReadOnlyData({ PlayFabId: currentPlayerId, Data: args }); return { Success: true }; };
handlers.TestRevoke = function (args) { server.RevokeInventoryItem({ PlayFabId: currentPlayerId, ItemInstanceId: args.id }); return { Success: true }; };
)JS";

class LoginRoad : public ::testing::Test, public LoginRun {
protected:
    // The scripts are added in the constructor because they have to be in the content folder
    // before Start.
    LoginRoad() { AddScript(kTestScripts); }

    std::shared_ptr<Nimbrel::MissionDescriptors> Missions() const {
        return runtime->LoadAssetShared<Nimbrel::MissionDescriptors>(Nimbrel::Content::kFTUEBattlesPath);
    }
    // The intro again, as the periodic check opens it.
    void Reload() {
        // A fresh context carries isReload, which the periodic check's test also finds on the
        // intro.
        auto context = std::make_shared<IntroContext>();
        context->isReload = true;
        control->LoadMainScene(SceneName::INTRO, context, std::nullopt, std::nullopt, true);
        // Waits until INTRO is the main scene. Without this step a following WaitForMain(MISSION)
        // could be met at once by the mission that was still open.
        ASSERT_TRUE(Pump([&] { return MainScene() == SceneName::INTRO; }));
    }
    // A first start through to the first mission.
    void FirstStart() {
        Start();
        ASSERT_TRUE(WaitForMain(SceneName::MISSION)) << Message();
    }
};

} // namespace

TEST_F(LoginRoad, ANewDeviceIsSetUpAsGuestAndGoesToTheFirstMission) {
    FirstStart();
    const auto& player = *assets.playerInfo;
    // The name may arrive after the mission has opened, so it is waited for and not read once.
    EXPECT_TRUE(Pump([&] { return player.PlayerName == "Guest"; })) << player.PlayerName;
    EXPECT_EQ(player.Arena, "arena-1");
    EXPECT_EQ(player.Level, 1);
    EXPECT_EQ(player.tutorialsCompleted, std::vector<std::string>{});
    EXPECT_GT(player.Currency("GO"), 0);
    EXPECT_EQ(Count("login_succeeded"), 1);

    // The first mission of the table, with its start context.
    auto missions = Missions();
    ASSERT_FALSE(missions->map.empty());
    EXPECT_EQ(missions->map.front().first, "basic_shot");
    EXPECT_EQ(Opened(SceneName::MISSION)->context, missions->map.front().second->contextOnInit);

    // Everything in place: deck, one resolved nimbrel per entry, records, tables and stores.
    const auto& deck = *assets.userDeck;
    ASSERT_FALSE(deck.deck.nimbs.empty());
    // The sizes have to agree before the loop, which pairs deck entry i with resolved record i.
    ASSERT_EQ(deck.metaNimbrelInstances.size(), deck.deck.nimbs.size());
    for (std::size_t i = 0; i < deck.deck.nimbs.size(); ++i)
        EXPECT_EQ(deck.metaNimbrelInstances[i].HullInstance.ItemInstanceId,
                  deck.deck.nimbs[i].shapeInstanceId);
    EXPECT_FALSE(assets.metaInstanceDescriptors->metaHullInstances.empty());
    EXPECT_FALSE(assets.userInventory->itemInstances.empty());
    EXPECT_FALSE(assets.catalog->items.empty());
    EXPECT_EQ(assets.metaShapes->map.size(), 5u);
    EXPECT_FALSE(assets.levelsInfo->levels.empty());
    EXPECT_EQ(assets.userDeck->arenaForSlot4, "arena-3");
    EXPECT_EQ(assets.storeInfo->stores.size(), assets.storeInfo->storesOrder.size());
    // The log search at the end needs a ticket with content, because find reports an empty text as
    // present in each line.
    EXPECT_FALSE(Login()->sessionTicket.empty());
    ASSERT_TRUE(Login()->GetLoginInfo());
    EXPECT_TRUE(Login()->GetLoginInfo()->NewlyCreated);
    EXPECT_TRUE(runtime->FindWithTag("Server"));
    EXPECT_TRUE(library->WaitUntilIdle());

    // The device id and the ticket never reach the log.
    for (const auto& line : log.lines()) {
        // The installed device id is the fixed kDevice, so a plain text search is enough to find
        // it.
        EXPECT_EQ(line.Text.find(kDevice), std::string::npos) << line.Text;
        EXPECT_EQ(line.Text.find(Login()->sessionTicket), std::string::npos) << line.Text;
    }
}

TEST_F(LoginRoad, AReturningDeckSharingSlotsIsRenumberedOnTheDeviceOnly) {
    FirstStart();
    auto deck = assets.userDeck->deck;
    // With a single entry no slot would be shared and the test would prove nothing.
    ASSERT_GE(deck.nimbs.size(), 2u);
    // Putting each entry into slot 2 makes them all collide. After the reload their slots follow
    // their position: 0, 1 and so on.
    for (auto& entry : deck.nimbs)
        entry.equipedSlot = 2;
    const std::string shared = deck.ToJson();
    // The deck is stored as text inside the JSON argument, so the exact text can be compared with
    // the server's copy later.
    RunScript("TestSetReadOnly", nlohmann::json({{"Deck", shared}}).dump());

    Reload();
    ASSERT_TRUE(WaitForMain(SceneName::MISSION)) << Message();
    // One success from the first start and one from the reload.
    EXPECT_EQ(Count("login_succeeded"), 2);
    ASSERT_EQ(assets.userDeck->deck.nimbs.size(), deck.nimbs.size());
    for (std::size_t i = 0; i < deck.nimbs.size(); ++i)
        EXPECT_EQ(assets.userDeck->deck.nimbs[i].equipedSlot, static_cast<int>(i));
    EXPECT_EQ(assets.userDeck->metaNimbrelInstances.size(), deck.nimbs.size());
    EXPECT_FALSE(Login()->GetLoginInfo()->NewlyCreated);
    // The server keeps the deck as it was stored.
    const auto& readOnly = *Login()->GetLoginInfo()->InfoResultPayload->UserReadOnlyData;
    // Equal text shows that the renumbering was not written back.
    EXPECT_EQ(readOnly.at("Deck").Value, shared);
    EXPECT_EQ(PlayFabObjects().size(), 1u) << "a reload creates no second backend object";
}

TEST_F(LoginRoad, SkipTutorialsTheReturningPlayerLacksAreCompletedByTheServer) {
    EditTitleData([](auto& title) {
        // Two plain strings become a JSON array here. The library would build an object only if
        // each element were itself a pair that starts with a string.
        title["skip-tutorials"] = nlohmann::ordered_json{"basic_shot", "shoot_shapes"};
    });
    FirstStart();
    // The first login creates the account and leaves the list empty; the skipping happens on the
    // reload, when the player already exists.
    EXPECT_EQ(assets.playerInfo->tutorialsCompleted, std::vector<std::string>{})
        << "a new account bootstraps";

    Reload();
    ASSERT_TRUE(WaitForMain(SceneName::MISSION)) << Message();
    EXPECT_EQ(assets.playerInfo->tutorialsCompleted,
              (std::vector<std::string>{"basic_shot", "shoot_shapes"}));
    // The first mission left is the third of the table.
    auto missions = Missions();
    // Entries 0 and 1 are the two tutorials just completed, so the mission to open is entry 2.
    EXPECT_EQ(missions->map[2].first, "skill_tease");
    EXPECT_EQ(Opened(SceneName::MISSION)->context, missions->map[2].second->contextOnInit);
}

TEST_F(LoginRoad, AFailedStoreRequestEndsInTheLoginErrorAndItsRetry) {
    Start();
    // The last value limits the fault to one request, so the retry after Confirm gets through. It
    // is set after Start, since the service does not exist earlier, and before the first pump.
    service->SetFault("GetStoreItems", {NimbrelBackend::FaultKind::ServerError, 0ms, 1});
    ASSERT_TRUE(WaitForMessage("LOGIN_ERROR"));
    EXPECT_EQ(Count("login_succeeded"), 0);
    PumpFor(300ms); // the other stores' answers belong to the failed attempt
    // Answers that were still on their way must not complete the attempt that has already failed.
    EXPECT_EQ(Count("login_succeeded"), 0);
    Confirm();
    ASSERT_TRUE(WaitForMain(SceneName::MISSION)) << Message();
    EXPECT_EQ(Count("login_succeeded"), 1);
}

TEST_F(LoginRoad, EachLoginErrorConfirmationSendsOneLogin) {
    Start();
    // Three faults for three rounds: the login sent by the third confirmation is the fourth and
    // succeeds.
    service->SetFault("LoginWithAndroidDeviceID", {NimbrelBackend::FaultKind::ServerError, 0ms, 3});
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(WaitForMessage("LOGIN_ERROR")) << i;
        // Checked before each Confirm: after the first failure there is one line, after the second
        // two. A confirmation that sent two logins would push the count ahead of the round.
        EXPECT_EQ(LogCount("Login failed: "), i + 1);
        Confirm();
    }
    ASSERT_TRUE(WaitForMain(SceneName::MISSION)) << Message();
    EXPECT_EQ(LogCount("Login failed: "), 3);
    EXPECT_EQ(Count("login_succeeded"), 1);
}

// The text is taken in the current language, en. A notice that lacks it falls back to a localized
// term, so the box still says something.
TEST_F(LoginRoad, AMaintenanceNoticeHoldsTheIntro) {
    struct Case {
        const char* name;
        nlohmann::ordered_json message;
        std::string shown;
    };
    const Case cases[] = {
        {"current language", {{"en", "Back at noon"}, {"es", "Volvemos a mediodía"}}, "Back at noon"},
        {"other languages only", {{"es", "Volvemos a mediodía"}}, "MAINTENANCE_LOGIN_MESSAGE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own content and service, so it builds a separate run; the fixture's
        // own run is not started here.
        LoginRun run;
        // The minimum version equals the one Start gives the app, so no update is due and the
        // notice alone decides. The body is passed on as JSON text within the news entry.
        auto body =
            nlohmann::ordered_json{{"Version", {{"android_min_version", "1.0.0"}}}, {"Message", c.message}};
        run.EditNews([&](auto& news) {
            news["News"].push_back({{"NewsId", "m"},
                                    {"Timestamp", "2024-05-03T09:00:00Z"},
                                    {"Title", "#maintenance#"},
                                    {"Body", body.dump()}});
        });
        run.Start();
        ASSERT_TRUE(run.WaitForMessage(c.shown)) << run.Message();
        EXPECT_EQ(run.Count("app_popup_view"), 1);
        // The button is hidden, so the player has no way past the notice.
        EXPECT_FALSE(run.Feedback()._confirmationButton->gameObject().activeSelf()) << "nothing closes it";
        run.PumpFor(200ms);
        // The extra frames would let a login that went on in spite of the notice show itself.
        EXPECT_EQ(run.MainScene(), SceneName::INTRO);
        EXPECT_EQ(run.Count("login_succeeded"), 0);
    }
}

TEST_F(LoginRoad, AnOutdatedAppIsSentToTheStore) {
    Start();
    // Set after Start, which would overwrite it with 1.0.0.
    runtime->application().version = "0.9";
    ASSERT_TRUE(WaitForMessage("UPDATE_GAME"));
    EXPECT_EQ(LogCount("YOU ARE USING VERSION: 0.9. YOU NEED TO UPDATE TO VERSION 1.0.0 TO PLAY THE GAME!"),
              1);
    Confirm();
    // Compares the whole list, so the store page must be opened exactly once and nothing else with
    // it.
    EXPECT_EQ(runtime->application().openedUrls(), std::vector<std::string>{Nimbrel::Content::StorePageUrl});
    EXPECT_TRUE(runtime->isQuitting());
}

TEST_F(LoginRoad, AFailedPeriodicCheckReloadsTheIntroOnTheSameBackendObject) {
    FirstStart();
    // Kept so that the end of the test can tell the same object from a new one with the same tag.
    auto* playFab = runtime->FindWithTag("PlayFab");
    auto* checker = playFab->GetComponent<Nimbrel::PlayFab::PlayFabVersionChecker>();
    ASSERT_TRUE(checker->isChecking());
    // With -1 the fault lasts until ClearFaults, so the check fails whenever it is sent.
    service->SetFault("GetTitleData", {NimbrelBackend::FaultKind::ServerError, 0ms, -1});

    // Due after ten minutes of the engine's real time, not before.
    const double due = checker->timeout() - runtime->time().realtimeSinceStartup;
    // Ten minutes are 600 s; the margin of 10 s covers the time that passed since the check was
    // armed.
    EXPECT_GT(due, 590);
    // Leaves 2 s. The 30 frames use up one of them without a message, and the 3 s added afterwards
    // pass the time-out by about 2 s.
    clock->Advance(due - 2);
    runtime->RunFrames(30); // one second of frames: still before the time-out
    EXPECT_EQ(Message(), "");
    clock->Advance(3);
    ASSERT_TRUE(WaitForMessage("MAINTENANCE_DISCONNECT_MESSAGE"));
    // The check rests while the message is shown and is running again after the new login.
    EXPECT_FALSE(checker->isChecking());
    EXPECT_EQ(Feedback()._confirmationButtonLocalize->term(), "RECONNECT_BUTTON");
    // Cleared before Confirm, because the login that follows would meet the same fault.
    service->ClearFaults();
    Confirm();

    ASSERT_TRUE(Pump([&] { return MainScene() == SceneName::INTRO; }));
    // Looked up while INTRO is still the main scene, as the mission replaces it soon after.
    auto* intro = runtime->FindFirstObjectOfType<Nimbrel::Scene::Intro>();
    ASSERT_TRUE(intro && intro->context);
    EXPECT_TRUE(intro->context->isReload);
    ASSERT_TRUE(WaitForMain(SceneName::MISSION)) << Message();
    EXPECT_EQ(Count("login_succeeded"), 2);
    // Comparing the whole list proves both that the object is the old one and that no second one
    // was added.
    EXPECT_EQ(PlayFabObjects(), std::vector<Engine::GameObject*>{playFab});
    EXPECT_TRUE(checker->isChecking());
}

TEST_F(LoginRoad, UnreadableAnswersEndInTheLoginError) {
    struct Case {
        const char* name;
        // Runs before Start, while the content can still be changed.
        std::function<void(LoginRun&)> prepare;
    };
    // The first case copies a valid level-1 table to level 0, so it is the level that gets it
    // refused and not its contents. The others break the syntax of a table, leave out a required
    // one, or spoil a news body.
    const Case cases[] = {
        {"a level-0 table",
         [](LoginRun& run) { run.EditTitleData([](auto& t) { t["meta-hull-0"] = t["meta-hull-1"]; }); }},
        {"a table that is not JSON",
         [](LoginRun& run) { run.EditTitleData([](auto& t) { t["meta-mod-2"] = "{oops"; }); }},
        {"no level table", [](LoginRun& run) { run.EditTitleData([](auto& t) { t.erase("level-info"); }); }},
        {"an unreadable maintenance body",
         [](LoginRun& run) {
             run.EditNews([](auto& news) {
                 news["News"].push_back({{"NewsId", "m"},
                                         {"Timestamp", "2024-05-03T09:00:00Z"},
                                         {"Title", "#maintenance#"},
                                         {"Body", "not json"}});
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoginRun run;
        c.prepare(run);
        run.Start();
        ASSERT_TRUE(run.WaitForMessage("LOGIN_ERROR")) << run.Message();
        // One line means that the attempt failed once, even if more answers came in after the
        // unreadable one.
        EXPECT_EQ(run.LogCount("Login failed: "), 1);
        EXPECT_EQ(run.Count("login_succeeded"), 0);
    }
}

TEST_F(LoginRoad, StoredDecksThatCannotBeResolved) {
    FirstStart();
    // Taken as a copy, since the reloads below write to the assets.
    const auto deck = assets.userDeck->deck;
    const std::string hull = deck.nimbs.at(0).shapeInstanceId;

    // An unreadable stored deck: the login error, not a splash that waits for ever.
    RunScript("TestSetReadOnly", R"({"Deck":"not a deck"})");
    Reload();
    ASSERT_TRUE(WaitForMessage("LOGIN_ERROR"));
    // The message names the deck, which tells this failure from other login errors.
    EXPECT_EQ(LogCount("Login failed: The stored deck cannot be read"), 1);

    // Entries naming an item the player no longer owns resolve as empty records; the item's record goes.
    RunScript("TestSetReadOnly", nlohmann::json({{"Deck", deck.ToJson()}}).dump());
    // Runs while the login error is still shown: the backend object is there and the player from
    // the first start can still run scripts.
    RunScript("TestRevoke", nlohmann::json({{"id", hull}}).dump());
    // The failed login left the old record in place, so its absence further down is the work of
    // the next login.
    ASSERT_TRUE(assets.metaInstanceDescriptors->metaHullInstances.contains(hull));
    // The confirmation logs in again, this time with a readable deck whose first hull has been
    // revoked.
    Confirm();
    ASSERT_TRUE(WaitForMain(SceneName::MISSION)) << Message();
    EXPECT_FALSE(assets.metaInstanceDescriptors->metaHullInstances.contains(hull));
    // The entry keeps its place in the list and gets a default record, so the positions of deck
    // and records still match.
    EXPECT_EQ(assets.userDeck->metaNimbrelInstances.at(0).HullInstance,
              Nimbrel::DataModels::MetaHullInstance{});
    EXPECT_EQ(LogCount("Deck entry names a hull the player does not own: " + hull), 1);
}

TEST_F(LoginRoad, AnswersOfAnAbandonedAttemptAreIgnored) {
    // Takes the place of the usual callbacks and just counts, so no scene change follows from
    // these logins.
    struct Recorder : Nimbrel::PlayFab::IPlayFabLogin {
        int success = 0;
        std::vector<std::string> errors;
        void OnLoginSuccess() override { ++success; }
        void OnLoginError(const std::string& e) override { errors.push_back(e); }
        void OnMustUpdate(const std::string&) override {}
        void OnMaintenance(const std::map<std::string, std::string>&) override {}
    };
    FirstStart();
    Recorder recorder;
    auto* login = Login();
    // A plain pointer to a local object, which is why it is reset before the test ends.
    login->loginCallbacks = &recorder;
    login->Login();
    // The second call makes the first attempt obsolete. Its answers may still arrive, but they
    // must not be reported as a success or as an error.
    login->Login(); // replaces the first before any answer
    ASSERT_TRUE(Pump([&] { return recorder.success > 0; }));
    // Gives late answers time to arrive; had the first attempt also been reported, the count would
    // be 2.
    PumpFor(500ms);
    EXPECT_EQ(recorder.success, 1);
    EXPECT_TRUE(recorder.errors.empty());
    login->loginCallbacks = nullptr;
}

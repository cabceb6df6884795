#include "tests/home/ChestRun.h"

#include "backend/PlayFabKeys.h"
#include "content/root/RootScene.h"
#include "data/PlayerInfo.h"
#include "data/UserInventory.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "home/chests/ChestView.h"
#include "home/chests/ReduceKeyTimerView.h"
#include "home/news/NewsScreenViewHandler.h"
#include "home/ranking/RankingItem.h"
#include "home/ranking/RankingView.h"
#include "home/store/PackCurrency.h"
#include "home/store/PurchaseConfirmation.h"
#include "home/store/Store.h"
#include "home/store/StoreCurrency.h"
#include "home/store/StoreSpecial.h"
#include "shell/scenes/SceneControl.h"
#include "shell/services/RaveloEvents.h"
#include "shell/ui/LoadingViewHandler.h"
#include "tests/support/StepAndFaultName.h"

#include <map>
#include <thread>
#include <tuple>

using namespace std::chrono_literals;
using Nimbrel::PlayFab::NimbrelPlayFabErrorCode;
using Nimbrel::PlayFab::UpdateKeysResponse;
using Nimbrel::SceneManagement::SceneName;
using Talvex::RewardedVideo::RaveloEvents;
using Talvex::SceneManagement::SceneControl;

namespace {

// How the backend misbehaves for one request. The game gives up on an answer after 1.5 s; the
// delayed request still does its work on the server once its 2.5 s are up.
struct BackendFault {
    const char* Name;
    NimbrelBackend::Fault Fault;
    bool WorkDone; // the server did what was asked although the game saw a failure
};

const BackendFault kFaults[] = {
    {"Error500", {NimbrelBackend::FaultKind::ServerError, 0ms, 1}, false},
    {"MalformedAnswer", {NimbrelBackend::FaultKind::MalformedJson, 0ms, 1}, false},
    {"NoAnswerUntilTheTimeOut", {NimbrelBackend::FaultKind::Delay, 2500ms, 1}, true},
    {"DroppedConnection", {NimbrelBackend::FaultKind::DropConnection, 0ms, 1}, false},
    {"AnswerLostAfterTheWork", {NimbrelBackend::FaultKind::ServerError, 0ms, 1, true}, true},
};

using Holdings = std::map<std::string, std::pair<std::string, int>>;

// What the player owns: balances, items by instance and the key count with the minutes to the next.
struct State {
    std::map<std::string, int> Currencies;
    Holdings Items;
    int Keys = -1;
    long NextKeyMinutes = -1;
    bool operator==(const State&) const = default;
};

std::ostream& operator<<(std::ostream& out, const State& s) {
    for (const auto& [code, amount] : s.Currencies)
        out << code << '=' << amount << ' ';
    out << s.Items.size() << " items, " << s.Keys << " keys, next in " << s.NextKeyMinutes << " min";
    return out;
}

class HomeFault;

void Untouched(const State& before, const State& failed, bool workDone);

// One backend call that a home screen makes when the player acts, with how to reach it, what
// the player is told when it fails and what one success of it changes.
struct Step {
    const char* Name;
    const char* Operation;
    void (HomeFault::*Arrange)(); // the screen open, up to the tap that sends the call
    void (HomeFault::*Act)();     // the tap
    void (HomeFault::*Again)();   // the taps of the player's retry, from what the failure left shown
    bool (HomeFault::*Succeeded)() const;
    const char* Message; // "" when a failure is silent by design
    bool Repeatable;     // after a lost answer the retry is a second, paid-for change
    void (*Once)(const State& before, const State& after, bool workDone); // the change in all
    void (*AfterFailure)(const State& before, const State& failed, bool workDone) = Untouched;
};

void PrintTo(const Step& step, std::ostream* out) {
    *out << step.Name;
}
void PrintTo(const BackendFault& fault, std::ostream* out) {
    *out << fault.Name;
}

template <class T> T* In(Engine::Runtime& rt, SceneName name) {
    Engine::Scene* scene = rt.GetSceneByBuildIndex(Nimbrel::Content::BuildIndexOf(name));
    if (!scene || !scene->isLoaded())
        return nullptr;
    for (auto* root : scene->rootObjects())
        if (auto* found = root->GetComponentInChildren<T>(true))
            return found;
    return nullptr;
}

Holdings Of(const std::vector<Nimbrel::ItemInstance>& items) {
    Holdings out;
    for (const auto& item : items)
        out[item.ItemInstanceId] = {item.ItemId, item.RemainingUses.value_or(-1)};
    return out;
}

Holdings Of(const std::vector<Platform::Backend::ItemInstance>& items) {
    Holdings out;
    for (const auto& item : items)
        out[item.ItemInstanceId] = {item.ItemId, item.RemainingUses.value_or(-1)};
    return out;
}

// The uses held of every stacked part: a chest's parts often go into stacks already owned.
int PartUses(const Holdings& items) {
    int n = 0;
    for (const auto& [id, item] : items)
        n += item.first.starts_with("part-") ? std::max(item.second, 0) : 0;
    return n;
}

int CountOf(const Holdings& items, const std::string& prefix) {
    int n = 0;
    for (const auto& [id, item] : items)
        n += item.first.starts_with(prefix) ? 1 : 0;
    return n;
}

class HomeFault : public ChestRun, public ::testing::WithParamInterface<std::tuple<Step, BackendFault>> {
public:
    // --- the chest opening from the rack
    void ArrangeChestOpening() {
        RunScript("TutorialCompleteStage", R"(["TutorialOpenChest"])");
        RestartGame();
        ReadyRack();
        OpenDetails();
    }
    void OpenDetails() {
        _chest = FirstChestId();
        auto* slot = Slot(_chest);
        ASSERT_TRUE(slot);
        TapOn(slot->gameObject());
        ASSERT_TRUE(Pump([&] { return Details() && Details()->context; })) << Message();
    }
    // --- the tutorial's free opening, with a second chest on the rack
    void ArrangeTutorialChestOpening() {
        RunScript("TestGrant", R"({"items":["chest-common-arena-2"]})");
        RestartGame();
        ReadyRack();
        OpenDetails();
    }
    void TutorialChestAgain() {
        // The resync closed the details of a chest that the server did open: the player opens the
        // other one, which the game still asks for in the tutorial's form.
        if (!(Details() && Details()->context))
            OpenDetails();
        ActChestOpening();
    }
    void ActChestOpening() {
        // The details popup is a stand-in: its open button is its context's call.
        ASSERT_TRUE(Details() && Details()->context);
        Details()->context->openChest();
    }
    bool ChestOpened() const { return Unlock() && Unlock()->context; }

    // --- the key timer's rewarded-video cut
    void ArrangeVideoCut() {
        RunScript("TestSetKeys", R"({"keys":1,"agoMs":0})");
        RestartGame();
        ReadyRack();
        _cutFrom = ReadyRack().nextKey();
    }
    void ActVideoCut() {
        auto& rack = Rack();
        Post(RaveloEvents::ON_CHECK_REWARDED_VIDEO_AVAILABILITY, R"({"isAdReady":true})");
        TapOn(rack._rewardedVideoButton->gameObject());
        Frames(1);
        ASSERT_TRUE(rack._reduceKeyTimerView->gameObject().activeSelf());
        TapOn(rack._reduceKeyTimerView->_rewardedVideoButton->gameObject());
        Frames(1);
        const std::string trigger = "\"triggerName\":\"cut_keytimer_rewarded_video\"";
        Post(RaveloEvents::WILL_PRESENT_AD, "{\"adFormat\":\"rewarded\"," + trigger + ",\"isAdReady\":true}");
        Post(RaveloEvents::ON_AD_PRESENTATION_FINISHED,
             "{\"adFormat\":\"rewarded\"," + trigger +
                 ",\"adPlacement\":\"arena\",\"presentationSuccess\":true,\"shouldReward\":true}");
    }
    bool VideoCut() const { return Rack().nextKey() < _cutFrom - 50min && !Busy(); }

    // --- the store: a pack, the special offer, the reload of a stale listing
    void ArrangePack() {
        OpenStore();
        TapOffer(Pack("gold-pack-small").gameObject());
    }
    void ArrangeSpecialOffer() {
        OpenStore();
        TapOffer(*Special().gameObject().FindChild("BuyButton"));
    }
    void ArrangeStaleListing() {
        // The game's copy of the listing is out of date: the server sells the pack for 10 gems.
        assets.storeInfo->stores["store-gold"].storeItems.front().VirtualCurrencyPrices["GE"] = 11;
        OpenStore();
        ASSERT_EQ(Pack("gold-pack-small")._price->text, "11");
        TapOffer(Pack("gold-pack-small").gameObject());
    }
    void ActConfirm() {
        ASSERT_TRUE(Confirmation());
        TapOn(*Confirmation()->gameObject().FindChild("ConfirmButton"));
    }
    // A failed pack purchase or reload closes the confirmation: the player taps the offer again.
    void PackAgain() {
        TapOffer(Pack("gold-pack-small").gameObject());
        ActConfirm();
    }
    void ChestAgain() {
        // The resync closed the details of a chest that the server did open.
        if (Details() && Details()->context)
            ActChestOpening();
    }
    bool PackBought() const { return Message() == "store-purchase-confirmation" && !Busy(); }
    bool ListingReloaded() const {
        auto* store = In<Nimbrel::Scene::Store>(*runtime, SceneName::STORE_PLAYFAB);
        return store && !SceneControl::Instance()->isChangingMainScene() && !Busy() &&
               Pack("gold-pack-small")._price->text == "10";
    }

    // --- ranking and news, read when their screen opens
    void ArrangeNothing() {}
    void ActOpenRanking() {
        ASSERT_TRUE(Pump([&] { return !SceneControl::Instance()->isChangingMainScene(); }));
        ASSERT_TRUE(SceneControl::Instance()->LoadMainScene(SceneName::RANKING, nullptr, std::nullopt,
                                                            std::nullopt, false));
    }
    bool RankingShown() const {
        auto* view = In<RankingView>(*runtime, SceneName::RANKING);
        return view && !view->_topItems[0]->name->text->empty();
    }
    void ActOpenNews() {
        SceneControl::Instance()->UnloadPopupScene(SceneName::NEWS);
        Frames(2);
        SceneControl::Instance()->LoadPopupScene(SceneName::NEWS, nullptr, nullptr);
    }
    bool NewsShown() const {
        auto* view = In<NewsScreenViewHandler>(*runtime, SceneName::NEWS);
        return view && view->newsContainer->childCount() > 0;
    }

    // What the server holds for the player, and what the game holds and shows of it.
    State Server() {
        auto inventory = ServerInventory();
        State s;
        for (const char* code : {"GO", "GE"})
            s.Currencies[code] = static_cast<int>(inventory.VirtualCurrency[code]);
        s.Items = Of(inventory.Inventory);
        auto keys = ServerKeys();
        s.Keys = keys.Keys;
        s.NextKeyMinutes = std::chrono::duration_cast<std::chrono::minutes>(keys.NextKey + 30s).count();
        return s;
    }
    State Shown() const {
        State s;
        for (const char* code : {"GO", "GE"})
            s.Currencies[code] = assets.playerInfo->Currency(code);
        s.Items = Of(assets.userInventory->itemInstances);
        if (auto* rack = In<ChestContainer>(*runtime, SceneName::ARENA)) {
            s.Keys = rack->keys();
            s.NextKeyMinutes =
                std::chrono::duration_cast<std::chrono::minutes>(rack->nextKey() + 30s).count();
        }
        return s;
    }
    // The game's copy against the server's; the keys only while the rack shows them.
    bool ShowsTheServer() {
        State shown = Shown();
        State server = Server();
        if (shown.Keys < 0)
            server.Keys = server.NextKeyMinutes = -1;
        // The rack counts down on the game's frames, which run ahead of the wall clock here.
        if (std::abs(shown.NextKeyMinutes - server.NextKeyMinutes) <= 5)
            server.NextKeyMinutes = shown.NextKeyMinutes;
        _lastShown = shown;
        _lastServer = server;
        return shown == server;
    }
    bool Busy() const {
        auto* tagged = runtime->FindWithTag(Nimbrel::Common::LoadingViewHandler::Tag);
        return tagged && tagged->GetComponent<Nimbrel::Common::LoadingViewHandler>()->isShowing();
    }

protected:
    void SetUp() override {
        requestTimeout = 1500ms;
        StartService();
        StartGame();
    }

    UpdateKeysResponse ServerKeys() {
        std::optional<UpdateKeysResponse> answer;
        runtime->FindWithTag("PlayFab")->GetComponent<Nimbrel::PlayFab::PlayFabKeys>()->UpdateKeys(
            [&](const UpdateKeysResponse& r) { answer = r; },
            [&](NimbrelPlayFabErrorCode c) { ADD_FAILURE() << static_cast<int>(c); },
            [&](const std::string& m) { ADD_FAILURE() << m; });
        EXPECT_TRUE(Pump([&] { return answer.has_value(); }));
        return answer.value_or(UpdateKeysResponse{});
    }
    void Post(const char* type, const std::string& attributes) {
        library->PostAdEvent(type, attributes);
        ASSERT_TRUE(library->WaitUntilIdle());
        Frames(1);
    }
    void OpenStore() {
        ASSERT_TRUE(SceneControl::Instance()->LoadMainScene(SceneName::STORE_PLAYFAB, nullptr, std::nullopt,
                                                            std::nullopt, false));
        ASSERT_TRUE(Pump([&] {
            return In<Nimbrel::Scene::Store>(*runtime, SceneName::STORE_PLAYFAB) &&
                   !SceneControl::Instance()->isChangingMainScene();
        }));
        Frames(2);
    }
    Nimbrel::Scene::Store& Screen() const {
        return *In<Nimbrel::Scene::Store>(*runtime, SceneName::STORE_PLAYFAB);
    }
    Nimbrel::Scene::PurchaseConfirmation* Confirmation() const {
        return In<Nimbrel::Scene::PurchaseConfirmation>(*runtime, SceneName::PURCHASE_CONFIRMATION);
    }
    Nimbrel::Scene::PackCurrency& Pack(const std::string& itemId) const {
        for (auto* panel : Screen()._storesContainer->children())
            if (auto* currency = panel->GetComponent<Nimbrel::Scene::StoreCurrency>())
                for (auto* tile : currency->_container->children())
                    if (tile->GetComponent<Nimbrel::Scene::PackCurrency>()->itemId() == itemId)
                        return *tile->GetComponent<Nimbrel::Scene::PackCurrency>();
        ADD_FAILURE() << "no pack " << itemId;
        std::abort();
    }
    Nimbrel::Scene::StoreSpecial& Special() const {
        for (auto* panel : Screen()._storesContainer->children())
            if (auto* special = panel->GetComponent<Nimbrel::Scene::StoreSpecial>())
                return *special;
        std::abort();
    }
    void TapOffer(Engine::GameObject& offer) {
        auto* hit = TapOn(offer);
        ASSERT_EQ(hit, &offer) << (hit ? hit->name() : "nothing");
        ASSERT_TRUE(Pump([&] { return Confirmation() && Confirmation()->context; })) << "no confirmation";
        Frames(1);
    }

    std::string _chest;
    std::chrono::milliseconds _cutFrom{0};
    State _lastShown, _lastServer;
};

void NoChange(const State& before, const State& after, bool) {
    EXPECT_EQ(after, before);
}

void OneChestOpened(const State& before, const State& after, bool) {
    EXPECT_EQ(CountOf(after.Items, "chest-"), CountOf(before.Items, "chest-") - 1);
    EXPECT_EQ(after.Keys, before.Keys - 1);
    EXPECT_GT(after.Currencies.at("GO"), before.Currencies.at("GO")) << "the chest's gold";
    EXPECT_GT(PartUses(after.Items), PartUses(before.Items)) << "its parts";
}

// The tutorial opens one chest free, once; any other opening takes a key. A retry after a lost
// answer opens the other chest (a late answer's retry gets the first one's kept answer).
void TutorialChestsOpened(const State& before, const State& after, bool workDone) {
    const int opened = CountOf(before.Items, "chest-") - CountOf(after.Items, "chest-");
    EXPECT_GE(opened, 1);
    EXPECT_LE(opened, workDone ? 2 : 1);
    EXPECT_EQ(after.Keys, before.Keys - (opened - 1));
    EXPECT_GT(after.Currencies.at("GO"), before.Currencies.at("GO")) << "the chests' gold";
    EXPECT_GT(PartUses(after.Items), PartUses(before.Items)) << "their parts";
}

void TimerCut(const State& before, const State& after, bool) {
    EXPECT_EQ(after.Keys, before.Keys);
    EXPECT_NEAR(after.NextKeyMinutes, before.NextKeyMinutes - 60, 2) << "one cut an hour";
    EXPECT_EQ(after.Currencies, before.Currencies);
    EXPECT_EQ(after.Items, before.Items);
}

// The retry after a lost answer is a second purchase, paid for.
void PacksBought(const State& before, const State& after, bool workDone) {
    const int times = workDone ? 2 : 1;
    EXPECT_EQ(after.Currencies.at("GE"), before.Currencies.at("GE") - 10 * times);
    EXPECT_EQ(after.Currencies.at("GO"), before.Currencies.at("GO") + 500 * times);
    EXPECT_EQ(after.Items, before.Items);
}

// A purchase whose answer was lost leaves its chest owned, for the rack to open; the gems left
// do not buy a second.
void OfferBought(const State& before, const State& after, bool workDone) {
    EXPECT_EQ(after.Currencies.at("GE"), before.Currencies.at("GE") - 15);
    EXPECT_EQ(CountOf(after.Items, "chest-"), CountOf(before.Items, "chest-") + (workDone ? 1 : 0));
    EXPECT_EQ(after.Keys, before.Keys) << "a bought chest needs no key";
}

void OfferOpened(const State& before, const State& after, bool) {
    EXPECT_EQ(after.Currencies.at("GE"), before.Currencies.at("GE") - 15);
    EXPECT_EQ(CountOf(after.Items, "chest-"), CountOf(before.Items, "chest-")) << "the bought chest opened";
    EXPECT_GT(PartUses(after.Items), PartUses(before.Items)) << "its parts";
}

// What the server holds once the failed call ended, next to what it held before.
void Untouched(const State& before, const State& failed, bool workDone) {
    if (!workDone) {
        EXPECT_EQ(failed, before) << "nothing half applied on the server";
    }
}

// The purchase went through before its chest's opening failed.
void BoughtNotOpened(const State& before, const State& failed, bool workDone) {
    EXPECT_EQ(failed.Currencies.at("GE"), before.Currencies.at("GE") - 15);
    EXPECT_EQ(CountOf(failed.Items, "chest-"), CountOf(before.Items, "chest-") + (workDone ? 0 : 1));
}

const Step kSteps[] = {
    {"ChestOpening", "ExecuteCloudScript", &HomeFault::ArrangeChestOpening, &HomeFault::ActChestOpening,
     &HomeFault::ChestAgain, &HomeFault::ChestOpened, "ERROR_COULDNT_CONNECT_TO_SERVER", false,
     OneChestOpened},
    {"TutorialChestOpening", "ExecuteCloudScript", &HomeFault::ArrangeTutorialChestOpening,
     &HomeFault::ActChestOpening, &HomeFault::TutorialChestAgain, &HomeFault::ChestOpened,
     "ERROR_COULDNT_CONNECT_TO_SERVER", true, TutorialChestsOpened},
    {"KeyTimerVideoCut", "ExecuteCloudScript", &HomeFault::ArrangeVideoCut, &HomeFault::ActVideoCut,
     &HomeFault::ActVideoCut, &HomeFault::VideoCut, "RV_ERROR_GENERIC", false, TimerCut},
    {"PackPurchase", "PurchaseItem", &HomeFault::ArrangePack, &HomeFault::ActConfirm, &HomeFault::PackAgain,
     &HomeFault::PackBought, "ERROR_COULDNT_CONNECT_TO_STORE", true, PacksBought},
    {"SpecialOfferPurchase", "PurchaseItem", &HomeFault::ArrangeSpecialOffer, &HomeFault::ActConfirm,
     &HomeFault::ActConfirm, &HomeFault::ChestOpened, "ERROR_COULDNT_CONNECT_TO_STORE", false, OfferBought},
    {"SpecialOfferOpening", "ExecuteCloudScript", &HomeFault::ArrangeSpecialOffer, &HomeFault::ActConfirm,
     &HomeFault::ActConfirm, &HomeFault::ChestOpened, "ERROR_COULDNT_CONNECT_TO_STORE", false, OfferOpened,
     BoughtNotOpened},
    {"StoreReload", "GetStoreItems", &HomeFault::ArrangeStaleListing, &HomeFault::ActConfirm,
     &HomeFault::PackAgain, &HomeFault::ListingReloaded, "ERROR_COULDNT_CONNECT_TO_STORE", false, NoChange},
    // Ranking and news say nothing of a failed load: the board or the list stays empty until the
    // screen is opened again.
    {"RankingLoad", "GetLeaderboard", &HomeFault::ArrangeNothing, &HomeFault::ActOpenRanking,
     &HomeFault::ActOpenRanking, &HomeFault::RankingShown, "", false, NoChange},
    {"NewsLoad", "GetTitleNews", &HomeFault::ArrangeNothing, &HomeFault::ActOpenNews, &HomeFault::ActOpenNews,
     &HomeFault::NewsShown, "", false, NoChange},
};

TEST_P(HomeFault, TheFailureIsToldNothingIsHalfAppliedAndTheRetryChangesItOnce) {
    const auto& [step, fault] = GetParam();
    (this->*step.Arrange)();
    ASSERT_FALSE(HasFatalFailure());
    const State before = Server();
    service->SetFault(step.Operation, fault.Fault);
    (this->*step.Act)();
    ASSERT_FALSE(HasFatalFailure());

    if (*step.Message) {
        ASSERT_TRUE(Pump([&] { return Message() == step.Message; })) << "told: " << Message();
    } else {
        Pump([] { return false; }, 2s);
    }
    EXPECT_FALSE((this->*step.Succeeded)()) << "a failure is not shown as a success";
    EXPECT_TRUE(Pump([&] { return !Busy(); }, 3s)) << "the busy overlay is hidden";
    // A delayed request does its work on the server after the game gave up on it.
    if (fault.Fault.Kind == NimbrelBackend::FaultKind::Delay)
        std::this_thread::sleep_for(fault.Fault.Delay);
    service->ClearFaults();

    step.AfterFailure(before, Server(), fault.WorkDone);
    // A late answer's work lands after the game has taken the server's holdings: the next call shows it.
    if (fault.Fault.Kind != NimbrelBackend::FaultKind::Delay) {
        EXPECT_TRUE(Pump([&] { return ShowsTheServer(); }, 5s))
            << "the game shows what the server holds: " << _lastShown << " / " << _lastServer;
    }

    // The player tries again once the message has gone. Where the lost answer's work cannot be
    // done twice, the retry may be refused, but it grants nothing.
    ASSERT_TRUE(Pump([&] { return Message().empty(); }, 5s));
    const bool doneAlready = fault.WorkDone && !step.Repeatable;
    if (!(this->*step.Succeeded)())
        (this->*step.Again)();
    if (doneAlready) {
        Pump([] { return false; }, 2s);
    } else {
        EXPECT_TRUE(Pump([&] { return (this->*step.Succeeded)(); })) << "the retry succeeds: " << Message();
    }
    step.Once(before, Server(), fault.WorkDone);
    EXPECT_TRUE(Pump([&] { return ShowsTheServer(); }, 5s))
        << "the game shows what the server holds: " << _lastShown << " / " << _lastServer;
}

INSTANTIATE_TEST_SUITE_P(EveryStep, HomeFault,
                         ::testing::Combine(::testing::ValuesIn(kSteps), ::testing::ValuesIn(kFaults)),
                         StepAndFaultName{});

} // namespace

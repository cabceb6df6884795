/*
 * Taps through the store of a running game and checks each outcome on three levels: the service's
 * inventory, the client's own copy of the player, and the texts on screen. The fixture edits the
 * catalog, starts the service, starts the game and opens the store, in that order, because each
 * step builds on the one before. A test then taps an offer, waits for the confirmation popup,
 * confirms, and pumps the game until a message, a closed popup or a chest opening shows the
 * result. The last test needs no game and calls the price rules directly.
 */
#include "tests/home/ChestRun.h"

#include "backend/Profile.h"
#include "backend/StoreInfo.h"
#include "content/root/RootScene.h"
#include "data/PlayerInfo.h"
#include "data/UserInventory.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "home/items/ItemQuantityListView.h"
#include "home/items/ItemQuantityView.h"
#include "home/store/PackCurrency.h"
#include "home/store/PurchaseConfirmation.h"
#include "home/store/PurchaseConfirmationViewHandler.h"
#include "home/store/Store.h"
#include "home/store/StoreCurrency.h"
#include "home/store/StoreSpecial.h"
#include "shell/scenes/SceneControl.h"
#include "shell/ui/LoadingViewHandler.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

using namespace std::chrono_literals;
using Nimbrel::SceneManagement::SceneName;
using Talvex::SceneManagement::SceneControl;

namespace {

// Searches the root objects of one scene for the first T and gives null while that scene is absent
// or not yet loaded. That makes it usable as a wait condition inside Pump, before the scene has
// arrived.
template <class T> T* In(Engine::Runtime& rt, SceneName name) {
    Engine::Scene* scene = rt.GetSceneByBuildIndex(Nimbrel::Content::BuildIndexOf(name));
    if (!scene || !scene->isLoaded())
        return nullptr;
    for (auto* root : scene->rootObjects())
        if (auto* found = root->GetComponentInChildren<T>(true))
            return found;
    return nullptr;
}

// Every test starts with the store open and with 20 gems (GE) and 500 gold (GO). Balance reads the
// service while Player and Chests read the client's copy, so a test can notice when the two drift
// apart.
class StoreScreen : public ChestRun {
protected:
    void SetUp() override {
        // The small gold pack also gives 2 gems, so that a pack of two currencies is on sale.
        auto path = content.path() / "catalog.json";
        // The temporary input stream closes at the end of this statement, so the same file can be
        // reopened for writing below.
        auto catalog = nlohmann::json::parse(std::ifstream(path));
        for (auto& item : catalog["Catalog"])
            if (item["ItemId"] == "gold-pack-small")
                item["Bundle"]["BundledVirtualCurrencies"]["GE"] = 2;
        // This temporary stream is flushed and closed at the semicolon, so the whole catalog is on
        // disk before the service starts.
        std::ofstream(path) << catalog.dump();
        StartService();
        StartGame();
        OpenStore();
    }
    // Also called from a test body to build the screen again after the client's listing was
    // changed. A failed ASSERT leaves only this helper; in SetUp it also keeps the test body from
    // running.
    void OpenStore() {
        ASSERT_TRUE(SceneControl::Instance()->LoadMainScene(SceneName::STORE_PLAYFAB, nullptr, std::nullopt,
                                                            std::nullopt, false));
        // Both conditions count: the component can be found while the scene change is still under
        // way, and on a second opening the search alone could be met by the screen about to be
        // replaced.
        ASSERT_TRUE(Pump([&] {
            return In<Nimbrel::Scene::Store>(*runtime, SceneName::STORE_PLAYFAB) &&
                   !SceneControl::Instance()->isChangingMainScene();
        }));
    }
    // Looks the screen up anew on each call and dereferences it unchecked, so the store scene must
    // be loaded. Don't keep the reference across a reload, which replaces the screen.
    Nimbrel::Scene::Store& Screen() const {
        return *In<Nimbrel::Scene::Store>(*runtime, SceneName::STORE_PLAYFAB);
    }
    // Null means that no popup is open, which the tests use as the sign that a purchase has run
    // its course.
    Nimbrel::Scene::PurchaseConfirmation* Confirmation() const {
        return In<Nimbrel::Scene::PurchaseConfirmation>(*runtime, SceneName::PURCHASE_CONFIRMATION);
    }
    // Goes through the panels that carry a StoreCurrency, which skips the special offer, and
    // compares item ids tile by tile. A reference can't be null, so an unknown id records a
    // failure naming it and then aborts.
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
    // Taps the offer and checks that the tap landed on that very object, not on something lying
    // over it. It waits for the popup's context as well as the popup, since the scene can be there
    // before its data, and then runs one more frame before the texts are read. The checks are
    // EXPECTs because ASSERT can't be used in a function that returns a value.
    Nimbrel::Scene::PurchaseConfirmation& Tapped(Engine::GameObject& offer) {
        auto* hit = TapOn(offer);
        EXPECT_EQ(hit, &offer) << (hit ? hit->name() : "nothing");
        EXPECT_TRUE(Pump([&] { return Confirmation() && Confirmation()->context; })) << "no confirmation";
        Frames(1);
        return *Confirmation();
    }
    Engine::GameObject& ConfirmButton(Nimbrel::Scene::PurchaseConfirmation& popup) {
        return *popup.gameObject().FindChild("ConfirmButton");
    }
    // Reads name and amount as displayed, in list order, so that tests can check the order as well
    // as the content.
    std::vector<std::pair<std::string, std::string>> Rows(Nimbrel::Scene::PurchaseConfirmation& popup) {
        std::vector<std::pair<std::string, std::string>> rows;
        auto& list = popup._purchaseViewHandler->_itemQuantityListView->gameObject();
        for (auto* row : list.children()) {
            auto* view = row->GetComponent<::ItemQuantityView>();
            rows.emplace_back(view->_nameLabel->text, view->_amountLabel->text);
        }
        return rows;
    }
    // Returns -1 for a currency the service has no entry for, which keeps it apart from a real
    // balance of 0.
    int Balance(const std::string& code) {
        auto inventory = ServerInventory();
        auto found = inventory.VirtualCurrency.find(code);
        return found == inventory.VirtualCurrency.end() ? -1 : static_cast<int>(found->second);
    }
    bool Busy() const {
        auto* loading = runtime->FindWithTag(Nimbrel::Common::LoadingViewHandler::Tag);
        return loading->GetComponent<Nimbrel::Common::LoadingViewHandler>()->isShowing();
    }
    // Collects instance ids, not item ids, so two chests of the same kind stay distinct when lists
    // are compared.
    std::vector<std::string> Chests() const {
        std::vector<std::string> ids;
        for (const auto& item : assets.userInventory->itemInstances)
            if (item.ItemClass == "chest")
                ids.push_back(item.ItemInstanceId);
        return ids;
    }
    PlayerInfo& Player() const { return *assets.playerInfo; }
};

} // namespace

// The pack costs 10 gems and gives 500 gold and 2 gems: gold goes from 500 to 1000, gems from 20
// to 20 - 10 + 2 = 12.
TEST_F(StoreScreen, APackCreditsEveryCurrencyOnTheServerAndOnScreen) {
    EXPECT_EQ(Screen()._storesContainer->childCount(), 3u) << "one panel per store of the order";
    auto& pack = Pack("gold-pack-small");
    // The tile shows the bundle's first currency; its codes come in order, GE before GO.
    EXPECT_EQ(pack._amountToReceive->text, "2");
    EXPECT_EQ(pack._price->text, "10");
    auto& popup = Tapped(pack.gameObject());
    auto& view = *popup._purchaseViewHandler;
    EXPECT_EQ(view._titleSentence->text, "Buy 500 gold?");
    EXPECT_EQ(view._cost->text, "10");
    EXPECT_EQ(view._currencyType->sprite, "Sprites/Store/GE");
    EXPECT_TRUE(view._goldIcon->activeSelf());
    EXPECT_FALSE(view._chestIcon->activeSelf());
    EXPECT_EQ(Rows(popup).size(), 2u) << "every currency of the bundle is listed";

    TapOn(ConfirmButton(popup));
    // The popup is gone after this wait, so neither popup nor view may be used below.
    ASSERT_TRUE(Pump([&] { return !Confirmation(); }));
    EXPECT_FALSE(Busy());
    EXPECT_EQ(Message(), "store-purchase-confirmation");
    EXPECT_EQ(Balance("GO"), 1000);
    EXPECT_EQ(Balance("GE"), 12);
    EXPECT_EQ(Player().Currency("GO"), 1000);
    EXPECT_EQ(Player().Currency("GE"), 12);
    Frames(5);
    EXPECT_EQ(Screen()._smallProfile->_goldLabel->text, "1000") << "a pack's counters jump at once";
    EXPECT_EQ(Screen()._smallProfile->_gemLabel->text, "12");
}

// The popup opens even for a pack the player can't pay for; the refusal comes only after
// confirming, and both sides keep their 20 gems and 500 gold.
TEST_F(StoreScreen, APurchaseWithoutEnoughGemsIsRefusedAndChangesNothing) {
    auto& popup = Tapped(Pack("gold-pack-large").gameObject());
    TapOn(ConfirmButton(popup));
    ASSERT_TRUE(Pump([&] { return !Confirmation(); }));
    EXPECT_EQ(Message(), "store-insufficient-gems");
    EXPECT_FALSE(Busy());
    EXPECT_EQ(Balance("GE"), 20);
    EXPECT_EQ(Player().Currency("GE"), 20);
    EXPECT_EQ(Player().Currency("GO"), 500);
}

TEST_F(StoreScreen, TheSpecialOfferIsBoughtAndItsChestOpened) {
    auto& special = Special();
    EXPECT_EQ(special._price->text, "15");
    // A copy by value, taken before the purchase. The chest is added and then used up by the
    // opening, so the list must end as it began, while the gems fall from 20 to 20 - 15 = 5.
    const auto chestsBefore = Chests();
    auto& popup = Tapped(*special.gameObject().FindChild("BuyButton"));
    EXPECT_TRUE(popup._purchaseViewHandler->_chestIcon->activeSelf());
    auto rows = Rows(popup);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().first, "Hull parts") << "drop entries come first";
    EXPECT_EQ(EventsNamed("app_popup_view").back(),
              (Params{{"name", "chest_details"}, {"location", "store"}}));

    TapOn(ConfirmButton(popup));
    ASSERT_TRUE(Pump([&] { return Unlock() != nullptr; })) << "the bought chest opens";
    EXPECT_EQ(Balance("GE"), 5);
    EXPECT_EQ(Player().Currency("GE"), 5);
    EXPECT_TRUE(Confirmation()) << "the confirmation waits under the opening";
    EXPECT_EQ(Chests(), chestsBefore) << "the opened chest is no longer owned";
}

// Only the opening call fails, so the purchase itself has gone through by then. The offer
// remembers the bought chest, and confirming again goes straight to opening it.
TEST_F(StoreScreen, AFailedOpeningShowsThePriceSpentAndARetryOpensWithoutBuyingAgain) {
    auto& popup = Tapped(*Special().gameObject().FindChild("BuyButton"));
    NimbrelBackend::Fault broken;
    broken.Kind = NimbrelBackend::FaultKind::ServerError;
    // One failure only: the first opening hits it and the retry gets through without the fault
    // being cleared.
    broken.Times = 1;
    service->SetFault("ExecuteCloudScript", broken);
    TapOn(ConfirmButton(popup));
    ASSERT_TRUE(Pump([&] { return Message() == "ERROR_COULDNT_CONNECT_TO_STORE"; }));
    EXPECT_FALSE(Busy());
    EXPECT_EQ(Balance("GE"), 5) << "the server took the price";
    EXPECT_EQ(Player().Currency("GE"), 5);
    ASSERT_TRUE(Special().boughtChest());
    const auto owned = Chests();
    EXPECT_NE(std::find(owned.begin(), owned.end(), *Special().boughtChest()), owned.end())
        << "the chest is owned";
    ASSERT_TRUE(Confirmation());

    ASSERT_TRUE(Pump([&] { return Message().empty(); }, 5s)) << "the message goes by itself";
    TapOn(ConfirmButton(*Confirmation()));
    ASSERT_TRUE(Pump([&] { return Unlock() != nullptr; }));
    // A second purchase would need 15 gems with only 5 left, so an unchanged 5 together with the
    // opened chest shows that the retry skipped buying.
    EXPECT_EQ(Balance("GE"), 5) << "nothing bought twice";
    EXPECT_EQ(Player().Currency("GE"), 5);
}

TEST_F(StoreScreen, AStaleListingReloadsTheStoreAndAFailedReloadSaysSo) {
    // The game's copy of the listing is out of date: the server sells the pack for 10 gems.
    assets.storeInfo->stores["store-gold"].storeItems.front().VirtualCurrencyPrices["GE"] = 11;
    OpenStore();
    Frames(2);
    ASSERT_EQ(Pack("gold-pack-small")._price->text, "11");
    // Set after the store is open again, so that the failure falls on the reload that follows the
    // refused purchase.
    NimbrelBackend::Fault broken;
    broken.Kind = NimbrelBackend::FaultKind::ServerError;
    broken.Times = 1;
    service->SetFault("GetStoreItems", broken);

    TapOn(ConfirmButton(Tapped(Pack("gold-pack-small").gameObject())));
    // Two messages come one after the other, first the refusal and then the failed reload. They
    // are awaited separately because the second replaces the first.
    ASSERT_TRUE(Pump([&] { return !Confirmation() && Message() == "store-out-of-date-error"; }));
    ASSERT_TRUE(Pump([&] { return Message() == "ERROR_COULDNT_CONNECT_TO_STORE"; })) << "the reload failed";
    EXPECT_FALSE(Busy());
    EXPECT_EQ(Pack("gold-pack-small")._price->text, "11") << "the screen stays as it was";

    ASSERT_TRUE(Pump([&] { return Message().empty(); }, 5s));
    // Tried again, the reload goes through and the screen shows the service's price.
    TapOn(ConfirmButton(Tapped(Pack("gold-pack-small").gameObject())));
    ASSERT_TRUE(Pump([&] {
        // The null check must come first: Pack dereferences the store screen, which can be missing
        // while the scene is changing.
        auto* store = In<Nimbrel::Scene::Store>(*runtime, SceneName::STORE_PLAYFAB);
        return store && !SceneControl::Instance()->isChangingMainScene() && !Busy() &&
               Pack("gold-pack-small")._price->text == "10";
    }));
    EXPECT_EQ(Balance("GE"), 20) << "no purchase went through";
}

// A cost of 2 out of 3 saves 33.3 percent and shows 34. A cost at or above the regular price gives
// 0, and so does a regular price of 0, which must never reach a division. The 70 of 100 case
// guards exact results: in doubles 1 - 0.7 is slightly more than 0.3, and rounding that up would
// give 31.
TEST(StoreRules, TheDiscountRoundsUpAndTheCurrencyPrefersRealMoneyThenGems) {
    struct Discount {
        int cost, regular, percent;
    };
    for (const Discount& d : {Discount{60, 100, 40}, Discount{75, 100, 25}, Discount{70, 100, 30},
                              Discount{90, 100, 10}, Discount{2, 3, 34}, Discount{1, 3, 67},
                              Discount{100, 100, 0}, Discount{120, 100, 0}, Discount{5, 0, 0}}) {
        SCOPED_TRACE(std::to_string(d.cost) + " of " + std::to_string(d.regular));
        EXPECT_EQ(Nimbrel::Scene::StoreSpecial::DiscountPercent(d.cost, d.regular), d.percent);
    }
    using Prices = std::map<std::string, std::uint32_t>;
    EXPECT_EQ(Nimbrel::Store::StoreBase::GetCurrency(Prices{{"GE", 1}, {"GO", 2}}), "GE");
    // The map sorts GE before RM, so this result comes from the preference and not from taking the
    // first key.
    EXPECT_EQ(Nimbrel::Store::StoreBase::GetCurrency(Prices{{"GE", 1}, {"RM", 2}}), "RM");
    EXPECT_EQ(Nimbrel::Store::StoreBase::GetCurrency(Prices{{"GO", 1}}), "GO");
    EXPECT_EQ(Nimbrel::Store::StoreBase::GetCurrency(Prices{{"XX", 1}}), "");
}

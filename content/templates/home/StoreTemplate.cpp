/*
 * Builds the store screen, its purchase confirmation popup and the templates both fill themselves
 * from. RegisterStoreTemplates registers the store's own item table and four templates; the store
 * component gets a map from store id to panel template, the currency panel names the pack
 * template, and the popup's list names the row template. Taps go from a button through OnTap to a
 * method of the component that owns the tile, panel or popup. The templates and the item table
 * must be registered before the scenes use them, because the components hold template paths and
 * the popup loads the table by its path.
 */
#include "content/templates/home/StoreTemplate.h"

#include "backend/Profile.h"
#include "backend/StoreInfo.h"
#include "content/core/SharedAsset.h"
#include "content/core/UiBuild.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "data/DescriptorContent.h"
#include "data/PlayerInfo.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "home/items/ItemPurchaseIconView.h"
#include "home/items/ItemQuantityListView.h"
#include "home/items/ItemQuantityView.h"
#include "home/store/PackCurrency.h"
#include "home/store/PurchaseConfirmation.h"
#include "home/store/PurchaseConfirmationViewHandler.h"
#include "home/store/Store.h"
#include "home/store/StoreCurrency.h"
#include "home/store/StoreSpecial.h"

#include <memory>

namespace Nimbrel::Content {

namespace {

using UiBuild::Label;
using UiBuild::Picture;
using UiBuild::SizedChild;

// Above the store and beneath the chest opening popup it leads to.
constexpr int kConfirmationSortingOrder = 8;

// Store items and currencies have their own pictures, in place of the item pictures of the same ids.
ItemDescriptors StoreItems() {
    ItemDescriptors d = DescriptorContent::Items();
    for (const char* id : {"GO", "GE", "RM", "gold-pack-small", "gold-pack-medium", "gold-pack-large",
                           "gem-pack-small", "gem-pack-large", "chest-common-arena-1"})
        d.map.insert_or_assign(id, ItemDescriptor{std::string("Sprites/Store/") + id});
    return d;
}

// The picture is created with taps enabled, since the button is pressed through it.
Engine::Button& Tappable(Engine::Scene& scene, Engine::GameObject& parent, const char* name,
                         Engine::Vector2 size, Engine::Vector2 position, const char* sprite) {
    auto& object = SizedChild(scene, parent, name, size, position);
    Picture(object, sprite, true);
    return object.AddComponent<Engine::Button>();
}

// Connects a tap to a receiver that may be gone by the time it comes. The listener holds a Ref and
// not a plain reference, and a tap does nothing when the Ref gives null. The action is copied into
// the listener, so a temporary lambda can be passed.
template <class T, class F> void OnTap(Engine::Button& button, T& receiver, F action) {
    Engine::Ref<T> ref(&receiver);
    button.onClick.AddListener(
        [ref, action] {
            if (auto* r = ref.get())
                action(*r);
        },
        &receiver);
}

} // namespace

void RegisterStoreTemplates(Engine::Runtime& runtime) {
    // The template functions below capture this pointer by copy, so they keep their own hold on
    // the table after this function returns.
    auto items = SharedAsset(runtime, "Descriptors/StoreItems", &StoreItems);
    // Resolved here once and captured as a plain pointer, so the player info has to be registered
    // before this call; the panels do not look it up again.
    auto* player = runtime.LoadAsset<PlayerInfo>(PlayerInfoAsset);
    runtime.RegisterTemplate(ItemQuantityRowTemplate, [](Engine::GameObject& root) {
        auto& scene = root.scene();
        UiBuild::Box(root, {0.5f, 1}, {0, 0}, {800, 110});
        auto& row = root.AddComponent<ItemQuantityView>();
        row._icon = &Picture(SizedChild(scene, root, "Icon", {90, 90}, {-330, 0}), "");
        // The name spans -250 to 130 and the amount begins at 130 and ends at 330, so the two
        // columns meet without overlapping.
        row._nameLabel = &Label(scene, root, "Name", {380, 90}, {-60, 0});
        row._amountLabel = &Label(scene, root, "Amount", {200, 90}, {230, 0});
        row._infoButton = &Tappable(scene, root, "Info", {80, 80}, {360, 0}, "Sprites/Home/button_info");
    });
    runtime.RegisterTemplate(StorePackTemplate, [items](Engine::GameObject& root) {
        auto& scene = root.scene();
        UiBuild::Box(root, {0.5f, 0.5f}, {0, 0}, {300, 400});
        // The frame covers the whole tile and takes taps, so the button added to the root at the
        // end answers anywhere on the tile.
        Picture(root, "Sprites/Store/pack_frame", true);
        auto& tile = root.AddComponent<Scene::PackCurrency>();
        tile._itemDescriptors = items.get();
        auto& title = Label(scene, root, "Title", {280, 70}, {0, 150});
        (void)title;
        // Shares the title's object with its Text, and the tile keeps the LocalizedText, so the
        // title is set by term and not as plain text.
        tile._localize = &title.gameObject().AddComponent<Engine::LocalizedText>();
        tile._icon = &Picture(SizedChild(scene, root, "Icon", {200, 160}, {0, 30}), "");
        tile._amountToReceive = &Label(scene, root, "Amount", {280, 60}, {-0, -80});
        tile._price = &Label(scene, root, "Price", {280, 60}, {0, -160});
        OnTap(root.AddComponent<Engine::Button>(), tile, [](Scene::PackCurrency& t) { t.ClickItem(); });
    });
    runtime.RegisterTemplate(StoreCurrencyPanelTemplate, [player](Engine::GameObject& root) {
        auto& scene = root.scene();
        UiBuild::Box(root, {0.5f, 1}, {0, 0}, {1000, 440});
        // The row starts empty and the panel gets it as container along with the path of the pack
        // template. Three packs 300 wide with two gaps of 20 take 940 of its 1000.
        auto& row = SizedChild(scene, root, "Packs", {1000, 420}, {0, 0});
        auto& layout = row.AddComponent<Engine::HorizontalLayoutGroup>();
        layout.spacing = 20;
        layout.childAlignment = Engine::TextAnchor::MiddleCenter;
        auto& panel = root.AddComponent<Scene::StoreCurrency>();
        panel._container = &row;
        panel._packTemplate = StorePackTemplate;
        panel._playerInfo = player;
    });
    runtime.RegisterTemplate(StoreSpecialPanelTemplate, [items, player](Engine::GameObject& root) {
        auto& scene = root.scene();
        UiBuild::Box(root, {0.5f, 1}, {0, 0}, {1000, 440});
        Picture(root, "Sprites/Store/special_frame");
        auto& panel = root.AddComponent<Scene::StoreSpecial>();
        panel._itemDescriptors = items.get();
        panel._playerInfo = player;
        panel._icon = &Picture(SizedChild(scene, root, "Icon", {300, 300}, {-280, 0}), "");
        auto& bonus = SizedChild(scene, root, "Bonus", {180, 120}, {380, 140});
        Picture(bonus, "Sprites/Store/bonus_ribbon");
        // The ribbon and its label hang under one object, so hiding the container hides both.
        panel._bonusContainer = &bonus;
        panel._bonusLabel = &Label(scene, bonus, "Label", {160, 100}, {0, 0});
        // The frame above is made without taps, so the offer is bought through this button and not
        // by touching the panel. Price and currency icon are its children and move with it.
        auto& buy = Tappable(scene, root, "BuyButton", {360, 140}, {200, -100}, "Sprites/Home/button_green");
        panel._price = &Label(scene, buy.gameObject(), "Price", {200, 100}, {40, 0});
        panel._currencyIcon =
            &Picture(SizedChild(scene, buy.gameObject(), "Currency", {80, 80}, {-110, 0}), "");
        OnTap(buy, panel, [](Scene::StoreSpecial& p) { p.ItemClicked(); });
    });
}

void BuildStoreScene(Engine::Scene& scene) {
    auto& rt = Engine::Runtime::Current();
    auto& root = scene.CreateObject("Store");
    root.AddComponent<Engine::Canvas>();
    UiBuild::Stretch(root);
    auto& bar = SizedChild(scene, root, "TopBar", {700, 100}, {170, 880});
    auto& profile = bar.AddComponent<Scene::Profile>();
    profile._goldLabel = &Label(scene, bar, "Gold", {250, 80}, {-150, 0});
    profile._gemLabel = &Label(scene, bar, "Gems", {250, 80}, {150, 0});
    auto& column = SizedChild(scene, root, "Stores", {1000, 1500}, {0, -80});
    auto& layout = column.AddComponent<Engine::VerticalLayoutGroup>();
    layout.spacing = 30;
    layout.childAlignment = Engine::TextAnchor::UpperCenter;

    auto& store = root.AddComponent<Scene::Store>();
    store._cachedStores = rt.LoadAsset<PlayFab::StoreInfo>(StoreInfoAsset);
    store._playerInfo = rt.LoadAsset<PlayerInfo>(PlayerInfoAsset);
    // Maps a store's id to the panel that shows it. Gold and gems differ in their packs and not in
    // their layout, so they share a template.
    store._storePanels = {{"store-gold", StoreCurrencyPanelTemplate},
                          {"store-gems", StoreCurrencyPanelTemplate},
                          {"store-special", StoreSpecialPanelTemplate}};
    store._storesContainer = &column;
    store._smallProfile = &profile;
}

void BuildPurchaseConfirmationScene(Engine::Scene& scene) {
    auto& rt = Engine::Runtime::Current();
    auto& root = scene.CreateObject("PurchaseConfirmation");
    root.AddComponent<Engine::Canvas>().sortingOrder = kConfirmationSortingOrder;
    auto& backdrop = scene.CreateObject("Backdrop", &root);
    UiBuild::Stretch(backdrop);
    // Covers the screen, so nothing beneath takes a tap while the popup is open.
    Picture(backdrop, "Sprites/Home/popup_backdrop", true);

    auto& view = root.AddComponent<Nimbrel::Store::View::PurchaseConfirmationViewHandler>();
    // The same path RegisterStoreTemplates registers, so the popup shows the store's pictures. The
    // view and the list below keep plain pointers, and this local hold ends with the function, so
    // the table must stay registered while the popup lives.
    auto items = rt.LoadAssetShared<ItemDescriptors>("Descriptors/StoreItems");
    view._itemDescriptors = items.get();
    // Makes one icon object per kind of purchase. The three lie on the same spot and start hidden,
    // so the view can show the one that fits without moving anything.
    auto icon = [&](const char* name) -> Engine::GameObject& {
        auto& object = SizedChild(scene, root, name, {260, 260}, {0, 560});
        auto& picture = Picture(object, "");
        object.AddComponent<Nimbrel::Store::View::ItemPurchaseIconView>()._icon = &picture;
        object.SetActive(false);
        return object;
    };
    view._goldIcon = &icon("GoldIcon");
    view._gemIcon = &icon("GemIcon");
    view._chestIcon = &icon("ChestIcon");
    view._titleSentence = &Label(scene, root, "Sentence", {900, 100}, {0, 380});
    view._purchaseDescription = &Label(scene, root, "Description", {900, 80}, {0, 300});
    // Rows are 110 high with gaps of 10, so five of them take 590 and still fit the height of 600.
    auto& list = SizedChild(scene, root, "Contents", {820, 600}, {0, -20});
    auto& layout = list.AddComponent<Engine::VerticalLayoutGroup>();
    layout.spacing = 10;
    layout.childAlignment = Engine::TextAnchor::UpperCenter;
    auto& quantities = list.AddComponent<Nimbrel::Store::View::ItemQuantityListView>();
    quantities._itemDescriptors = items.get();
    quantities._dropTableDescriptors = rt.LoadAsset<DropTableDescriptors>("Descriptors/DropTables");
    quantities._rowTemplate = ItemQuantityRowTemplate;
    view._itemQuantityListView = &quantities;

    auto& confirm =
        Tappable(scene, root, "ConfirmButton", {420, 140}, {200, -560}, "Sprites/Home/button_green");
    view._cost = &Label(scene, confirm.gameObject(), "Cost", {220, 100}, {50, 0});
    view._currencyType =
        &Picture(SizedChild(scene, confirm.gameObject(), "Currency", {80, 80}, {-120, 0}), "");
    auto& back = Tappable(scene, root, "BackButton", {300, 140}, {-250, -560}, "Sprites/Home/button_grey");

    // The popup takes the taps and passes what is to be shown on to the view, so it is added after
    // the view is filled.
    auto& popup = root.AddComponent<Scene::PurchaseConfirmation>();
    popup._purchaseViewHandler = &view;
    OnTap(confirm, popup, [](Scene::PurchaseConfirmation& p) { p.OnConfirmClicked(); });
    OnTap(back, popup, [](Scene::PurchaseConfirmation& p) { p.OnBackClicked(); });
}

} // namespace Nimbrel::Content

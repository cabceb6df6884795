/*
 * Builds the slot hangar's cards and its two screens object by object, and hands each view
 * component the labels, images, buttons and descriptor sets it works with. Small helpers make one
 * child at a time; larger builders put cards, nimbrel views, stat rows and the popup together from
 * them. The card builders are registered with the runtime under template names: the details screen
 * instantiates six of them at once for its popup and gives its inventory the names of all seven.
 * The templates and the player data assets must therefore be in the runtime before the details
 * screen is built. Both screens stay inactive while they are filled and are switched on as the
 * last step.
 */
#include "content/templates/hangar/SlotHangarTemplates.h"

#include "backend/Profile.h"
#include "content/core/UiBuild.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/hangar/HangarDescriptors.h"
#include "data/MetaInstanceDescriptors.h"
#include "data/PlayerInfo.h"
#include "data/UserDeck.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GridLayoutGroup.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/LocalizationParams.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "hangar/slot/ButtonLabelCurrency.h"
#include "hangar/slot/CardResource.h"
#include "hangar/slot/CardView.h"
#include "hangar/slot/CardViewProperties.h"
#include "hangar/slot/FilterButton.h"
#include "hangar/slot/Hangar.h"
#include "hangar/slot/HangarAdvancedContentView.h"
#include "hangar/slot/HangarDetails.h"
#include "hangar/slot/HangarNavBarSlotView.h"
#include "hangar/slot/HangarNavBarView.h"
#include "hangar/slot/HangarSkillStat.h"
#include "hangar/slot/HangarSkillStats.h"
#include "hangar/slot/HangarSkillView.h"
#include "hangar/slot/HangarSlotView.h"
#include "hangar/slot/HullWeightBarSlotItem.h"
#include "hangar/slot/HullWeightBarView.h"
#include "hangar/slot/InventoryView.h"
#include "hangar/slot/NimbrelView.h"
#include "hangar/slot/PopupView.h"
#include "hangar/slot/SkillSlotView.h"
#include "home/items/ItemQuantityView.h"
#include "shell/ui/FloatingImage.h"

#include <cassert>
#include <string>

namespace Nimbrel::Content {

namespace {

using namespace Hangar;
using Engine::GameObject;
using Engine::Vector2;

// Takes the scene from the parent, so the builders below need only a parent object to hang things
// on. Positions are relative to that parent, so moving a panel moves everything built inside it.
GameObject& Box(GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
    return UiBuild::SizedChild(parent.scene(), parent, name, size, position);
}

// Raycasts are off so that a label lying over a button or card does not catch the tap meant for
// the object beneath it. The text is left for the caller, a view or a localized term to fill in.
Engine::Text& Label(GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
    auto& text = Box(parent, name, size, position).AddComponent<Engine::Text>();
    text.raycastTarget = false;
    text.alignment = Engine::TextAnchor::MiddleCenter;
    return text;
}

// The localizing component goes on the same object as the text it fills, and that component is
// what comes back. Callers that need the object, to switch it or to add to it, reach it through
// gameObject().
Engine::LocalizedText& Term(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                            const std::string& term) {
    auto& label = Label(parent, name, size, position);
    auto& localized = label.gameObject().AddComponent<Engine::LocalizedText>();
    localized.SetTerm(term);
    return localized;
}

// Leaves the last argument of UiBuild::Picture at its default, where Tappable and the tappable
// backdrops pass true. Use this one for decoration, not for something that has to receive taps.
Engine::Image& Picture(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                       const std::string& sprite = "") {
    return UiBuild::Picture(Box(parent, name, size, position), sprite);
}

// Picture and button share one object; the filter buttons and the add-mod button rely on this when
// they fetch the Image back with GetComponent. No listener is attached here, so a click does
// nothing until the caller or the view that receives the button adds one. A non-empty term adds a
// label as large as the button.
Engine::Button& Tappable(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                         const std::string& sprite, const std::string& term = "") {
    auto& object = Box(parent, name, size, position);
    UiBuild::Picture(object, sprite, true);
    auto& button = object.AddComponent<Engine::Button>();
    if (!term.empty())
        Term(object, "Label", size, {0, 0}, term);
    return button;
}

// The set is owned elsewhere and reached by reference. Views get raw pointers out of it through
// get(), so it has to outlive each card and screen built here.
const HangarDescriptors& D() {
    return HangarDescriptorAssets();
}

// Registration has to come first, since the screens store the returned pointer straight away. The
// assert checks this only in builds that keep asserts enabled.
template <class T> T* Asset(const char* path) {
    auto* asset = Engine::Runtime::Current().LoadAsset<T>(path);
    assert(asset && "the player data assets are registered before the hangar's scenes load");
    return asset;
}

// ---- cards

template <class Card> void BuildCard(GameObject& root, bool whole) {
    // One layout serves all seven card kinds; only the Card type and the whole flag differ. The
    // root already exists when a template builder runs, so its size is set directly instead of
    // through Box. The inventory grid uses the same 180 by 220 as its cell size, so change both
    // together.
    Engine::RectTransform::Ensure(root).SetSizeDelta({180, 220});
    UiBuild::Picture(root, "card_background", true);
    // Collects what a card needs to draw itself. Nothing is passed to the Card component, which
    // only shares the object with these properties, so a pointer left out here has no other way to
    // reach it.
    auto& p = root.AddComponent<CardViewProperties>();
    p.shapeDescriptors = D().shapes.get();
    p.balloonDescriptors = D().balloons.get();
    p.modDescriptors = D().mods.get();
    p.button = &root.AddComponent<Engine::Button>();
    // Ready and increase have the same value, 86, 255, 0, but stay separate fields, so one can be
    // recoloured without touching the other.
    p.colorInProgress = Engine::Color::FromBytes(255, 196, 0);
    p.colorReady = Engine::Color::FromBytes(86, 255, 0);
    p.colorMax = Engine::Color::FromBytes(0, 174, 255);
    p.colorIncrease = Engine::Color::FromBytes(86, 255, 0);
    p.colorDecrease = Engine::Color::FromBytes(255, 86, 0);
    p.spriteUpgradeReady = "card_upgrade_ready";
    p.spriteUpgradeInProgress = "card_upgrade_in_progress";
    p.icon = &Picture(root, "Icon", {140, 120}, {0, 20});
    // Targets the icon's own rectangle and starts disabled, so the icon rests at (0, 20) until
    // other code enables it.
    p.floatingImage = &p.icon->gameObject().AddComponent<FloatingImage>();
    p.floatingImage->_target = &Engine::RectTransform::Ensure(p.icon->gameObject());
    p.floatingImage->SetEnabled(false);
    p.labelLevel = &Label(root, "Level", {180, 30}, {0, 95});
    p.labelWeight = &Label(root, "Weight", {80, 30}, {-50, -60});
    auto& bar = Box(root, "ProgressBackground", {160, 24}, {0, -95});
    UiBuild::Picture(bar, "card_progress_background");
    // The zero size is only a placeholder: Stretch fits the fill to the bar. The progress label is
    // created after it and so is drawn on top of the fill.
    auto& fill = Box(bar, "Fill", {0, 0}, {0, 0});
    UiBuild::Stretch(fill);
    p.progressBar = &UiBuild::Picture(fill, "card_progress_fill");
    p.labelProgress = &Label(bar, "Progress", {160, 24}, {0, 0});
    // Both icons lie on the same spot inside the holder. The progress icon is kept as an Image,
    // whose sprite can be changed, and the create icon as an object, which can only be switched as
    // a whole; hiding the holder hides both.
    auto& holder = Box(root, "ProgressIconHolder", {40, 40}, {70, -95});
    p.progressIconHolder = &holder;
    p.progressIcon = &Picture(holder, "ProgressIcon", {40, 40}, {0, 0});
    p.iconCreate = &Picture(holder, "CreateIcon", {40, 40}, {0, 0}, "card_create").gameObject();
    // Starts hidden, so a new card looks unequipped. The slot label is a child of the blocker and
    // appears and disappears with it.
    auto& blocker = Box(root, "EquippedBlocker", {60, 60}, {60, 80});
    UiBuild::Picture(blocker, "card_equipped");
    p.equippedBlocker = &blocker;
    p.labelEquippedSlot = &Label(blocker, "Slot", {60, 60}, {0, 0});
    blocker.SetActive(false);
    // Has the card's full size and comes after the other children, so it covers them all. With
    // alpha 0 it shows nothing until its colour is changed.
    auto& overlay = Box(root, "BlockerOverlay", {180, 220}, {0, 0});
    p.blockerOverlay = &UiBuild::Picture(overlay, "");
    p.blockerOverlay->color = Engine::Color(0, 0, 0, 0);
    if (!whole)
        p.labelLevel->text = "";
    // Added last, when the properties are complete, so the card component never exists beside
    // half-filled ones.
    root.AddComponent<Card>();
}

// ---- the nimbrel widgets

NimbrelView& BuildNimbrelView(GameObject& parent, Vector2 size, Vector2 position) {
    // Children are drawn in the order they are created: blueprint, shadow, hull, balloon. The
    // shadow has the hull's size but sits 4 to the right and 4 down, so only its edge shows behind
    // the hull. Creating the hull first would put the shadow over it.
    auto& root = Box(parent, "NimbrelView", size, position);
    auto& view = root.AddComponent<NimbrelView>();
    view._shapeDescriptors = D().shapes.get();
    view._balloonDescriptors = D().balloons.get();
    view._blueprintImage = &Picture(root, "Blueprint", size, {0, 0}, "nimbrel_blueprint");
    view._hullShadowImage = &Picture(root, "HullShadow", size, {4, -4});
    view._hullImage = &Picture(root, "Hull", size, {0, 0});
    // Scales with the view so that one builder serves all sizes: a 220 square gives a balloon of
    // 132 raised by 66, a 360 square one of 216 raised by 108.
    view._balloonImage = &Picture(root, "Balloon", {size.x * 0.6F, size.y * 0.6F}, {0, size.y * 0.3F});
    return view;
}

HangarSkillStats& BuildSkillStats(GameObject& parent, Vector2 position) {
    auto& root = Box(parent, "SkillStats", {400, 50}, position);
    auto& stats = root.AddComponent<HangarSkillStats>();
    // Returns the address of the component it has just added, which lives on with its object after
    // the lambda is gone.
    auto stat = [&](const char* name, float x) {
        auto& o = Box(root, name, {90, 50}, {x, 0});
        auto& s = o.AddComponent<HangarSkillStat>();
        s._label = &Label(o, "Value", {90, 50}, {0, 0});
        return &s;
    };
    // Unknown and Vision share the first column at -150, so showing one calls for hiding the
    // other. The columns are 100 apart and 90 wide, which leaves gaps of 10.
    stats._statUnknown = stat("Unknown", -150);
    stats._statVision = stat("Vision", -150);
    stats._statAttack = stat("Attack", -50);
    stats._statAmmo = stat("Ammo", 50);
    stats._statEnergy = stat("Energy", 150);
    return stats;
}

// The name given here is only the object's name. Icon, name label and amount are left blank for
// the view that receives the row.
ItemQuantityView& BuildRow(GameObject& parent, const std::string& name, Vector2 position) {
    auto& row = Box(parent, name, {420, 60}, position);
    auto& view = row.AddComponent<ItemQuantityView>();
    view._icon = &Picture(row, "Icon", {50, 50}, {-180, 0});
    view._nameLabel = &Label(row, "Name", {220, 60}, {-30, 0});
    view._amountLabel = &Label(row, "Amount", {140, 60}, {140, 0});
    return view;
}

// Instantiates at once, so the template must already be registered under the path. The Card type
// has to match the component that template adds, as GetComponent looks for exactly this kind of
// card. All six popup cards land on the same spot, so showing one means hiding the other five.
template <class Card> Card* BuildPopupCard(GameObject& popup, const char* name, const char* path) {
    auto* card = Engine::Runtime::Current().Instantiate(path, &popup);
    Engine::RectTransform::Ensure(*card).SetAnchoredPosition({-300, 500});
    card->SetName(name);
    return card->GetComponent<Card>();
}

// Fills one popup that serves hulls, skills, mods and their parts: each kind has its own card,
// while the texts, stats, craft block and buttons are shared. The player pointer is stored as
// given, so the caller must have loaded it before this call.
PopupView& BuildPopup(GameObject& canvas, PlayerInfo* player) {
    auto& root = Box(canvas, "Popup", {1080, 1920}, {0, 0});
    // Covers the editor: taps outside the panel go nowhere.
    UiBuild::Picture(root, "", true).color = Engine::Color::FromBytes(0, 0, 0, 160);
    auto& popup = root.AddComponent<PopupView>();
    popup._playerInfo = player;
    auto& panel = Box(root, "Panel", {960, 1500}, {0, 0});
    UiBuild::Picture(panel, "popup_panel", true);
    popup._labelTitle = &Label(panel, "Title", {500, 80}, {150, 620});
    popup._labelSubtitle = &Label(panel, "Subtitle", {500, 60}, {150, 540});
    popup._labelDescription = &Label(panel, "Description", {860, 160}, {0, 330});
    popup._cardViewHull = BuildPopupCard<CardViewHull>(panel, "CardHull", kHullCardTemplate);
    popup._cardViewHullPart = BuildPopupCard<CardViewHullPart>(panel, "CardHullPart", kHullPartCardTemplate);
    popup._cardViewSkill = BuildPopupCard<CardViewSkill>(panel, "CardSkill", kSkillCardTemplate);
    popup._cardViewSkillPart =
        BuildPopupCard<CardViewSkillPart>(panel, "CardSkillPart", kSkillPartCardTemplate);
    popup._cardViewMod = BuildPopupCard<CardViewMod>(panel, "CardMod", kModCardTemplate);
    popup._cardViewModPart = BuildPopupCard<CardViewModPart>(panel, "CardModPart", kModPartCardTemplate);

    auto& stats = Box(panel, "Stats", {900, 400}, {0, 40});
    auto& advanced = stats.AddComponent<HangarAdvancedContentView>();
    popup._advancedContentView = &advanced;
    advanced._balloonDescriptors = D().balloons.get();
    advanced._shapedDescriptors = D().shapes.get();
    // The shape icon and the skill slot built next are centred on the same point, as alternatives
    // for the same place in the stats block.
    advanced._shapeIcon = &Picture(stats, "ShapeIcon", {200, 200}, {-300, 0});
    auto& slot = Box(stats, "SkillSlot", {160, 160}, {-300, 0});
    advanced._skillSlotView = &slot.AddComponent<SkillSlotView>();
    advanced._skillSlotView->_icon = &UiBuild::Picture(slot, "");
    // Six rows, 70 apart and 60 high, run from 150 down to -200, to the right of the icon. An
    // extra row would have to start at -270, beyond the lower edge of the 400 high stats box.
    advanced._speedItemView = &BuildRow(stats, "Speed", {150, 150});
    advanced._tilesItemView = &BuildRow(stats, "Tiles", {150, 80});
    advanced._attackItemView = &BuildRow(stats, "Attack", {150, 10});
    advanced._visionItemView = &BuildRow(stats, "Vision", {150, -60});
    advanced._ammoItemView = &BuildRow(stats, "Ammo", {150, -130});
    advanced._energyItemView = &BuildRow(stats, "Energy", {150, -200});

    // Groups the parts counter and the action button under one object, so crafting can be hidden
    // in one step while the rest of the popup stays.
    auto& craft = Box(panel, "CraftModule", {900, 200}, {0, -330});
    popup._craftModule = &craft;
    auto& resource = Box(craft, "CardResource", {400, 120}, {-220, 0});
    auto& parts = resource.AddComponent<CardResource>();
    parts._shapeDescriptors = D().shapes.get();
    parts._balloonDescriptors = D().balloons.get();
    parts._modDescriptors = D().mods.get();
    parts._bgImage = &UiBuild::Picture(resource, "card_resource_background");
    parts._iconImage = &Picture(resource, "Icon", {100, 100}, {-130, 0});
    parts._labelAmount = &Label(resource, "Amount", {240, 100}, {60, 0});
    popup._cardResource = &parts;
    auto& action = Tappable(craft, "ActionButton", {380, 140}, {230, 0}, "button_green");
    auto& currency = action.gameObject().AddComponent<ButtonLabelCurrency>();
    currency._buttonAction = &action;
    // A canvas group acts on its object and everything below it, so the button's two pictures and
    // both labels can be faded or blocked together.
    currency._canvasGroup = &action.gameObject().AddComponent<Engine::CanvasGroup>();
    // The two state pictures cover the button completely and come before the labels, which would
    // otherwise be hidden behind them. They are kept as objects, so a change of state is a matter
    // of switching one on and the other off.
    currency._activatedImage =
        &Picture(action.gameObject(), "Activated", {380, 140}, {0, 0}, "button_green").gameObject();
    currency._deactivatedImage =
        &Picture(action.gameObject(), "Deactivated", {380, 140}, {0, 0}, "button_grey").gameObject();
    currency._labelAction = &Term(action.gameObject(), "Action", {240, 60}, {0, 30}, "");
    currency._labelAmount = &Label(action.gameObject(), "Amount", {240, 60}, {0, -30});
    popup._buttonCraftUpgrade = &currency;

    popup._buttonBack = &Tappable(panel, "BackButton", {140, 140}, {-400, 690}, "button_back");
    // Equip, unequip and the equipped badge have the same place and size. They stand for exclusive
    // states, and only one of them should be active at a time.
    popup._buttonEquip =
        &Tappable(panel, "EquipButton", {420, 140}, {0, -620}, "button_green", "button_equip");
    popup._buttonUnequip =
        &Tappable(panel, "UnequipButton", {420, 140}, {0, -620}, "button_red", "button_unequip");
    popup._buttonEquipped =
        &Tappable(panel, "EquippedBadge", {420, 140}, {0, -620}, "button_grey", "equipped_in");
    // Hangs below the equipped badge, so it is shown and hidden with it. The badge has to be
    // assigned first, because the parent is read back from the popup.
    popup._labelSlotNumber = &Label(popup._buttonEquipped->gameObject(), "SlotNumber", {80, 80}, {150, 0});
    return popup;
}

} // namespace

// The builders capture nothing and fetch the descriptors only when they run, that is when a card
// is instantiated. The Card type in each lambda must fit its template name, since the popup and
// the inventory choose cards by that name.
void RegisterSlotHangarTemplates(Engine::Runtime& runtime) {
    runtime.RegisterTemplate(kHullCardTemplate, [](GameObject& o) { BuildCard<CardViewHull>(o, true); });
    runtime.RegisterTemplate(kHullPartCardTemplate,
                             [](GameObject& o) { BuildCard<CardViewHullPart>(o, false); });
    runtime.RegisterTemplate(kSkillCardTemplate, [](GameObject& o) { BuildCard<CardViewSkill>(o, true); });
    runtime.RegisterTemplate(kSkillPartCardTemplate,
                             [](GameObject& o) { BuildCard<CardViewSkillPart>(o, false); });
    runtime.RegisterTemplate(kModCardTemplate, [](GameObject& o) { BuildCard<CardViewMod>(o, true); });
    runtime.RegisterTemplate(kModPartCardTemplate,
                             [](GameObject& o) { BuildCard<CardViewModPart>(o, false); });
    runtime.RegisterTemplate(kMaterialCardTemplate,
                             [](GameObject& o) { BuildCard<CardViewMaterial>(o, false); });
}

void BuildHangarScene(Engine::Scene& scene) {
    auto& root = scene.CreateObject("Hangar");
    // Inactive until the end of the function, so the screen goes live only when the deck, the
    // totals and all five slots are in place.
    root.SetActive(false);
    root.AddComponent<Engine::Canvas>();
    UiBuild::Stretch(root);
    auto& hangar = root.AddComponent<Hangar::Hangar>();
    hangar._userDeck = Asset<UserDeck>(UserDeckAsset);
    Term(root, "Title", {800, 100}, {0, 820}, "menu_bar_hangar");
    Term(root, "SpeedTitle", {300, 60}, {-300, 700}, "speed");
    hangar._totalSpeedLabel = &Label(root, "TotalSpeed", {200, 60}, {-100, 700});
    Term(root, "TilesTitle", {300, 60}, {100, 700}, "tiles");
    hangar._totalTilesLabel = &Label(root, "TotalTiles", {200, 60}, {300, 700});
    // The division i / 2 is done on integers before the cast and gives the rows 0, 0, 1, 1, 2.
    // Tile 0 lands at (-260, 420), tile 3 at (260, 90) and tile 4 at (-260, -240).
    for (int i = 0; i < 5; ++i) {
        // Two columns of tiles, the fifth alone below.
        const Vector2 position{i % 2 == 0 ? -260.0F : 260.0F, 420.0F - 330.0F * static_cast<float>(i / 2)};
        auto& tile = Box(root, "Slot" + std::to_string(i + 1), {480, 300}, position);
        // An invisible picture over the whole tile gives the button an area to tap, whichever of
        // the three backgrounds is showing.
        UiBuild::Picture(tile, "", true).color = Engine::Color(0, 0, 0, 0);
        tile.AddComponent<Engine::Button>();
        auto& view = tile.AddComponent<HangarSlotView>();
        view._shapeDescriptors = D().shapes.get();
        view._enabledBackground = &Picture(tile, "Enabled", {480, 300}, {0, 0}, "slot_enabled").gameObject();
        view._disabledBackground =
            &Picture(tile, "Disabled", {480, 300}, {0, 0}, "slot_disabled").gameObject();
        view._upgradableBackground =
            &Picture(tile, "Upgradable", {480, 300}, {0, 0}, "slot_upgradable").gameObject();
        view._nimbrelView = &BuildNimbrelView(tile, {220, 220}, {-100, 20});
        view._skillStats = &BuildSkillStats(tile, {0, -120});
        auto& shape = Box(tile, "HullShape", {120, 120}, {150, 50});
        view._hullShapeContainer = &shape;
        view._hullShapeImage = &UiBuild::Picture(shape, "");
        view._addNimbrelLabel =
            &Term(tile, "AddNimbrel", {400, 80}, {0, 0}, "hangar_add-nimbrel").gameObject();
        auto& unlock = Term(tile, "Unlock", {400, 80}, {0, -60}, "hangar_unlock-slot");
        // Sits on the same object as the localized unlock text, so that parameters can be supplied
        // for that term.
        view._unlockLabel = &unlock.gameObject().AddComponent<Engine::LocalizationParams>();
        view._upgradableArrow =
            &Picture(tile, "UpgradeArrow", {60, 60}, {200, 110}, "upgrade_arrow").gameObject();
        view._slotNumberBackground =
            &Picture(tile, "NumberBackground", {70, 70}, {-200, 110}, "slot_number").gameObject();
        view._slotNumberBackgroundDisabled =
            &Picture(tile, "NumberBackgroundDisabled", {70, 70}, {-200, 110}, "slot_number_disabled")
                 .gameObject();
        view._slotLockedImage = &Picture(tile, "Locked", {100, 100}, {0, 40}, "slot_locked").gameObject();
        view._slotNumberLabel = &Label(tile, "Number", {70, 70}, {-200, 110});
        // The order matters: index i in this list is the object named Slot i + 1, placed by the
        // same i.
        hangar._slots.push_back(&view);
    }
    root.SetActive(true);
}

void BuildHangarDetailsScene(Engine::Scene& scene) {
    auto& root = scene.CreateObject("HangarDetails");
    // Stays inactive until every view below is wired, as in the overview screen. The popup builder
    // also needs the player info loaded a few lines further down, so keep that assignment ahead of
    // it.
    root.SetActive(false);
    root.AddComponent<Engine::Canvas>();
    UiBuild::Stretch(root);
    auto& details = root.AddComponent<HangarDetails>();
    details._metaInstanceDescriptors = Asset<MetaInstanceDescriptors>(MetaInstanceDescriptorsAsset);
    details._userDeck = Asset<UserDeck>(UserDeckAsset);
    details._playerInfo = Asset<PlayerInfo>(PlayerInfoAsset);

    auto& bar = Box(root, "TopBar", {700, 100}, {170, 880});
    auto& profile = bar.AddComponent<Scene::Profile>();
    profile._goldLabel = &Label(bar, "Gold", {250, 80}, {-150, 0});
    profile._gemLabel = &Label(bar, "Gems", {250, 80}, {150, 0});
    details._profile = &profile;
    details._buttonBack = &Tappable(root, "BackButton", {140, 140}, {-450, 880}, "button_back");

    auto& nav = Box(root, "NavBar", {1000, 180}, {0, 720});
    auto& navBar = nav.AddComponent<HangarNavBarView>();
    for (int i = 0; i < 5; ++i) {
        // The centres run from -400 to 400 in steps of 200. With a width of 180 the five slots
        // leave gaps of 20 and fit into the bar's 1000.
        auto& slot = Box(nav, "NavSlot" + std::to_string(i + 1), {180, 180}, {-400.0F + 200.0F * i, 0});
        UiBuild::Picture(slot, "", true).color = Engine::Color(0, 0, 0, 0);
        slot.AddComponent<Engine::Button>();
        auto& view = slot.AddComponent<HangarNavBarSlotView>();
        view._selectedBackground =
            &Picture(slot, "Selected", {180, 180}, {0, 0}, "nav_selected").gameObject();
        view._enabledBackground = &Picture(slot, "Enabled", {180, 180}, {0, 0}, "nav_enabled").gameObject();
        view._disabledBackground =
            &Picture(slot, "Disabled", {180, 180}, {0, 0}, "nav_disabled").gameObject();
        view._upgradableBackground =
            &Picture(slot, "Upgradable", {180, 180}, {0, 0}, "nav_upgradable").gameObject();
        view._nimbrelView = &BuildNimbrelView(slot, {140, 140}, {0, 0});
        view._upgradableArrow =
            &Picture(slot, "UpgradeArrow", {40, 40}, {70, 70}, "upgrade_arrow").gameObject();
        view._newNimbImage = &Picture(slot, "NewNimbrel", {100, 100}, {0, 0}, "nav_new").gameObject();
        view._slotLockedImage = &Picture(slot, "Locked", {80, 80}, {0, 0}, "slot_locked").gameObject();
        view._slotNumberBackground =
            &Picture(slot, "NumberBackground", {50, 50}, {-70, 70}, "slot_number").gameObject();
        view._slotNumberLabel = &Label(slot, "Number", {50, 50}, {-70, 70});
        // Kept in the order of creation, as the overview's tiles are, so the same index means the
        // same position in both lists.
        navBar._slots.push_back(&view);
    }
    details._navBarView = &navBar;
    details._nimbrelView = &BuildNimbrelView(root, {360, 360}, {-250, 420});

    auto& skillBox = Box(root, "SkillView", {380, 300}, {280, 420});
    auto& skill = skillBox.AddComponent<HangarSkillView>();
    skill._balloonDescriptors = D().balloons.get();
    skill._skillSlot = &UiBuild::Picture(skillBox, "skill_slot", true);
    skill._button = &skillBox.AddComponent<Engine::Button>();
    skill._skillImage = &Picture(skillBox, "SkillImage", {160, 160}, {0, 40});
    skill._skillStats = &BuildSkillStats(skillBox, {0, -100});
    details._skillView = &skill;

    auto& weight = Box(root, "WeightBar", {1000, 140}, {0, 180});
    auto& bar2 = weight.AddComponent<HullWeightBarView>();
    bar2._shapeDescriptors = D().shapes.get();
    bar2._balloonDescriptors = D().balloons.get();
    bar2._modDescriptors = D().mods.get();
    bar2._colorDescriptors = D().colors.get();
    auto& hullSlot = Tappable(weight, "HullSlot", {140, 140}, {-430, 0}, "weight_hull_slot");
    // bar2 is a reference to the component, so the lambda keeps hold of the component and not of a
    // local that ends with this function. The button lies below the weight bar's own object, so
    // the two belong to one hierarchy.
    hullSlot.onClick.AddListener([&bar2] { bar2.OnHullSlotClick(); });
    bar2._iconHull = &Picture(hullSlot.gameObject(), "Hull", {100, 100}, {0, 10});
    bar2._iconFormation = &Picture(hullSlot.gameObject(), "Formation", {60, 60}, {40, -40});
    bar2._labelWeight = &Label(weight, "Weight", {160, 60}, {430, 0});
    auto& segments = Box(weight, "Segments", {680, 120}, {0, 0});
    auto& row = segments.AddComponent<Engine::HorizontalLayoutGroup>();
    // Segments keep their authored width on screen; their preferred width is the weight's share.
    row.childControlHeight = true;
    // Without this, spare width would be shared out among the children and the segments would no
    // longer reflect their weights.
    row.childForceExpandWidth = false;
    bar2._slotsContainer = &segments;
    // One balloon and as many mods as any hull can carry by weight.
    for (int i = 0; i < 8; ++i) {
        // The pool is built once and starts hidden; the bar view can switch on as many segments as
        // it needs. Each carries its own layout element, through which its width in the row is
        // set.
        auto& segment = Box(segments, "Segment" + std::to_string(i + 1), {80, 120}, {0, 0});
        auto& item = segment.AddComponent<HullWeightBarSlotItem>();
        item._background = &UiBuild::Picture(segment, "weight_segment", true);
        item._button = &segment.AddComponent<Engine::Button>();
        item._layoutElement = &segment.AddComponent<Engine::LayoutElement>();
        item._icon = &Picture(segment, "Icon", {60, 60}, {0, 0});
        segment.SetActive(false);
        bar2._slotsPool.push_back(&item);
    }
    // Created after the pool, so it is the last child and the row places it behind the segments in
    // use. Its layout element lets the unused weight take up width just as a segment does.
    auto& free = Box(segments, "FreeCapacity", {80, 120}, {0, 0});
    bar2._iconModLayoutElement = &free.AddComponent<Engine::LayoutElement>();
    auto& add = Tappable(free, "AddMod", {80, 80}, {0, 0}, "weight_add_mod");
    add.onClick.AddListener([&bar2] { bar2.OnModIconClick(); });
    bar2._iconModImage = add.gameObject().GetComponent<Engine::Image>();
    details._hullWeightBarView = &bar2;

    auto& list = Box(root, "Inventory", {1040, 1000}, {0, -430});
    auto& inventory = list.AddComponent<InventoryView>();
    inventory._currentFilterTitle = &Term(list, "FilterTitle", {500, 60}, {-250, 460}, "hangar_filter-all");
    // Makes a filter button whose background switches between two sprite names, starting with the
    // off sprite. The icon is stored as its rectangle, so a view can move or scale it without
    // touching the background.
    auto filter = [&](const char* name, float x, const char* icon) {
        auto& b = Tappable(list, name, {70, 70}, {x, 460}, "filter_off");
        auto& f = b.gameObject().AddComponent<FilterButton>();
        f._button = &b;
        f._background = b.gameObject().GetComponent<Engine::Image>();
        f._enableSprite = "filter_on";
        f._disableSprite = "filter_off";
        f._icon = &Engine::RectTransform::Ensure(
            Picture(b.gameObject(), "Icon", {50, 50}, {0, 0}, icon).gameObject());
        return &f;
    };
    inventory._hullFilterButton = filter("HullFilter", 200, "filter_hull");
    inventory._skillFilterButton = filter("SkillFilter", 320, "filter_skill");
    inventory._modFilterButton = filter("ModFilter", 440, "filter_mod");
    auto& viewport = Box(list, "Viewport", {1040, 900}, {0, -40});
    auto& scroll = viewport.AddComponent<Engine::ScrollRect>();
    auto& content = Box(viewport, "Content", {1040, 900}, {0, 0});
    auto& grid = content.AddComponent<Engine::GridLayoutGroup>();
    // Five cards of 180 and four gaps of 20 take 980 of the 1040 available; a sixth column would
    // need 1180.
    grid.cellSize = {180, 220};
    grid.spacing = {20, 20};
    grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 5;
    // The scroll component sits on the viewport itself and moves the child called Content. The
    // same content object is the inventory's container, so cards put there are both arranged by
    // the grid and scrolled.
    scroll.SetContent(&Engine::RectTransform::Ensure(content));
    scroll.SetViewport(&Engine::RectTransform::Ensure(viewport));
    inventory._scrollRect = &scroll;
    inventory._container = &Engine::RectTransform::Ensure(content);
    // Only names are stored here, unlike the popup's cards, which already exist. Each name has to
    // match one registered in RegisterSlotHangarTemplates.
    inventory._hullTemplate = kHullCardTemplate;
    inventory._hullPartTemplate = kHullPartCardTemplate;
    inventory._skillTemplate = kSkillCardTemplate;
    inventory._skillPartTemplate = kSkillPartCardTemplate;
    inventory._modTemplate = kModCardTemplate;
    inventory._modPartTemplate = kModPartCardTemplate;
    inventory._materialTemplate = kMaterialCardTemplate;
    details._inventoryView = &inventory;

    // Last, so it lies over everything else of the screen.
    details._popupView = &BuildPopup(root, details._playerInfo);
    root.SetActive(true);
}

} // namespace Nimbrel::Content

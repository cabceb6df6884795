/*
 * Builds the workshop's cards, item groups and three item popups, and registers the cards and
 * groups as runtime templates. Small helpers create a child with one component; the builders
 * combine them and store the results in the fields of the workshop components. The popups are
 * built directly under a parent: each adds its own component, has the common part filled in, then
 * adds what only it shows, and comes back inactive. Registration should run before groups or
 * popups are built, because it supplies the mod descriptors they load and the templates they refer
 * to by name.
 */
#include "content/templates/hangar/WorkshopTemplates.h"

#include "backend/StatsItem.h"
#include "content/core/AudioClipTable.h"
#include "content/core/UiBuild.h"
#include "content/templates/backend/StatsItemTemplate.h"
#include "content/templates/battle/BoardContent.h"
#include "data/DescriptorContent.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "hangar/workshop/CardLocked.h"
#include "hangar/workshop/ItemInstanceCard.h"
#include "hangar/workshop/ItemInstanceGroup.h"
#include "hangar/workshop/ModInstanceCardInUse.h"
#include "hangar/workshop/NimbDeployCard.h"
#include "hangar/workshop/PopupBalloon.h"
#include "hangar/workshop/PopupHull.h"
#include "hangar/workshop/PopupModifier.h"

namespace Nimbrel::Content {

namespace {

// Anchors the child at the parent's centre, so positions are offsets from there. In a parent 130
// high, y = 65 is the top edge.
Engine::GameObject& Node(Engine::Runtime& runtime, Engine::GameObject& parent, const std::string& name,
                         Engine::Vector2 size, Engine::Vector2 position) {
    auto& object = runtime.CreateObject(name, &parent);
    UiBuild::Box(object, {0.5f, 0.5f}, position, size);
    return object;
}

// Raycasts are off, so a label on top of a button lets the tap through to it.
Engine::Text& Label(Engine::Runtime& runtime, Engine::GameObject& parent, const std::string& name,
                    Engine::Vector2 size, Engine::Vector2 position) {
    auto& text = Node(runtime, parent, name, size, position).AddComponent<Engine::Text>();
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return text;
}

Engine::LocalizedText& Term(Engine::Runtime& runtime, Engine::GameObject& parent, const std::string& name,
                            Engine::Vector2 size, Engine::Vector2 position, const std::string& term) {
    auto& label = Label(runtime, parent, name, size, position);
    auto& localized = label.gameObject().AddComponent<Engine::LocalizedText>();
    // An empty term is not set at all: the localizing component is there, but has nothing to look
    // up until a view gives it a term.
    if (!term.empty())
        localized.SetTerm(term);
    return localized;
}

Engine::Image& Picture(Engine::Runtime& runtime, Engine::GameObject& parent, const std::string& name,
                       Engine::Vector2 size, Engine::Vector2 position, const std::string& sprite = {}) {
    return UiBuild::Picture(Node(runtime, parent, name, size, position), sprite);
}

// The picture goes on the button's own object, where BuildPopupCommon later finds it again as the
// button's background.
Engine::Button& ButtonAt(Engine::Runtime& runtime, Engine::GameObject& parent, const std::string& name,
                         Engine::Vector2 size, Engine::Vector2 position, const std::string& sprite) {
    auto& object = Node(runtime, parent, name, size, position);
    UiBuild::Picture(object, sprite, true);
    return object.AddComponent<Engine::Button>();
}

// Lays out one card for all its states, with separate blocks for title, crafting, pieces and
// upgrade that can be switched one by one. Title and pieces are 30 high and centred at 50 and -50,
// so they end exactly at the edges, 65 and -65, of the 130 high card.
void BuildCard(Engine::Runtime& rt, Engine::GameObject& root) {
    UiBuild::Box(root, {0.5f, 0.5f}, {0, 0}, {120, 130});
    auto& card = root.AddComponent<Workshop::ItemInstanceCard>();
    card._background = &UiBuild::Picture(root, "workshop_card_slot", true);
    // Both sprite names are kept, so the card can go back to the filled slot after showing the
    // empty one. The first must match the sprite the background starts with.
    card._slotSprite = "workshop_card_slot";
    card._emptySlotSprite = "workshop_card_empty_slot";
    auto& title = Node(rt, root, "Title", {120, 30}, {0, 50});
    card._titleContainer = &title;
    card._titleLabel = &Label(rt, title, "Label", {120, 30}, {0, 0});
    card._icon = &Picture(rt, root, "Icon", {90, 90}, {0, 0});
    card._plusIcon = &Picture(rt, root, "Plus", {40, 40}, {0, 0}, "workshop_card_plus").gameObject();
    // The use button covers the card; the craft and upgrade buttons sit in their blocks on top.
    card._useButton = &root.AddComponent<Engine::Button>();
    auto& craft = Node(rt, root, "Craft", {120, 130}, {0, 0});
    card._craftObjects = &craft;
    card._craftButton = &ButtonAt(rt, craft, "CraftButton", {100, 40}, {0, -40}, "workshop_button_craft");
    auto& pieces = Node(rt, root, "Pieces", {120, 30}, {0, -50});
    card._pieces = &pieces;
    card._piecesLabel = &Label(rt, pieces, "Label", {120, 30}, {0, 0});
    card._upgradeArrow =
        &Picture(rt, root, "Arrow", {30, 30}, {45, 45}, "workshop_upgrade_arrow").gameObject();
    // Occupies the same place as the craft button, so the two are alternatives: a card offers
    // either crafting or upgrading.
    card._upgradeButton =
        &ButtonAt(rt, root, "UpgradeButton", {100, 40}, {0, -40}, "workshop_button_upgrade");
}

void BuildGroup(Engine::Runtime& rt, Engine::GameObject& root) {
    // Header and row share the height without a gap: 56 + 134 = 190. The header reaches from 95
    // down to 39 and the row from 39 down to -95, so changing one height means moving both. The
    // anchor is the parent's top centre, not its middle as elsewhere.
    UiBuild::Box(root, {0.5f, 1}, {0, 0}, {540, 190});
    auto& group = root.AddComponent<Workshop::ItemInstanceGroup>();
    auto& header = Node(rt, root, "Header", {540, 56}, {0, 67});
    auto& headerImage = UiBuild::Picture(header, "workshop_group_header", true);
    auto& collapse = header.AddComponent<Engine::Button>();
    collapse.onClick.AddListener([&group] { group.Collapse(); }, &group);
    auto& title = Term(rt, header, "Title", {300, 50}, {-60, 0}, "");
    group._titleLocalization = &title;
    // Term puts the text and its localization on one object, so the plain text can be fetched from
    // there. The group can thus use a term or write the title directly.
    group._titleLabel = title.gameObject().GetComponent<Engine::Text>();
    group._titleImage = &Picture(rt, header, "TitleImage", {50, 50}, {-240, 0});
    group._formationImage = &Picture(rt, header, "Formation", {50, 50}, {-190, 0});
    auto& parts = Node(rt, header, "Parts", {100, 50}, {200, 0});
    group._partsInfo = &parts;
    group._partsCountLabel = &Label(rt, parts, "Count", {100, 50}, {0, 0});
    // Plus and minus lie on the same spot, one for each state of the collapsible group.
    group._plusIcon = &Picture(rt, header, "Plus", {30, 30}, {250, 0}, "workshop_group_plus").gameObject();
    group._minusIcon = &Picture(rt, header, "Minus", {30, 30}, {250, 0}, "workshop_group_minus").gameObject();
    // The card row scrolls sideways; an upward drag on it goes to the list around the group.
    auto& row = Node(rt, root, "Row", {540, 134}, {0, -28});
    auto& rowScroll = row.AddComponent<Engine::ScrollRect>();
    rowScroll.vertical = false;
    group._cardsScrollRect = &rowScroll;
    auto& cards = Node(rt, row, "Cards", {540, 134}, {0, 0});
    rowScroll.SetContent(cards.GetComponent<Engine::RectTransform>());
    auto& layout = cards.AddComponent<Engine::HorizontalLayoutGroup>();
    layout.spacing = 8;
    layout.childAlignment = Engine::TextAnchor::MiddleLeft;
    group._cardsContainer = &cards;
    group._cardTemplate = kWorkshopCardTemplate;
    // Lists the images that take the group's colour. The assignment replaces the whole list, so a
    // further tinted image has to go inside these braces.
    group._tintables = {&headerImage};
    // These lookups run when a group is instantiated, not when the template is registered.
    // Registration here provides only the mod descriptors; the balloon and shape descriptors must
    // be in the runtime by then from elsewhere.
    group._balloonDescriptors = rt.LoadAsset<BalloonDescriptors>(kBalloonDescriptorsAsset);
    group._shapeDescriptors = rt.LoadAsset<ShapeDescriptors>(kShapeDescriptorsAsset);
    group._modDescriptors = rt.LoadAsset<ModDescriptors>(kModDescriptorsAsset);
}

void BuildNimbCard(Engine::Runtime& rt, Engine::GameObject& root) {
    UiBuild::Box(root, {0.5f, 0.5f}, {0, 0}, {180, 220});
    UiBuild::Picture(root, "workshop_nimb_card", true);
    root.AddComponent<Engine::Button>();
    auto& card = root.AddComponent<Workshop::NimbDeployCard>();
    card._shapeImage = &Picture(rt, root, "Shape", {140, 100}, {0, -30});
    // Shape and skill images start hidden, so a fresh card shows no blank pictures. Whoever fills
    // the card has to activate the ones it uses.
    card._shapeImage->gameObject().SetActive(false);
    card._skillImage = &Picture(rt, root, "Skill", {100, 80}, {0, 50});
    card._skillImage->gameObject().SetActive(false);
    card._nameLabel = &Label(rt, root, "Name", {180, 30}, {0, -95});
}

// Fills the fields the three popups inherit from PopupPart. The concrete component must already be
// on the root, and the caller sets its special fields afterwards.
void BuildPopupCommon(Engine::Runtime& rt, Engine::GameObject& root, Workshop::PopupPart& popup) {
    UiBuild::Box(root, {0.5f, 0.5f}, {0, 0}, {800, 1100});
    auto& frame = UiBuild::Picture(root, "workshop_popup_frame", true);
    popup.tintables = {&frame};
    popup.labelTitle = &Term(rt, root, "Title", {600, 80}, {0, 480}, "");
    popup.labelLevel = &Label(rt, root, "Level", {300, 50}, {0, 420});
    popup.iconImage = &Picture(rt, root, "Icon", {300, 300}, {0, 220});
    popup.buttonClose = &ButtonAt(rt, root, "CloseButton", {100, 100}, {350, 500}, "workshop_popup_close");
    auto& use = ButtonAt(rt, root, "UseButton", {360, 120}, {0, -460}, "workshop_popup_button");
    popup.buttonUse = &use;
    popup._buttonObject = &use.gameObject();
    popup._buttonBg = use.gameObject().GetComponent<Engine::Image>();
    popup._buttonLabel = &Term(rt, use.gameObject(), "Label", {360, 120}, {0, 0}, "USE");
    // Icon and amount hang under one object, so a popup without a price can hide both at once.
    auto& gold = Node(rt, root, "Gold", {200, 60}, {0, -360});
    popup._gold = &gold;
    Picture(rt, gold, "Icon", {50, 50}, {-60, 0}, "icon_gold");
    popup._goldAmount = &Label(rt, gold, "Amount", {120, 60}, {30, 0});
    auto& stats = Node(rt, root, "Stats", {700, 400}, {0, -80});
    auto& column = stats.AddComponent<Engine::VerticalLayoutGroup>();
    column.spacing = 6;
    popup._containerStats = &stats;
    popup._statRowTemplate = StatsItemTemplate;
    auto& audio = root.AddComponent<Engine::AudioSource>();
    // Keeps the source silent when the popup is opened; sounds play only when the popup asks for
    // one.
    audio.playOnAwake = false;
    popup._popupAudioSource = &audio;
    // Popups begin closed. The remaining fields are set by the caller while the root is inactive.
    root.SetActive(false);
}

// Returns shared ownership, so a clip stays alive as long as a popup still holds it.
std::shared_ptr<const Engine::AudioClip> Sound(Engine::Runtime&, const std::string& name) {
    return AudioClipOf(name);
}

} // namespace

// The only popup with a slot row and a weight capacity instead of a weight, and with two upgrade
// sounds, one for weight and one for numbers.
Engine::GameObject& BuildHullPopup(Engine::Runtime& rt, Engine::GameObject& parent) {
    auto& root = rt.CreateObject("PopupHull", &parent);
    auto& popup = root.AddComponent<Workshop::PopupHull>();
    BuildPopupCommon(rt, root, popup);
    popup._shapeRowTemplate = StatsItemTemplate;
    auto& capacity = Node(rt, root, "WeightCapacity", {300, 50}, {0, 120});
    popup._labelWeightCapacity = &Label(rt, capacity, "Amount", {100, 50}, {0, 0});
    popup._labelUpgradeWeight = &Label(rt, capacity, "Upgrade", {100, 50}, {100, 0});
    auto& slots = Node(rt, root, "Slots", {600, 80}, {0, -290});
    // Slots are 70 wide, so seven of them with six gaps of 10 take 550 of the 600 available; eight
    // would need 630.
    slots.AddComponent<Engine::HorizontalLayoutGroup>().spacing = 10;
    popup._containerSlots = &slots;
    popup._slotTemplate = kWorkshopSlotTemplate;
    popup._newSlotTemplate = kWorkshopNewSlotTemplate;
    popup._hullDescriptors = rt.LoadAsset<ShapeDescriptors>(kShapeDescriptorsAsset);
    popup._modDescriptors = rt.LoadAsset<ModDescriptors>(kModDescriptorsAsset);
    popup._craftUpgradeWeight = Sound(rt, "craft-upgrade-weight");
    popup._craftUpgradeNumber = Sound(rt, "craft-upgrade-number");
    return root;
}

// Differs from the modifier popup in its skill rows and the two module icons, which are passed as
// sprite names rather than as images.
Engine::GameObject& BuildBalloonPopup(Engine::Runtime& rt, Engine::GameObject& parent) {
    auto& root = rt.CreateObject("PopupBalloon", &parent);
    auto& popup = root.AddComponent<Workshop::PopupBalloon>();
    BuildPopupCommon(rt, root, popup);
    auto& weight = Node(rt, root, "Weight", {300, 50}, {0, 120});
    popup._labelWeight = &Label(rt, weight, "Amount", {100, 50}, {0, 0});
    popup._labelUpgradeWeight = &Label(rt, weight, "Upgrade", {100, 50}, {100, 0});
    popup._labelDescription = &Label(rt, root, "Description", {700, 100}, {0, 60});
    popup._skillRowTemplate = StatsItemTemplate;
    popup._iconModuleEnergy = "icon_module_energy";
    popup._iconModuleActivations = "icon_module_activations";
    popup._balloonDescriptors = rt.LoadAsset<BalloonDescriptors>(kBalloonDescriptorsAsset);
    popup._updateAudio = Sound(rt, "craft-upgrade-number");
    return root;
}

// Loads the mod descriptors that RegisterWorkshopTemplates provides, so that function has to run
// first.
Engine::GameObject& BuildModPopup(Engine::Runtime& rt, Engine::GameObject& parent) {
    auto& root = rt.CreateObject("PopupModifier", &parent);
    auto& popup = root.AddComponent<Workshop::PopupModifier>();
    BuildPopupCommon(rt, root, popup);
    auto& weight = Node(rt, root, "Weight", {300, 50}, {0, 120});
    popup._labelWeight = &Label(rt, weight, "Amount", {100, 50}, {0, 0});
    popup._labelUpgradeWeight = &Label(rt, weight, "Upgrade", {100, 50}, {100, 0});
    popup._labelDescription = &Label(rt, root, "Description", {700, 100}, {0, 60});
    popup._modDescriptors = rt.LoadAsset<ModDescriptors>(kModDescriptorsAsset);
    popup._updateAudio = Sound(rt, "craft-upgrade-number");
    return root;
}

void RegisterWorkshopTemplates(Engine::Runtime& runtime) {
    // Leaves descriptors that are already registered alone, so components holding them keep
    // working with the same data as later ones. The stats row template below is guarded in the
    // same way.
    if (!runtime.LoadAsset<ModDescriptors>(kModDescriptorsAsset))
        runtime.RegisterAsset(kModDescriptorsAsset,
                              std::make_shared<ModDescriptors>(DescriptorContent::Mods()));
    if (!runtime.HasTemplate(StatsItemTemplate))
        RegisterStatsItemTemplate(runtime);
    // The builders run long after this function returns, so they capture a pointer to the runtime
    // by value. The runtime must outlive each use of these templates.
    Engine::Runtime* rt = &runtime;
    runtime.RegisterTemplate(kWorkshopCardTemplate, [rt](Engine::GameObject& root) { BuildCard(*rt, root); });
    runtime.RegisterTemplate(kWorkshopGroupTemplate,
                             [rt](Engine::GameObject& root) { BuildGroup(*rt, root); });
    runtime.RegisterTemplate(kWorkshopSlotTemplate, [](Engine::GameObject& root) {
        UiBuild::Box(root, {0.5f, 0.5f}, {0, 0}, {70, 70});
        UiBuild::Picture(root, "workshop_hull_slot");
    });
    // Has the same size as the ordinary slot, so a newly gained slot can stand in the popup's row
    // without shifting the spacing.
    runtime.RegisterTemplate(kWorkshopNewSlotTemplate, [](Engine::GameObject& root) {
        UiBuild::Box(root, {0.5f, 0.5f}, {0, 0}, {70, 70});
        UiBuild::Picture(root, "workshop_hull_new_slot");
    });
    runtime.RegisterTemplate(kWorkshopNimbCardTemplate,
                             [rt](Engine::GameObject& root) { BuildNimbCard(*rt, root); });
    // Empty, locked and nimb cards are all 180 by 220 and can take each other's place in a list.
    // This one has a button but no component of its own, so its user has to attach the click.
    runtime.RegisterTemplate(kWorkshopEmptyCardTemplate, [](Engine::GameObject& root) {
        UiBuild::Box(root, {0.5f, 0.5f}, {0, 0}, {180, 220});
        UiBuild::Picture(root, "workshop_empty_slot_card", true);
        root.AddComponent<Engine::Button>();
    });
    // Has no button, unlike the empty card. The label is made first and then handed to the
    // component, which shows the trophies on it.
    runtime.RegisterTemplate(kWorkshopLockedCardTemplate, [rt](Engine::GameObject& root) {
        UiBuild::Box(root, {0.5f, 0.5f}, {0, 0}, {180, 220});
        UiBuild::Picture(root, "workshop_locked_card");
        auto& label = Label(*rt, root, "Trophies", {180, 40}, {0, -80});
        root.AddComponent<Workshop::CardLocked>()._trophiesLabel = &label;
    });
    runtime.RegisterTemplate(kWorkshopModCardTemplate, [rt](Engine::GameObject& root) {
        UiBuild::Box(root, {0.5f, 0.5f}, {0, 0}, {90, 90});
        UiBuild::Picture(root, "workshop_mod_card", true);
        auto& card = root.AddComponent<Workshop::ModInstanceCardInUse>();
        card._button = &root.AddComponent<Engine::Button>();
        card._icon = &Picture(*rt, root, "Icon", {70, 70}, {0, 0});
        // Hidden until the card is given a mod. The empty mod slot below has the same 90 by 90, so
        // either can fill a place in the row.
        card._icon->gameObject().SetActive(false);
    });
    runtime.RegisterTemplate(kWorkshopModSlotTemplate, [](Engine::GameObject& root) {
        UiBuild::Box(root, {0.5f, 0.5f}, {0, 0}, {90, 90});
        UiBuild::Picture(root, "workshop_mod_slot");
    });
}

} // namespace Nimbrel::Content

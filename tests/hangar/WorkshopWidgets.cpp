/*
 * Builds the workshop's cards, groups, popups and zones in code, so that tests can run the real
 * components without scene or prefab data. Each builder creates the child objects, adds the
 * components and stores pointers to them in the fields that the workshop component reads. Repeated
 * pieces such as cards, rows and slots are registered as named templates, and the components get
 * only the name, so the template must be registered on the same runtime before one is
 * instantiated. Descriptors are passed as pointers and not copied, so the caller keeps them alive
 * as long as the widgets.
 */
#include "tests/hangar/WorkshopWidgets.h"

#include "backend/StatsItem.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "hangar/workshop/CardLocked.h"
#include "hangar/workshop/CreationZone.h"
#include "hangar/workshop/DeployZone.h"
#include "hangar/workshop/ItemInstanceCard.h"
#include "hangar/workshop/ItemInstanceGroup.h"
#include "hangar/workshop/LoadoutBar.h"
#include "hangar/workshop/ModInstanceCardInUse.h"
#include "hangar/workshop/NimbDeployCard.h"
#include "hangar/workshop/NimbFactory.h"
#include "hangar/workshop/NimbProgressBar.h"
#include "hangar/workshop/PopupBalloon.h"
#include "hangar/workshop/PopupHull.h"
#include "hangar/workshop/PopupModifier.h"
#include "hangar/workshop/StepIndicator.h"

namespace WorkshopTest {

using namespace Nimbrel;

namespace {
// Creates a named child that is sure to have a RectTransform. The reference it returns is to an
// object held by the runtime, so its address can be stored in component fields.
Engine::GameObject& Part(Engine::Runtime& rt, const std::string& name, Engine::GameObject& parent) {
    auto& o = rt.CreateObject(name, &parent);
    Engine::RectTransform::Ensure(o);
    return o;
}
} // namespace

// The builder runs later, once for each card instantiated, so it captures the runtime by pointer
// and not the function's parameter by reference. Card groups refer to this template by name, which
// means this call has to come before a group creates its first card.
void RegisterCardTemplate(Engine::Runtime& runtime) {
    Engine::Runtime* rt = &runtime;
    runtime.RegisterTemplate(kCardTemplate, [rt](Engine::GameObject& root) {
        Engine::RectTransform::Ensure(root);
        auto& card = root.AddComponent<Workshop::ItemInstanceCard>();
        auto& title = Part(*rt, "Title", root);
        card._titleContainer = &title;
        card._titleLabel = &Part(*rt, "Label", title).AddComponent<Engine::Text>();
        // The background is an image on the card root itself, while the icon below has an object
        // of its own and can be hidden without hiding the card.
        card._background = &root.AddComponent<Engine::Image>();
        card._slotSprite = "slot";
        card._emptySlotSprite = "empty-slot";
        auto& icon = Part(*rt, "Icon", root);
        card._icon = &icon.AddComponent<Engine::Image>();
        // A new card starts without a visible icon; whoever fills the card has to activate the
        // object as well as set the sprite.
        icon.SetActive(false);
        card._plusIcon = &Part(*rt, "Plus", root);
        auto& craft = Part(*rt, "Craft", root);
        card._craftObjects = &craft;
        // The button is a child of the Craft object, so switching that object off takes the button
        // with it. The upgrade and use buttons hang directly under the root and are switched
        // separately.
        auto& craftButton = Part(*rt, "CraftButton", craft);
        craftButton.AddComponent<Engine::Image>();
        card._craftButton = &craftButton.AddComponent<Engine::Button>();
        auto& pieces = Part(*rt, "Pieces", root);
        card._pieces = &pieces;
        card._piecesLabel = &Part(*rt, "Label", pieces).AddComponent<Engine::Text>();
        card._upgradeArrow = &Part(*rt, "Arrow", root);
        auto& upgrade = Part(*rt, "UpgradeButton", root);
        upgrade.AddComponent<Engine::Image>();
        card._upgradeButton = &upgrade.AddComponent<Engine::Button>();
        auto& use = Part(*rt, "UseButton", root);
        use.AddComponent<Engine::Image>();
        card._useButton = &use.AddComponent<Engine::Button>();
    });
}

// Fills an object that already exists, so the same layout serves MakeGroup, which creates the root
// itself, and the group template of MakeNimbFactory, where the runtime supplies it.
void BuildGroup(Engine::Runtime& runtime, Engine::GameObject& root, const ShapeDescriptors* shapes,
                const BalloonDescriptors* balloons, const ModDescriptors* mods) {
    Engine::RectTransform::Ensure(root).SetSizeDelta({500, 190});
    auto& group = root.AddComponent<Workshop::ItemInstanceGroup>();
    auto& parts = Part(runtime, "Parts", root);
    group._partsInfo = &parts;
    group._partsCountLabel = &Part(runtime, "Count", parts).AddComponent<Engine::Text>();
    auto& title = Part(runtime, "Title", root);
    // Text and LocalizedText share one object, and the group gets a pointer to each, so it can
    // reach the title by plain text or by term.
    group._titleLabel = &title.AddComponent<Engine::Text>();
    group._titleLocalization = &title.AddComponent<Engine::LocalizedText>();
    group._titleImage = &Part(runtime, "TitleImage", root).AddComponent<Engine::Image>();
    group._formationImage = &Part(runtime, "Formation", root).AddComponent<Engine::Image>();
    group._cardsContainer = &Part(runtime, "Cards", root);
    group._cardTemplate = kCardTemplate;
    group._plusIcon = &Part(runtime, "Plus", root);
    group._minusIcon = &Part(runtime, "Minus", root);
    // A list with one entry, the image on the group's root, so a tint shows on that image alone.
    group._tintables = {&root.AddComponent<Engine::Image>()};
    group._shapeDescriptors = shapes;
    group._balloonDescriptors = balloons;
    group._modDescriptors = mods;
}

// Makes a single group in place, without the template that the factory uses. It returns the root
// object; a caller that needs the component fetches it from there.
Engine::GameObject& MakeGroup(Engine::Runtime& runtime, const std::string& name, Engine::GameObject* parent,
                              const ShapeDescriptors* shapes, const BalloonDescriptors* balloons,
                              const ModDescriptors* mods) {
    auto& root = runtime.CreateObject(name, parent);
    BuildGroup(runtime, root, shapes, balloons, mods);
    return root;
}

// Registers the three templates that the popups name: one row and two kinds of slot. There is no
// HasTemplate check here, unlike in the zone builders, so it is meant to be called once for a
// runtime, as the fixture's constructor does.
void RegisterPopupTemplates(Engine::Runtime& runtime) {
    Engine::Runtime* rt = &runtime;
    runtime.RegisterTemplate(kRowTemplate, [rt](Engine::GameObject& root) {
        Engine::RectTransform::Ensure(root);
        // One row layout serves the stat rows of all popups, the shape rows of the hull popup and
        // the skill rows of the balloon popup. It therefore carries both an amount and a new
        // amount label.
        auto& row = root.AddComponent<Nimbrel::Crafting::StatsItem>();
        row.bgImage = &root.AddComponent<Engine::Image>();
        row.iconImage = &Part(*rt, "Icon", root).AddComponent<Engine::Image>();
        auto& title = Part(*rt, "Title", root);
        title.AddComponent<Engine::Text>();
        row.labelTitle = &title.AddComponent<Engine::LocalizedText>();
        row.labelAmount = &Part(*rt, "Amount", root).AddComponent<Engine::Text>();
        row.labelNewAmount = &Part(*rt, "NewAmount", root).AddComponent<Engine::Text>();
    });
    // The slots need no content, only a rectangle. They are two templates with the same builder so
    // that the popup can be given a different name for existing and for new slots.
    runtime.RegisterTemplate(kSlotTemplate,
                             [](Engine::GameObject& root) { Engine::RectTransform::Ensure(root); });
    runtime.RegisterTemplate(kNewSlotTemplate,
                             [](Engine::GameObject& root) { Engine::RectTransform::Ensure(root); });
}

namespace {
// Builds the part that the hull, balloon and modifier popups have in common. The type passed in
// must offer the fields set here; the callers then add the fields of their own kind to the popup
// it returns.
template <class Popup> Popup& MakePopup(Engine::Runtime& rt, const std::string& name) {
    auto& root = rt.CreateObject(name);
    Engine::RectTransform::Ensure(root);
    // Switched off before the popup component is added, so the component sits on an inactive
    // object until its fields are filled. The root is still inactive on return, and the test has
    // to activate it or open the popup.
    root.SetActive(false);
    auto& popup = root.AddComponent<Popup>();
    auto& title = Part(rt, "Title", root);
    title.AddComponent<Engine::Text>();
    popup.labelTitle = &title.AddComponent<Engine::LocalizedText>();
    popup.labelLevel = &Part(rt, "Level", root).AddComponent<Engine::Text>();
    popup.iconImage = &Part(rt, "Icon", root).AddComponent<Engine::Image>();
    auto& close = Part(rt, "Close", root);
    close.AddComponent<Engine::Image>();
    popup.buttonClose = &close.AddComponent<Engine::Button>();
    auto& use = Part(rt, "Use", root);
    // The object, its image, its button and its label are handed over separately, because the
    // popup can hide the whole button, recolour it or change its text.
    popup._buttonObject = &use;
    popup._buttonBg = &use.AddComponent<Engine::Image>();
    popup.buttonUse = &use.AddComponent<Engine::Button>();
    auto& useLabel = Part(rt, "Label", use);
    useLabel.AddComponent<Engine::Text>();
    popup._buttonLabel = &useLabel.AddComponent<Engine::LocalizedText>();
    // The gold object is the parent of its amount label, so the price can be hidden as one unit.
    auto& gold = Part(rt, "Gold", root);
    popup._gold = &gold;
    popup._goldAmount = &Part(rt, "Amount", gold).AddComponent<Engine::Text>();
    popup.tintables = {&root.AddComponent<Engine::Image>()};
    popup._statRowTemplate = kRowTemplate;
    popup._containerStats = &Part(rt, "Stats", root);
    auto& audio = root.AddComponent<Engine::AudioSource>();
    // Keeps the source silent when the popup is activated, so a sound heard by a test was started
    // by the popup's own code.
    audio.playOnAwake = false;
    popup._popupAudioSource = &audio;
    return popup;
}

// Makes a new clip on each call. The clips carry a name but no sound file, so a test can tell them
// apart by name.
std::shared_ptr<const Engine::AudioClip> Sound(const std::string& name) {
    return std::make_shared<Engine::AudioClip>(name, 0.5f);
}
} // namespace

// Adds what only the hull popup has: weight capacity with its difference, the shape rows and the
// mod slots. The popup needs both descriptor maps, and RegisterPopupTemplates must have run before
// it creates rows or slots.
Engine::GameObject& MakeHullPopup(Engine::Runtime& runtime, const ShapeDescriptors* shapes,
                                  const ModDescriptors* mods) {
    auto& popup = MakePopup<Workshop::PopupHull>(runtime, "PopupHull");
    popup._shapeRowTemplate = kRowTemplate;
    popup._labelWeightCapacity = &Part(runtime, "Capacity", popup.gameObject()).AddComponent<Engine::Text>();
    popup._labelUpgradeWeight =
        &Part(runtime, "CapacityDiff", popup.gameObject()).AddComponent<Engine::Text>();
    popup._containerSlots = &Part(runtime, "Slots", popup.gameObject());
    popup._slotTemplate = kSlotTemplate;
    popup._newSlotTemplate = kNewSlotTemplate;
    popup._hullDescriptors = shapes;
    popup._modDescriptors = mods;
    // Two clips with different names, so it can be told whether the weight or the number sound was
    // played.
    popup._craftUpgradeWeight = Sound("slot");
    popup._craftUpgradeNumber = Sound("number");
    return popup.gameObject();
}

// Adds the weight, description and skill row fields to the common popup. It uses the row template
// from RegisterPopupTemplates for its skill rows, and only the balloon descriptors.
Engine::GameObject& MakeBalloonPopup(Engine::Runtime& runtime, const BalloonDescriptors* balloons) {
    auto& popup = MakePopup<Workshop::PopupBalloon>(runtime, "PopupBalloon");
    popup._labelWeight = &Part(runtime, "Weight", popup.gameObject()).AddComponent<Engine::Text>();
    popup._labelUpgradeWeight = &Part(runtime, "WeightDiff", popup.gameObject()).AddComponent<Engine::Text>();
    popup._labelDescription = &Part(runtime, "Description", popup.gameObject()).AddComponent<Engine::Text>();
    popup._skillRowTemplate = kRowTemplate;
    // These are plain sprite names; nothing here loads or registers an image for them.
    popup._iconModuleEnergy = "icon-energy";
    popup._iconModuleActivations = "icon-ammo";
    popup._balloonDescriptors = balloons;
    popup._updateAudio = Sound("update");
    return popup.gameObject();
}

// Has the same weight and description labels as the balloon popup, but no extra row template: the
// stat row set in MakePopup is the only one it gets.
Engine::GameObject& MakeModPopup(Engine::Runtime& runtime, const ModDescriptors* mods) {
    auto& popup = MakePopup<Workshop::PopupModifier>(runtime, "PopupModifier");
    popup._labelWeight = &Part(runtime, "Weight", popup.gameObject()).AddComponent<Engine::Text>();
    popup._labelUpgradeWeight = &Part(runtime, "WeightDiff", popup.gameObject()).AddComponent<Engine::Text>();
    popup._labelDescription = &Part(runtime, "Description", popup.gameObject()).AddComponent<Engine::Text>();
    popup._modDescriptors = mods;
    popup._updateAudio = Sound("update");
    return popup.gameObject();
}

// Builds the zone that shows the deck as filled, empty and locked cards. Deployed cards and
// placeholders go to two separate containers, so an index in one says nothing about the other.
Engine::GameObject& MakeDeployZone(Engine::Runtime& runtime, Engine::GameObject* parent,
                                   const ShapeDescriptors* shapes, const BalloonDescriptors* balloons) {
    Engine::Runtime* rt = &runtime;
    // The three card templates are registered together, so testing for the first name is enough.
    // The check lets a test build more than one zone on the same runtime; a further template
    // belongs inside this block too.
    if (!runtime.HasTemplate(kNimbCardTemplate)) {
        runtime.RegisterTemplate(kNimbCardTemplate, [rt](Engine::GameObject& root) {
            Engine::RectTransform::Ensure(root);
            root.AddComponent<Engine::Image>();
            root.AddComponent<Engine::Button>();
            auto& card = root.AddComponent<Workshop::NimbDeployCard>();
            auto& shape = Part(*rt, "Shape", root);
            card._shapeImage = &shape.AddComponent<Engine::Image>();
            // Shape and skill start hidden, so a card that has not been given a Nimbrel shows
            // neither image.
            shape.SetActive(false);
            auto& skill = Part(*rt, "Skill", root);
            card._skillImage = &skill.AddComponent<Engine::Image>();
            skill.SetActive(false);
            card._nameLabel = &Part(*rt, "Name", root).AddComponent<Engine::Text>();
        });
        // An empty slot is only an image with a button. It carries no workshop component, so
        // looking for a NimbDeployCard on it finds nothing.
        runtime.RegisterTemplate(kEmptyCardTemplate, [](Engine::GameObject& root) {
            Engine::RectTransform::Ensure(root);
            root.AddComponent<Engine::Image>();
            root.AddComponent<Engine::Button>();
        });
        runtime.RegisterTemplate(kLockedCardTemplate, [rt](Engine::GameObject& root) {
            Engine::RectTransform::Ensure(root);
            auto& label = Part(*rt, "Trophies", root).AddComponent<Engine::Text>();
            // A recognisable starting text: if it is still there after the zone has been filled,
            // nothing has written the trophies into this label.
            label.text = "LOCKED_SLOT";
            root.AddComponent<Workshop::CardLocked>()._trophiesLabel = &label;
        });
    }
    auto& root = runtime.CreateObject("DeployZone", parent);
    Engine::RectTransform::Ensure(root);
    auto& zone = root.AddComponent<Workshop::DeployZone>();
    zone._cardsEmptyContainer = &Part(runtime, "EmptyCards", root);
    zone._cardsContainer = &Part(runtime, "Cards", root);
    zone._nimbCardTemplate = kNimbCardTemplate;
    zone._emptyCardTemplate = kEmptyCardTemplate;
    zone._lockedCardTemplate = kLockedCardTemplate;
    zone._shapeDescriptors = shapes;
    zone._balloonDescriptors = balloons;
    auto& stats = Part(runtime, "Stats", root);
    zone._statContainer = &stats;
    zone._statSpeed = &Part(runtime, "Speed", stats).AddComponent<Engine::Text>();
    zone._statTiles = &Part(runtime, "Tiles", stats).AddComponent<Engine::Text>();
    return root;
}

// Builds the zone where a Nimbrel is put together: loadout bar, step indicator, slots for hull,
// balloon and mods, and the stats. Unlike the deploy zone it takes the mod descriptors as well.
Engine::GameObject& MakeCreationZone(Engine::Runtime& runtime, Engine::GameObject* parent,
                                     const ShapeDescriptors* shapes, const BalloonDescriptors* balloons,
                                     const ModDescriptors* mods) {
    Engine::Runtime* rt = &runtime;
    // One check covers both templates, as they are registered in the same block.
    if (!runtime.HasTemplate(kModCardTemplate)) {
        runtime.RegisterTemplate(kModCardTemplate, [rt](Engine::GameObject& root) {
            Engine::RectTransform::Ensure(root);
            root.AddComponent<Engine::Image>();
            auto& card = root.AddComponent<Workshop::ModInstanceCardInUse>();
            card._button = &root.AddComponent<Engine::Button>();
            auto& icon = Part(*rt, "Icon", root);
            card._icon = &icon.AddComponent<Engine::Image>();
            icon.SetActive(false);
        });
        runtime.RegisterTemplate(kModSlotTemplate,
                                 [](Engine::GameObject& root) { Engine::RectTransform::Ensure(root); });
    }
    auto& root = runtime.CreateObject("CreationZone", parent);
    Engine::RectTransform::Ensure(root);
    auto& zone = root.AddComponent<Workshop::CreationZone>();
    auto& bar = Part(runtime, "Loadout", root);
    auto& loadout = bar.AddComponent<Workshop::LoadoutBar>();
    loadout._loadoutLabel = &Part(runtime, "Label", bar).AddComponent<Engine::Text>();
    loadout._titleLabel = &Part(runtime, "Title", bar).AddComponent<Engine::Text>();
    loadout._currentLoadoutBar = &Part(runtime, "Current", bar).AddComponent<Engine::Image>();
    loadout._newLoadoutBar = &Part(runtime, "New", bar).AddComponent<Engine::Image>();
    zone._loadoutBar = &loadout;
    auto& steps = Part(runtime, "Steps", root);
    auto& indicator = steps.AddComponent<Workshop::StepIndicator>();
    // The two lists run in parallel and must stay the same length. For i = 2 the object is
    // "Step2", and its image and label both end up at index 2.
    for (int i = 0; i < 4; ++i) {
        auto& entry = Part(runtime, "Step" + std::to_string(i), steps);
        indicator._imageSteps.push_back(&entry.AddComponent<Engine::Image>());
        indicator._textSteps.push_back(&Part(runtime, "Label", entry).AddComponent<Engine::Text>());
    }
    zone._stepIndicator = &indicator;
    zone._hullSlot = &Part(runtime, "HullSlot", root);
    // The hull image sits on the slot itself. The balloon image below sits on a child card, so the
    // card can be hidden while its slot stays visible.
    zone._hullImage = &zone._hullSlot->AddComponent<Engine::Image>();
    zone._balloonSlot = &Part(runtime, "BalloonSlot", root);
    zone._balloonCard = &Part(runtime, "BalloonCard", *zone._balloonSlot);
    zone._balloonImage = &zone._balloonCard->AddComponent<Engine::Image>();
    // Mods use two containers, one for the empty slots and one for the cards, each with its own
    // grid layout, so the cards are not counted among the slots.
    zone._modsEmptyContainer = &Part(runtime, "ModSlots", root);
    zone._modsEmptyContainer->AddComponent<Engine::GridLayoutGroup>();
    zone._modsContainer = &Part(runtime, "Mods", root);
    zone._modsContainer->AddComponent<Engine::GridLayoutGroup>();
    zone._modCardTemplate = kModCardTemplate;
    zone._emptyModSlotTemplate = kModSlotTemplate;
    zone._shapeDescriptors = shapes;
    zone._balloonDescriptors = balloons;
    zone._modDescriptors = mods;
    auto& stats = Part(runtime, "Stats", root);
    zone._statContainer = &stats;
    zone._statSpeed = &Part(runtime, "Speed", stats).AddComponent<Engine::Text>();
    zone._statTiles = &Part(runtime, "Tiles", stats).AddComponent<Engine::Text>();
    auto& audio = root.AddComponent<Engine::AudioSource>();
    // As in the popups, the source must not start by itself when the zone becomes active.
    audio.playOnAwake = false;
    zone._audioSource = &audio;
    zone._stepsSoundList = {std::make_shared<Engine::AudioClip>("step", 0.2f)};
    return root;
}

// Builds the factory with one scrollable list page for each item kind and a progress header. The
// groups in the lists come from a template that is registered here, and the cards inside them from
// RegisterCardTemplate, which this function does not call.
Engine::GameObject& MakeNimbFactory(Engine::Runtime& runtime, Engine::GameObject* parent,
                                    const ShapeDescriptors* shapes, const BalloonDescriptors* balloons,
                                    const ModDescriptors* mods) {
    Engine::Runtime* rt = &runtime;
    // The template captures the descriptor pointers of the call that registers it. A later call on
    // the same runtime skips this step, so its groups go on using the first call's descriptors,
    // which must therefore stay alive.
    if (!runtime.HasTemplate(kGroupTemplate))
        runtime.RegisterTemplate(kGroupTemplate, [rt, shapes, balloons, mods](Engine::GameObject& root) {
            BuildGroup(*rt, root, shapes, balloons, mods);
        });
    auto& root = runtime.CreateObject("NimbFactory", parent);
    Engine::RectTransform::Ensure(root);
    auto& factory = root.AddComponent<Workshop::NimbFactory>();
    factory._groupTemplate = kGroupTemplate;
    auto& lists = Part(runtime, "Lists", root);
    factory._listsContainer = &lists;
    // The order fixes the indices: "None" is page 0, "Hull" 1, "Skill" 2 and "Mod" 3, the same in
    // the scroll rects and in the containers. Reordering the names changes which list an index
    // selects.
    for (const char* name : {"None", "Hull", "Skill", "Mod"}) {
        auto& page = Part(runtime, name, lists);
        auto& scroll = page.AddComponent<Engine::ScrollRect>();
        factory._listScrollRects.push_back(&scroll);
        factory._listContainers.push_back(&Part(runtime, "Content", page));
    }
    auto& header = Part(runtime, "Header", root);
    factory._progressHeader = &header;
    // The progress bar component lives on the header object, so hiding the header hides the three
    // balls, the bar and the title together.
    auto& progress = header.AddComponent<Workshop::NimbProgressBar>();
    for (int i = 0; i < 3; ++i)
        progress._ballList.push_back(&Part(runtime, "Ball" + std::to_string(i), header));
    progress._barObject = &Part(runtime, "Bar", header);
    progress._title = &Part(runtime, "Title", header).AddComponent<Engine::Text>();
    factory._nimbProgressBar = &progress;
    return root;
}

// One hull with two entries in each of its first two lists. The braces fill the descriptor by
// position, so they depend on the order of its fields. The key matches the fixture's term
// "item-hull-a-name".
ShapeDescriptors Shapes() {
    ShapeDescriptors shapes;
    shapes.map["hull-a"] = {{"hull-a-1", "hull-a-2"}, {"formation-a-1", "formation-a-2"}, {}, {}};
    return shapes;
}

// Returned by value, like the other two maps. The builders keep only pointers, so the result has
// to be stored somewhere that outlives the widgets, as the fixture does with its members.
BalloonDescriptors Balloons() {
    BalloonDescriptors balloons;
    BalloonDescriptor balloon;
    balloon.icon = "skill-a-icon";
    balloon.balloonImage = {"skill-a-1", "skill-a-2"};
    balloons.map["skill-a"] = balloon;
    return balloons;
}

// Two mods, so tests can tell one from the other. The fixture's table has a description term for
// "mod-speed" but none for "mod-tiles".
ModDescriptors Mods() {
    ModDescriptors mods;
    mods.map["mod-speed"] = {"mod-speed-image", "mod-speed-clean", "mod-speed-big", {}};
    mods.map["mod-tiles"] = {"mod-tiles-image", "mod-tiles-clean", "mod-tiles-big", {}};
    return mods;
}

} // namespace WorkshopTest

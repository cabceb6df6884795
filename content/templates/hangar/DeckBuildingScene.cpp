/*
 * Builds the deck-building popup from two zones that share one place, a strip of pick lists, a
 * button bar and the part popups. Helper functions create each section, fill its component's
 * fields with pointers to the new children and return the component, which the scene builder then
 * stores in the screen. The deploy zone starts visible, while the creation zone and the pick lists
 * start hidden. Creation order matters as well, because later siblings draw over earlier ones. No
 * click listeners are attached here; the screen gets pointers to its buttons instead.
 */
#include "content/templates/hangar/DeckBuildingScene.h"

#include "backend/PlayFabDataAssets.h"
#include "content/core/AudioClipTable.h"
#include "content/core/UiBuild.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/battle/BoardContent.h"
#include "content/templates/hangar/WorkshopTemplates.h"
#include "data/Descriptors.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GridLayoutGroup.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "hangar/workshop/CreationZone.h"
#include "hangar/workshop/DeployZone.h"
#include "hangar/workshop/HangarDeckBuilding.h"
#include "hangar/workshop/LoadoutBar.h"
#include "hangar/workshop/NimbFactory.h"
#include "hangar/workshop/NimbProgressBar.h"
#include "hangar/workshop/PopupBalloon.h"
#include "hangar/workshop/PopupHull.h"
#include "hangar/workshop/PopupModifier.h"
#include "hangar/workshop/StepIndicator.h"

namespace Nimbrel::Content {

namespace {

// Places the child from the centre of its parent, so the positions below are offsets from the
// centre: a child at {0, 0} sits in the middle whatever the parent's size.
Engine::GameObject& Node(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                         Engine::Vector2 size, Engine::Vector2 position) {
    auto& object = scene.CreateObject(name, &parent);
    UiBuild::Box(object, {0.5f, 0.5f}, position, size);
    return object;
}

// Returns the Text rather than the object. Callers that want a translated label reach the object
// through gameObject() and add a LocalizedText beside it.
Engine::Text& Label(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                    Engine::Vector2 size, Engine::Vector2 position) {
    auto& text = Node(scene, parent, name, size, position).AddComponent<Engine::Text>();
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return text;
}

// The caption gets the same size as the button and so covers it. This works because Label turns
// its raycast target off, which leaves the press to the button.
Engine::Button& ButtonAt(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                         Engine::Vector2 size, Engine::Vector2 position, const std::string& sprite,
                         const std::string& term) {
    auto& object = Node(scene, parent, name, size, position);
    UiBuild::Picture(object, sprite, true);
    auto& button = object.AddComponent<Engine::Button>();
    auto& caption = Label(scene, object, "Label", size, {0, 0});
    caption.gameObject().AddComponent<Engine::LocalizedText>().SetTerm(term);
    return button;
}

// Stacks two card rows and a stat line inside a box 700 high. The rows are 230 high with centres
// at 200 and -60, so they are 260 apart and leave a gap of 30. Neither row has cards yet; the zone
// receives the templates for them.
Workshop::DeployZone& BuildDeployZone(Engine::Scene& scene, Engine::GameObject& parent) {
    auto& rt = Engine::Runtime::Current();
    auto& root = Node(scene, parent, "DeployZone", {1000, 700}, {0, 250});
    auto& zone = root.AddComponent<Workshop::DeployZone>();
    auto& cards = Node(scene, root, "Cards", {1000, 230}, {0, 200});
    cards.AddComponent<Engine::HorizontalLayoutGroup>().spacing = 10;
    zone._cardsContainer = &cards;
    auto& empty = Node(scene, root, "EmptyCards", {1000, 230}, {0, -60});
    empty.AddComponent<Engine::HorizontalLayoutGroup>().spacing = 10;
    zone._cardsEmptyContainer = &empty;
    zone._nimbCardTemplate = kWorkshopNimbCardTemplate;
    zone._emptyCardTemplate = kWorkshopEmptyCardTemplate;
    zone._lockedCardTemplate = kWorkshopLockedCardTemplate;
    // The descriptors are loaded here as runtime assets, unlike in BuildCraftAnimationScene, which
    // takes its own from HangarDescriptorAssets.
    zone._balloonDescriptors = rt.LoadAsset<BalloonDescriptors>(kBalloonDescriptorsAsset);
    zone._shapeDescriptors = rt.LoadAsset<ShapeDescriptors>(kShapeDescriptorsAsset);
    auto& stats = Node(scene, root, "Stats", {600, 80}, {0, -300});
    zone._statContainer = &stats;
    // With a width of 200 and centres at -150 and 150, the two stats leave 100 free between them.
    zone._statSpeed = &Label(scene, stats, "Speed", {200, 80}, {-150, 0});
    zone._statTiles = &Label(scene, stats, "Tiles", {200, 80}, {150, 0});
    return zone;
}

// Builds the zone from nested parts: the loadout bar and the step indicator are components on
// child objects, filled first and then handed to the zone. The zone keeps plain pointers, so those
// children must not be destroyed while it is in use.
Workshop::CreationZone& BuildCreationZone(Engine::Scene& scene, Engine::GameObject& parent) {
    auto& rt = Engine::Runtime::Current();
    auto& root = Node(scene, parent, "CreationZone", {1000, 700}, {0, 250});
    auto& zone = root.AddComponent<Workshop::CreationZone>();
    auto& bar = Node(scene, root, "LoadoutBar", {600, 60}, {0, -250});
    auto& loadout = bar.AddComponent<Workshop::LoadoutBar>();
    loadout._titleLabel = &Label(scene, bar, "Title", {200, 60}, {-250, 0});
    loadout._titleLabel->gameObject().AddComponent<Engine::LocalizedText>().SetTerm("weight");
    // New and Current have the same box and sprite. New is created first and therefore lies under
    // Current, so swapping the two would change which one is covered.
    loadout._newLoadoutBar =
        &UiBuild::Picture(Node(scene, bar, "New", {400, 30}, {50, 0}), "workshop_bar_fill");
    loadout._currentLoadoutBar =
        &UiBuild::Picture(Node(scene, bar, "Current", {400, 30}, {50, 0}), "workshop_bar_fill");
    loadout._loadoutLabel = &Label(scene, bar, "Label", {120, 60}, {260, 0});
    zone._loadoutBar = &loadout;
    auto& steps = Node(scene, root, "Steps", {900, 60}, {0, 320});
    auto& indicator = steps.AddComponent<Workshop::StepIndicator>();
    const char* terms[] = {"", "step-hull", "step-skill", "step-mod"};
    for (int i = 0; i < 4; ++i) {
        // The centres come out at -330, -110, 110 and 330. As an entry is 220 wide, the four touch
        // without a gap and take up 880 of the 900 available.
        auto& entry = Node(scene, steps, "Step" + std::to_string(i), {220, 60},
                           {-330.0f + 220.0f * static_cast<float>(i), 0});
        // The image and the text of a step are pushed in the same pass, so one index names the
        // same step in both lists.
        indicator._imageSteps.push_back(&UiBuild::Picture(entry, "workshop_step"));
        auto& label = Label(scene, entry, "Label", {220, 60}, {0, 0});
        // A step with an empty term gets no LocalizedText, but its label is still created and
        // pushed; skipping it would shift the indices of the later steps.
        if (terms[i][0])
            label.gameObject().AddComponent<Engine::LocalizedText>().SetTerm(terms[i]);
        indicator._textSteps.push_back(&label);
    }
    zone._stepIndicator = &indicator;
    auto& hullSlot = Node(scene, root, "HullSlot", {300, 200}, {-250, 100});
    zone._hullSlot = &hullSlot;
    // The hull picture sits on the slot itself, while the balloon picture sits on a card inside
    // its slot. The balloon card can therefore be hidden or moved without touching the slot.
    zone._hullImage = &UiBuild::Picture(hullSlot, "");
    auto& balloonSlot = Node(scene, root, "BalloonSlot", {220, 200}, {100, 100});
    zone._balloonSlot = &balloonSlot;
    auto& balloonCard = Node(scene, balloonSlot, "BalloonCard", {220, 200}, {0, 0});
    zone._balloonCard = &balloonCard;
    zone._balloonImage = &UiBuild::Picture(balloonCard, "");
    auto& modSlots = Node(scene, root, "ModSlots", {500, 100}, {0, -120});
    modSlots.AddComponent<Engine::GridLayoutGroup>();
    zone._modsEmptyContainer = &modSlots;
    // Mods has the same box and the same grid settings as ModSlots, so the cells of the two grids
    // coincide. Being created later, the mod cards draw over the empty slots; a change to one
    // grid's layout has to be made to the other too.
    auto& mods = Node(scene, root, "Mods", {500, 100}, {0, -120});
    mods.AddComponent<Engine::GridLayoutGroup>();
    zone._modsContainer = &mods;
    zone._modCardTemplate = kWorkshopModCardTemplate;
    zone._emptyModSlotTemplate = kWorkshopModSlotTemplate;
    zone._balloonDescriptors = rt.LoadAsset<BalloonDescriptors>(kBalloonDescriptorsAsset);
    zone._shapeDescriptors = rt.LoadAsset<ShapeDescriptors>(kShapeDescriptorsAsset);
    zone._modDescriptors = rt.LoadAsset<ModDescriptors>(kModDescriptorsAsset);
    auto& stats = Node(scene, root, "Stats", {600, 80}, {0, 90});
    zone._statContainer = &stats;
    zone._statSpeed = &Label(scene, stats, "Speed", {200, 80}, {-150, 0});
    zone._statTiles = &Label(scene, stats, "Tiles", {200, 80}, {150, 0});
    auto& audio = root.AddComponent<Engine::AudioSource>();
    // The source has no clip of its own; the zone picks one from the step sounds, so nothing may
    // play on waking.
    audio.playOnAwake = false;
    zone._audioSource = &audio;
    zone._stepsSoundList = {AudioClipOf("workshop-step-1"), AudioClipOf("workshop-step-2")};
    // This zone fills exactly the box of the deploy zone and is created after it, so it would
    // cover the other if it started active.
    root.SetActive(false);
    return zone;
}

// Builds a window one page wide and, inside it, a strip of four pages side by side, which can be
// shifted sideways to bring another page into the window. Above the strip stands a header with the
// progress bar.
Workshop::NimbFactory& BuildPickLists(Engine::Scene& scene, Engine::GameObject& parent) {
    auto& root = Node(scene, parent, "NimbFactory", {570, 800}, {0, -450});
    auto& factory = root.AddComponent<Workshop::NimbFactory>();
    factory._groupTemplate = kWorkshopGroupTemplate;
    auto& lists = Node(scene, root, "Lists", {570 * 4, 700}, {Workshop::NimbFactory::kPageWidth, -50});
    // Pivot and anchors move to the left edge, so the strip's x is the distance from the factory's
    // left edge to its own. At x = 0 the first page fills the window, and at x = -570 the second
    // does.
    lists.GetComponent<Engine::RectTransform>()->SetPivot({0, 0.5f});
    lists.GetComponent<Engine::RectTransform>()->SetAnchors({0, 0.5f}, {0, 0.5f});
    factory._listsContainer = &lists;
    // The order of these names is the index order of _listScrollRects and _listContainers, so
    // pages cannot be reordered here alone.
    const char* pages[] = {"None", "Hull", "Skill", "Mod"};
    for (int i = 0; i < 4; ++i) {
        // Pages are placed from the strip's centre: half a page plus i pages, less half the
        // strip's 2280. That gives -855, -285, 285 and 855, so the first page starts at the
        // strip's left edge, -1140, and the last ends at 1140.
        auto& page =
            Node(scene, lists, pages[i], {570, 700}, {285.0f + 570.0f * static_cast<float>(i) - 570 * 2, 0});
        auto& scroll = page.AddComponent<Engine::ScrollRect>();
        scroll.horizontal = false;
        auto& content = Node(scene, page, "Content", {570, 700}, {0, 0});
        auto& column = content.AddComponent<Engine::VerticalLayoutGroup>();
        column.spacing = 10;
        column.childAlignment = Engine::TextAnchor::UpperCenter;
        scroll.SetContent(content.GetComponent<Engine::RectTransform>());
        // The page itself serves as the viewport, so the content scrolls against the page's box
        // and not against the whole strip.
        scroll.SetViewport(page.GetComponent<Engine::RectTransform>());
        factory._listScrollRects.push_back(&scroll);
        factory._listContainers.push_back(&content);
    }
    lists.SetActive(false);
    auto& header = Node(scene, root, "ProgressHeader", {570, 100}, {0, 360});
    factory._progressHeader = &header;
    auto& progress = header.AddComponent<Workshop::NimbProgressBar>();
    // The balls stand at -200, 0 and 200. The bar is 400 wide around the same centre, so its ends
    // meet the centres of the outer balls.
    for (int i = 0; i < 3; ++i)
        progress._ballList.push_back(
            &UiBuild::Picture(Node(scene, header, "Ball" + std::to_string(i), {40, 40},
                                   {-200.0f + 200.0f * static_cast<float>(i), 0}),
                              "workshop_progress_ball")
                 .gameObject());
    // The progress bar component keeps the objects of the balls and the bar, not their images,
    // hence the step through gameObject().
    progress._barObject =
        &UiBuild::Picture(Node(scene, header, "Bar", {400, 10}, {0, 0}), "workshop_progress_bar")
             .gameObject();
    progress._title = &Label(scene, header, "Title", {570, 40}, {0, 40});
    factory._nimbProgressBar = &progress;
    return factory;
}

} // namespace

void BuildDeckBuildingScene(Engine::Scene& scene) {
    auto& rt = Engine::Runtime::Current();
    auto& root = scene.CreateObject("HangarDeckBuilding");
    auto& screen = root.AddComponent<Workshop::HangarDeckBuilding>();
    // Shapes feed the hull data and balloons the skill data, so the names differ across these
    // assignments. If the asset is missing, the fields keep their defaults and the screen is still
    // built.
    if (auto* assets = rt.LoadAsset<PlayFab::PlayFabDataAssets>(kPlayFabDataAssetsPath)) {
        screen._cachedUserDeck = assets->userDeck;
        screen._cachedLevelMetaHull = assets->metaShapes;
        screen._cachedLevelMetaSkill = assets->metaBalloons;
        screen._cachedLevelMetaMod = assets->metaMods;
        screen._cachedLevelGameSkill = assets->gameBalloons;
    }

    auto& canvas = scene.CreateObject("Canvas", &root);
    canvas.AddComponent<Engine::Canvas>().sortingOrder = 5;
    UiBuild::Stretch(canvas);
    UiBuild::Picture(canvas, "workshop_background", true);

    screen._deployZone = &BuildDeployZone(scene, canvas);
    screen._creationZone = &BuildCreationZone(scene, canvas);

    // The background must be created before the pick lists: both are centred at {0, -450}, and in
    // the other order this picture would cover them. At 600 by 900 it shows as a border around
    // their 570 by 800.
    auto& lists = Node(scene, canvas, "ListsBackground", {600, 900}, {0, -450});
    UiBuild::Picture(lists, "workshop_lists_background");
    screen._bgLists = &lists;
    auto& listsTitle = Label(scene, lists, "Title", {570, 60}, {0, 420});
    screen._bgListsTitle = &listsTitle.gameObject().AddComponent<Engine::LocalizedText>();
    screen._nimbFactory = &BuildPickLists(scene, canvas);

    auto& bar = Node(scene, canvas, "Bar", {1080, 160}, {0, -880});
    screen._buttonBack =
        &ButtonAt(scene, bar, "BackButton", {200, 120}, {-420, 0}, "workshop_button_back", "BACK");
    screen._buttonPrevious = &ButtonAt(scene, bar, "PreviousButton", {200, 120}, {-200, 0},
                                       "workshop_button_previous", "PREVIOUS");
    screen._buttonNext =
        &ButtonAt(scene, bar, "NextButton", {200, 120}, {200, 0}, "workshop_button_next", "NEXT");
    screen._buttonDone =
        &ButtonAt(scene, bar, "DoneButton", {200, 120}, {420, 0}, "workshop_button_done", "DONE");
    // Kept as an object rather than as a Button, so the screen can switch the whole button on and
    // off.
    screen._buttonNewNimbrel =
        &ButtonAt(scene, bar, "NewNimbrelButton", {300, 120}, {0, 0}, "workshop_button_new", "NEW_NIMBREL")
             .gameObject();

    // The part popups draw over everything else of the screen.
    auto& popups = scene.CreateObject("Popups", &root);
    // One above the main canvas, which has order 5.
    popups.AddComponent<Engine::Canvas>().sortingOrder = 6;
    UiBuild::Stretch(popups);
    // First child of the popups canvas, so the part popups created after it draw on top. It starts
    // inactive and is shared by all three.
    auto& dimmer = scene.CreateObject("PopupBG", &popups);
    UiBuild::Stretch(dimmer);
    UiBuild::Picture(dimmer, "workshop_dimmer", true).color = Engine::Color{0, 0, 0, 0.6f};
    dimmer.SetActive(false);
    screen._popupBG = &dimmer;
    screen._popupHull = BuildHullPopup(rt, popups).GetComponent<Workshop::PopupHull>();
    screen._popupBalloon = BuildBalloonPopup(rt, popups).GetComponent<Workshop::PopupBalloon>();
    screen._popupMod = BuildModPopup(rt, popups).GetComponent<Workshop::PopupModifier>();
}

} // namespace Nimbrel::Content

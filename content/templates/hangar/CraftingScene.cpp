/*
 * Builds the crafting popup: data and callbacks go into the screen component first, then the
 * visible tree is made and its parts are stored in the screen's fields. The tabs and the close
 * button call straight into the screen, while a finished craft leaves through the _openCraftResult
 * callback, which opens another popup scene. Two canvases split the tree, one for tabs and list
 * and a higher one for the part popups with their dimmer. The list starts empty and the screen
 * receives the template for its groups.
 */
#include "content/templates/hangar/CraftingScene.h"

#include "backend/PlayFabDataAssets.h"
#include "content/core/UiBuild.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/hangar/WorkshopTemplates.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "hangar/common/CraftAnimationContext.h"
#include "hangar/workshop/Crafting.h"
#include "hangar/workshop/PopupBalloon.h"
#include "hangar/workshop/PopupHull.h"
#include "hangar/workshop/PopupModifier.h"
#include "shell/scenes/SceneControl.h"

namespace Nimbrel::Content {

namespace {

// Creates a child anchored to the middle of its parent, so position is the offset between the two
// centres. Note that size comes before position here, while UiBuild::Box takes them the other way
// round.
Engine::GameObject& Node(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                         Engine::Vector2 size, Engine::Vector2 position) {
    auto& object = scene.CreateObject(name, &parent);
    UiBuild::Box(object, {0.5f, 0.5f}, position, size);
    return object;
}

// A tab: its own canvas (whose order puts the chosen tab in front), a button and a label object.
Engine::Button& Tab(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name, float x,
                    const std::string& term, Engine::Canvas*& canvas, Engine::GameObject*& label) {
    // The height is fixed and the caller chooses x. Tabs are 300 wide and placed 320 apart, which
    // leaves a gap of 20 between neighbours.
    auto& object = Node(scene, parent, name, {300, 140}, {x, 780});
    canvas = &object.AddComponent<Engine::Canvas>();
    // Every tab starts at the same order, so none is in front until the order of one is changed.
    canvas->sortingOrder = 1;
    UiBuild::Picture(object, "workshop_tab", true);
    auto& button = object.AddComponent<Engine::Button>();
    auto& text = Node(scene, object, "Label", {300, 140}, {0, 0});
    auto& caption = text.AddComponent<Engine::Text>();
    caption.alignment = Engine::TextAnchor::MiddleCenter;
    caption.raycastTarget = false;
    text.AddComponent<Engine::LocalizedText>().SetTerm(term);
    // canvas and label are references to pointers, so the caller can pass the screen's own fields
    // and find them filled when the button is returned.
    label = &text;
    return button;
}

} // namespace

void BuildCraftingScene(Engine::Scene& scene) {
    auto& rt = Engine::Runtime::Current();
    auto& root = scene.CreateObject("Crafting");
    auto& screen = root.AddComponent<Workshop::Crafting>();
    // If the asset is not there, the fields keep their defaults and the rest of the scene is still
    // built.
    if (auto* assets = rt.LoadAsset<PlayFab::PlayFabDataAssets>(kPlayFabDataAssetsPath)) {
        screen._cachedMetaShapeInfo = assets->metaShapes;
        screen._cachedMetaBalloonInfo = assets->metaBalloons;
        screen._cachedMetaModInfo = assets->metaMods;
        screen._cachedGameBalloonInfo = assets->gameBalloons;
        screen._cachedCraftInfo = assets->metaCraftInfo;
        screen._playerInfo = assets->playerInfo;
    }
    // The lambda captures nothing, so it does not depend on the screen staying alive. What the
    // result popup needs travels in the shared context, including the collect callback, which is
    // moved in because the lambda owns its copy. Without a SceneControl instance the context is
    // dropped and no popup opens.
    screen._openCraftResult = [](const std::string& itemId, const std::string& type, int level,
                                 bool isUpgrade, std::function<void()> collect) {
        auto context = std::make_shared<Hangar::CraftAnimationContext>();
        context->itemId = itemId;
        context->type = type;
        context->itemLevel = level;
        context->isUpgrade = isUpgrade;
        context->OnCollectClick = std::move(collect);
        if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
            control->LoadPopupScene(SceneManagement::SceneName::CRAFT_ANIMATION, context, nullptr);
    };

    auto& canvas = scene.CreateObject("Canvas", &root);
    // Order 5 keeps this canvas under the popups canvas, which has 6.
    canvas.AddComponent<Engine::Canvas>().sortingOrder = 5;
    UiBuild::Stretch(canvas);
    auto& background = UiBuild::Picture(canvas, "workshop_crafting_background", true);
    screen._tintables = {&background};

    // The listener captures the screen by reference, so the component must still exist whenever
    // the tab can be clicked. The same holds for the other tabs and the close button.
    Tab(scene, canvas, "HullTab", -320, "tab-hull", screen._hullTabCanvas, screen._hullTabLable)
        .onClick.AddListener([&screen] { screen.OnHullTabClick(); }, &screen);
    Tab(scene, canvas, "SkillTab", 0, "tab-skill", screen._skillTabCanvas, screen._skillTabLable)
        .onClick.AddListener([&screen] { screen.OnSkillTabClick(); }, &screen);
    Tab(scene, canvas, "ModTab", 320, "tab-mod", screen._modTabTabCanvas, screen._modTabLable)
        .onClick.AddListener([&screen] { screen.OnModTabClick(); }, &screen);

    auto& list = Node(scene, canvas, "List", {1000, 1400}, {0, -40});
    auto& scroll = list.AddComponent<Engine::ScrollRect>();
    scroll.horizontal = false;
    auto& content = Node(scene, list, "Content", {1000, 1400}, {0, 0});
    auto& column = content.AddComponent<Engine::VerticalLayoutGroup>();
    column.spacing = 12;
    column.childAlignment = Engine::TextAnchor::UpperCenter;
    // The layout group arranges the children of this content object and the scroll rect moves it
    // as a whole, so groups belong under it and not under the list.
    scroll.SetContent(content.GetComponent<Engine::RectTransform>());
    screen._groupScrollRect = &scroll;
    screen._groupContainer = &content;
    screen._groupTemplate = kWorkshopGroupTemplate;

    auto& close = Node(scene, canvas, "CloseButton", {200, 120}, {-420, -880});
    UiBuild::Picture(close, "workshop_button_back", true);
    close.AddComponent<Engine::Button>().onClick.AddListener([&screen] { screen.GoToHangarHome(); }, &screen);

    auto& popups = scene.CreateObject("Popups", &root);
    popups.AddComponent<Engine::Canvas>().sortingOrder = 6;
    UiBuild::Stretch(popups);
    // The dimmer is created before the part popups and so comes first among their siblings: they
    // draw over it, and it draws over the canvas below.
    auto& fade = scene.CreateObject("PopupsFade", &popups);
    UiBuild::Stretch(fade);
    UiBuild::Picture(fade, "workshop_dimmer", true).color = Engine::Color{0, 0, 0, 0.6f};
    // It starts hidden, since no part popup is open when the scene appears.
    fade.SetActive(false);
    screen._popupsFade = &fade;
    // The popups are built by the same functions the deck-building scene uses, so a change to a
    // builder shows in both screens.
    screen._popupHull = BuildHullPopup(rt, popups).GetComponent<Workshop::PopupHull>();
    screen._popupBalloon = BuildBalloonPopup(rt, popups).GetComponent<Workshop::PopupBalloon>();
    screen._popupMod = BuildModPopup(rt, popups).GetComponent<Workshop::PopupModifier>();
}

} // namespace Nimbrel::Content

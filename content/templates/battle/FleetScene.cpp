/*
 * Builds the fleet screen's object tree in code and registers that builder under a build index.
 * The screen root comes first, then a board instantiated from its template, the data assets, and a
 * canvas whose buttons are collected in a view handler; the root's fleet component ends up
 * pointing to them. The board template and the data assets are looked up by path, so they must be
 * registered before the scene is built.
 */
#include "content/templates/battle/FleetScene.h"

#include "backend/PlayFabDataAssets.h"
#include "battle/board/BoardEvents.h"
#include "battle/fleet/Fleet.h"
#include "battle/fleet/FleetHandler.h"
#include "battle/fleet/MatchMakingStatistics.h"
#include "content/templates/battle/BoardContent.h"
#include "content/templates/missions/MissionAssets.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "shell/tutorial/MissionDescriptors.h"

#include <string>

namespace Nimbrel::Content {

namespace {

// A button of the lobby's bar, anchored to a screen corner, with its caption term.
Engine::Button& BarButton(Engine::Scene& scene, Engine::GameObject& canvas, const std::string& name,
                          Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                          const std::string& sprite, const std::string& term) {
    auto& object = scene.CreateObject(name, &canvas);
    auto& rect = Engine::RectTransform::Ensure(object);
    // Anchor and pivot are the same corner, so the position is the gap between that corner of the
    // screen and the same corner of the button. The ready button, at {1, 0} with {-40, 60} and
    // size {420, 160}, spans 40 to 460 units from the right edge and 60 to 220 from the bottom.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    object.AddComponent<Engine::Image>().sprite = sprite;
    auto& button = object.AddComponent<Engine::Button>();

    auto& caption = scene.CreateObject("Label", &object);
    auto& captionRect = Engine::RectTransform::Ensure(caption);
    captionRect.SetAnchors({0, 0}, {1, 1});
    captionRect.SetSizeDelta({0, 0});
    auto& label = caption.AddComponent<Engine::Text>();
    label.alignment = Engine::TextAnchor::MiddleCenter;
    // The label is stretched over the whole button, so it must leave pointer hits to the button's
    // own image.
    label.raycastTarget = false;
    caption.AddComponent<Engine::LocalizedText>().SetTerm(term);
    return button;
}

} // namespace

void BuildFleetScene(Engine::Scene& scene) {
    auto& runtime = Engine::Runtime::Current();
    auto& root = scene.CreateObject("Fleet");
    auto& fleet = root.AddComponent<Scene::Fleet>();
    // Reports the search's steps while the lobby shows.
    root.AddComponent<Scene::MatchMakingStatistics>();

    Engine::GameObject* boardObject = runtime.Instantiate(kBoardTemplate, &root);
    // Without a board instance the pointer is null, and the rest of the screen is still built.
    fleet._board = boardObject ? boardObject->GetComponent<Board::BoardEvents>() : nullptr;

    // The four player data pointers are set together or, when the asset is absent, left as they
    // were. The missions come from an asset of their own and don't depend on this one.
    if (auto* assets = runtime.LoadAsset<PlayFab::PlayFabDataAssets>(kPlayFabDataAssetsPath)) {
        fleet._userDeck = assets->userDeck;
        fleet._gameShapeInfo = assets->gameShapes;
        fleet._cachedLevelMetaHull = assets->metaShapes;
        fleet._cachedLevelMetaMod = assets->metaMods;
    }
    fleet._missions = runtime.LoadAsset<MissionDescriptors>(kMissionBattlesPath);

    auto& canvas = scene.CreateObject("Canvas", &root);
    canvas.AddComponent<Engine::Canvas>();
    auto& bar = Engine::RectTransform::Ensure(canvas);
    bar.SetAnchors({0, 0}, {1, 1});
    bar.SetSizeDelta({0, 0});

    auto& view = canvas.AddComponent<Scene::FleetHandler>();
    view.readyButton = &BarButton(scene, canvas, "ReadyButton", {1, 0}, {-40, 60}, {420, 160},
                                  "fleet_ready_button", "FLEET_READY");
    view.backButton =
        &BarButton(scene, canvas, "BackButton", {0, 1}, {40, -60}, {200, 120}, "fleet_back_button", "BACK");
    auto& randomize = BarButton(scene, canvas, "RandomizeButton", {0, 0}, {40, 60}, {420, 160},
                                "fleet_randomize_button", "FLEET_RANDOMIZE");
    view.randomizeButton = &randomize;
    fleet._viewHandler = &view;
}

void RegisterFleetScene(Engine::Runtime& runtime, int buildIndex) {
    runtime.RegisterScene({buildIndex, "Fleet", BuildFleetScene});
}

} // namespace Nimbrel::Content

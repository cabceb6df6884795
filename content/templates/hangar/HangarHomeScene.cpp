/*
 * Builds the hangar's home screen with its two large buttons and registers the three workshop
 * scenes with the runtime. The home screen gets its player data from the shared data asset and its
 * tutorial hands and dialogues from a content file. LoadWorkshopTutorial is the one place that
 * knows how that file is read, so a check of the file and the scene builder apply the same rules.
 */
#include "content/templates/hangar/HangarHomeScene.h"

#include "backend/PlayFabDataAssets.h"
#include "content/core/ContentFile.h"
#include "content/core/ContentFolder.h"
#include "content/core/UiBuild.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/hangar/CraftingScene.h"
#include "content/templates/hangar/DeckBuildingScene.h"
#include "content/templates/hangar/WorkshopTemplates.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "hangar/workshop/HangarHome.h"
#include "shell/scenes/SceneName.h"

namespace Nimbrel::Content {

namespace {

// The label stretches over the whole button and so has its raycast target off; otherwise it would
// lie between the press and the button.
Engine::Button& HomeButton(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                           Engine::Vector2 position, const std::string& sprite, const std::string& term) {
    auto& object = scene.CreateObject(name, &parent);
    UiBuild::Box(object, {0.5f, 0.5f}, position, {600, 300});
    UiBuild::Picture(object, sprite, true);
    auto& button = object.AddComponent<Engine::Button>();
    auto& caption = scene.CreateObject("Label", &object);
    UiBuild::Stretch(caption);
    auto& text = caption.AddComponent<Engine::Text>();
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    caption.AddComponent<Engine::LocalizedText>().SetTerm(term);
    return button;
}

} // namespace

void BuildWorkshopHomeScene(Engine::Scene& scene) {
    auto& runtime = Engine::Runtime::Current();
    auto& root = scene.CreateObject("HangarHome");
    auto& home = root.AddComponent<Workshop::HangarHome>();
    // Without the asset, _playerInfo keeps its default and the screen is still built.
    if (auto* assets = runtime.LoadAsset<PlayFab::PlayFabDataAssets>(kPlayFabDataAssetsPath))
        home._playerInfo = assets->playerInfo;

    auto& canvas = scene.CreateObject("Canvas", &root);
    canvas.AddComponent<Engine::Canvas>();
    UiBuild::Stretch(canvas);
    UiBuild::Picture(canvas, "workshop_home_background");
    auto& buttons = scene.CreateObject("Buttons", &canvas);
    UiBuild::Stretch(buttons);
    // Both buttons hang under this one container, so the home screen can show or hide them
    // together.
    home._containerButtons = &buttons;
    home._buttonDeckBuilding = &HomeButton(scene, buttons, "DeckBuildingButton", {0, 250},
                                           "workshop_home_deck", "hangar_deck_building");
    home._buttonCrafting =
        &HomeButton(scene, buttons, "CraftingButton", {0, -150}, "workshop_home_crafting", "hangar_crafting");
    // Read at every opening, as the screen's other content is; the start has checked the file.
    auto tutorial = LoadedOrStop(LoadWorkshopTutorial(ContentFolder()));
    // The tutorial is a local copy that is not needed afterwards, so its lists are moved into the
    // screen rather than copied.
    home._tutorHandDescriptors = std::move(tutorial.hands);
    home._tutorDialogDescriptors = std::move(tutorial.dialogues);
}

// Returns a failure as a result instead of stopping, which leaves the reaction to the caller;
// BuildWorkshopHomeScene stops through LoadedOrStop.
Engine::Result<ScreenTutorial> LoadWorkshopTutorial(const std::filesystem::path& contentFolder) {
    return LoadScreenTutorial(contentFolder, kWorkshopTutorialFile, 14, 6);
}

// The three indices are plain ints, so a swapped pair would compile and put scenes at each other's
// place. Their order is hangar, details, crafting, although crafting is registered before details
// below.
void RegisterWorkshopScenes(Engine::Runtime& runtime, int hangarBuildIndex, int detailsBuildIndex,
                            int craftingBuildIndex) {
    // The templates are registered along with the scenes because the crafting and deck-building
    // screens hold template names such as kWorkshopGroupTemplate, which must be known to the
    // runtime by the time they are used.
    RegisterWorkshopTemplates(runtime);
    // The hangar's tutorial canvases are the shell's "HandCanvasHangar" and "DialogCanvasHangar" as
    // they are: the chest opening popup shares them, and a wrapper around them left the hand's blocker
    // out of the popup's taps, so the tap passed through the hand fell beside the collect button.
    runtime.RegisterScene({hangarBuildIndex,
                           SceneManagement::SceneNameText(SceneManagement::SceneName::HANGAR),
                           BuildWorkshopHomeScene});
    // The builder is passed as a function and not called here, so the scene's objects do not exist
    // until it is opened.
    runtime.RegisterScene({craftingBuildIndex,
                           SceneManagement::SceneNameText(SceneManagement::SceneName::CRAFTING),
                           BuildCraftingScene});
    runtime.RegisterScene({detailsBuildIndex,
                           SceneManagement::SceneNameText(SceneManagement::SceneName::HANGAR_DETAILS),
                           BuildDeckBuildingScene});
}

} // namespace Nimbrel::Content

/*
 * Builds the mission list screen and registers the template for its entries. Registration loads
 * the icon table, checks it against the mission list and lets the template keep a share of it. The
 * screen receives the mission table, the template's name and a container, but no entries. The
 * mission asset has to be registered before the scene is built, and the template before entries
 * are made from it. Builds with debug tools also get a panel with a button that skips the
 * tutorials.
 */
#include "content/templates/onboarding/MissionsScene.h"

#include "content/core/ContentFile.h"
#include "content/core/ContentFolder.h"
#include "content/core/UiBuild.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/missions/MissionAssets.h"
#include "content/templates/shell/DebugPanelTemplate.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "onboarding/IconMissionDescriptors.h"
#include "onboarding/MissionItemView.h"
#include "onboarding/Missions.h"
#include "shell/scenes/SceneName.h"
#include "shell/tutorial/MissionDescriptors.h"
#include "shell/ui/MissionItemCheckComponent.h"

#if NIMBREL_DEBUG_TOOLS
#include "backend/debug/DebugModeTutorialHandler.h"
#include "data/PlayerInfo.h"
#include "engine/Button.h"
#include "shell/debug/DebugModeHandle.h"
#endif

#include <cassert>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Nimbrel::Content {

namespace {

using UiBuild::SizedChild;

// Adds centring to the shared label helper. The returned reference is to a component on the new
// object, so a caller may keep its address, as the entry template does.
Engine::Text& Label(Engine::Scene& scene, Engine::GameObject& parent, const char* name, Engine::Vector2 size,
                    Engine::Vector2 position) {
    auto& text = UiBuild::Label(scene, parent, name, size, position);
    text.alignment = Engine::TextAnchor::MiddleCenter;
    return text;
}

#if NIMBREL_DEBUG_TOOLS
// A tester who skipped the first mission lands here without the skill tutorial: the panel's skip
// marks every tutorial done and restarts at the intro.
void BuildDebugTools(Engine::Scene& scene, Engine::GameObject& root) {
    auto& runtime = Engine::Runtime::Current();
    auto& canvas = SizedChild(scene, root, "DebugCanvas", {0, 0}, {0, 0});
    UiBuild::Stretch(canvas);
    // A canvas of its own with order 20, higher than the menu bar's 11.
    canvas.AddComponent<Engine::Canvas>().sortingOrder = 20;
    auto& panel = BuildDebugPanel(runtime, &canvas);
    // A child of the panel, so it moves with it. Its y of -100 puts it below the rate box button
    // at 100; with both 90 high, a gap of 110 stays between them.
    auto& button = SizedChild(scene, panel, "SkipTutorialsButton", {300, 90}, {0, -100});
    button.SetActive(false); // wakes once its references are set
    UiBuild::Picture(button, "debug_button", true);
    Label(scene, button, "Label", {300, 60}, {0, 0}).text = "SKIP TUTORIALS";
    auto& handler = button.AddComponent<DebugModeTutorialHandler>();
    handler._playerInfo = runtime.LoadAsset<PlayerInfo>(PlayerInfoAsset);
    handler._button = &button.AddComponent<Engine::Button>();
    handler._debugCanvas = &canvas;
    // The handle sits on the panel's root object, which is why the lookup goes there and not to
    // the canvas.
    handler._handle = panel.GetComponent<DebugModeHandle>();
    button.SetActive(true);
}
#endif

void BuildMissionsScreen(Engine::Scene& scene) {
    auto& runtime = Engine::Runtime::Current();
    // Loaded before the first object is created, so a missing registration is caught before half a
    // screen exists.
    auto missions = runtime.LoadAssetShared<MissionDescriptors>(kMissionBattlesPath);
    assert(missions && "the mission assets are registered before the mission list");

    auto& root = scene.CreateObject("Missions");
    root.SetActive(false); // wakes once its references are set
    UiBuild::Stretch(root);
    root.AddComponent<Engine::Canvas>();
    UiBuild::Picture(root, "Sprites/Missions/background");

    // Lit once the first-time missions were played to the end or skipped.
    auto& baseComplete = SizedChild(scene, root, "BaseComplete", {80, 80}, {420, 760});
    UiBuild::Picture(baseComplete, "Sprites/Missions/check");
    baseComplete.AddComponent<MissionItemCheckComponent>().key = "onboarding_base_complete";

    auto& container = SizedChild(scene, root, "MissionsContainer", {900, 1200}, {0, 0});
    auto& layout = container.AddComponent<Engine::VerticalLayoutGroup>();
    // Entries are 220 high. At that height four of them with three gaps take 4 * 220 + 3 * 40 =
    // 1000 of the container's 1200, and a fifth brings the total to 1260.
    layout.spacing = 40;

    auto& screen = root.AddComponent<Scene::Missions>();
    // The local pointer is empty after this move, so the table must not be read through it further
    // down.
    screen._missions = std::move(missions);
    // A name, not an object: entries can be made only once RegisterMissionItemTemplate has run.
    screen._missionItem = MissionItemTemplate;
    screen._missionsContainer = &container;
#if NIMBREL_DEBUG_TOOLS
    // Added while the root is still inactive, so the tools wake together with the list.
    BuildDebugTools(scene, root);
#endif
    root.SetActive(true);
}

} // namespace

// The check runs in one direction: a listed mission without an icon is an error, but an icon for
// an unlisted mission is accepted. With missions A and B and a table holding A and C, the result
// is an error naming B, and C alone would not have been reported.
Engine::Result<std::shared_ptr<IconMissionDescriptors>>
LoadMissionIcons(const std::filesystem::path& folder) {
    const auto file = folder / kMissionIconsFile;
    auto table = ReadContentFile<std::map<std::string, std::string>>(file);
    if (!table)
        return table.error();
    // Read from the folder and not from the runtime, so the check does not depend on the mission
    // assets being registered already.
    auto missions = LoadMissionAssets(folder);
    if (!missions)
        return missions.error();
    // A list entry has no fallback icon.
    for (const auto& [name, config] : missions->missionBattles->map)
        if (!table->contains(name))
            return Engine::Error{file.string() + ": $[\"" + name + "\"]: missing key"};
    auto icons = std::make_shared<IconMissionDescriptors>();
    // The loop above still reads the table, so it is moved out only after the last mission has
    // been found in it.
    icons->map = std::move(*table);
    return icons;
}

void RegisterMissionItemTemplate(Engine::Runtime& runtime) {
    auto icons = LoadedOrStop(LoadMissionIcons(ContentFolder()));
    // The callback holds a share of the table, so the icons are read once and stay alive for as
    // long as the template can still build entries.
    runtime.RegisterTemplate(MissionItemTemplate, [icons](Engine::GameObject& root) {
        auto& scene = root.scene();
        Engine::RectTransform::Ensure(root).SetSizeDelta({900, 220});
        UiBuild::Picture(root, "Sprites/Missions/item_background", true);
        auto& view = root.AddComponent<Scene::MissionItemView>();
        // The button sits on the entry's root, so the whole row can be tapped and not just the
        // icon or the name.
        view._missionButton = &root.AddComponent<Engine::Button>();
        // In an entry reaching from -450 to 450, the icon spans -410 to -250 and the label below
        // spans -200 to 400, which leaves 50 between them. Widening one means moving the other.
        auto& icon = SizedChild(scene, root, "Icon", {160, 160}, {-330, 0});
        view._image = &UiBuild::Picture(icon, "");
        view._label = &Label(scene, root, "Label", {600, 100}, {100, 0});
        view._iconDescriptor = icons;
    });
}

// The build function is passed on, not called, so the mission asset has to be registered by the
// time the scene is built, not by the time of this call.
Engine::SceneBuilder MissionsScene(int buildIndex) {
    return {buildIndex, SceneManagement::SceneNameText(SceneManagement::SceneName::MISSIONS),
            BuildMissionsScreen};
}

} // namespace Nimbrel::Content

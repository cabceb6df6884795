/*
 * Builds the intro screen under one root object and connects its loading bar, tip line,
 * maintenance popup and music to the Intro component. Parts are created first and the component
 * last, since it takes their addresses. The player data, the cached parts and the first-time
 * missions are looked up by path during the build, so they have to be registered before it.
 */
#include "content/templates/backend/IntroTemplate.h"

#include "backend/Intro.h"
#include "backend/LoadingBar.h"
#include "backend/LoadingTextRandomizer.h"
#include "backend/MaintenancePopup.h"
#include "content/core/UiBuild.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/missions/MissionAssets.h"
#include "data/PlayerInfo.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "shell/common/CachedParts.h"
#include "shell/tutorial/MissionDescriptors.h"

#include <string>

namespace Nimbrel::Content {

namespace {
// Returns the rect and not the object, because the loading bar keeps rects; callers reach the
// object through gameObject().
Engine::RectTransform& Child(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                             Engine::Vector2 size, Engine::Vector2 position) {
    return Engine::RectTransform::Ensure(UiBuild::SizedChild(scene, parent, name, size, position));
}
} // namespace

void BuildIntroScene(Engine::Scene& scene) {
    auto& runtime = Engine::Runtime::Current();
    auto& root = scene.CreateObject("Intro");
    Engine::RectTransform::Ensure(root);
    Child(scene, root, "Splash", {1080, 1920}, {0, 0}).gameObject().AddComponent<Engine::Image>().sprite =
        "intro_splash";

    auto& frame = Child(scene, root, "PreloaderBar", {800, 40}, {0, -100});
    frame.gameObject().AddComponent<Engine::Image>().sprite = "loading_bar_frame";
    // Parented to the frame with zero size and its lower anchor at the frame's corner, so its
    // extent comes from the anchors and not from a width of its own.
    auto& fill = Child(scene, frame.gameObject(), "Fill", {0, 0}, {0, 0});
    fill.SetAnchorMin({0, 0});
    fill.gameObject().AddComponent<Engine::Image>().sprite = "loading_bar_fill";
    auto& shine = Child(scene, frame.gameObject(), "Brightness", {60, 40}, {-200, 0});
    shine.gameObject().AddComponent<Engine::Image>().sprite = "loading_bar_shine";
    // Sits on the frame object itself and holds three rects: the frame, and the two children that
    // move with it.
    auto& bar = frame.gameObject().AddComponent<Scene::LoadingBar>();
    bar._rect = &frame;
    bar._fill = &fill;
    bar._brightness = &shine;

    auto& tip = Child(scene, root, "Tip", {900, 80}, {0, -200}).gameObject();
    tip.AddComponent<Engine::Text>();
    // The randomizer works through this localized text, so it has to exist before its address is
    // taken.
    auto& tipText = tip.AddComponent<Engine::LocalizedText>();
    tip.AddComponent<Scene::LoadingTextRandomizer>().tipText = &tipText;

    auto& popup = scene.CreateObject("MaintenancePopup", &root).AddComponent<Scene::MaintenancePopup>();
    auto& music = scene.CreateObject("Music", &root).AddComponent<Engine::AudioSource>();

    auto& intro = root.AddComponent<Scene::Intro>();
    intro._playerInfo = runtime.LoadAsset<PlayerInfo>(PlayerInfoAsset);
    intro._cachedParts = runtime.LoadAsset<CachedParts>(CachedPartsAsset);
    // Taken as a shared pointer, so the intro co-owns the mission table; the player data and
    // cached parts above are plain pointers whose owner is elsewhere.
    intro._missions = runtime.LoadAssetShared<MissionDescriptors>(kFTUEBattlesPath);
    intro._maintenancePopup = &popup;
    intro._preloaderBar = &bar;
    intro._audioSource = &music;
    intro._storePageUrl = StorePageUrl;
}

} // namespace Nimbrel::Content

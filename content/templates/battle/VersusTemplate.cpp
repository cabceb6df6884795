/*
 * Builds the versus screen, with two names around a central mark while one intro clip plays, and
 * offers it both as a runtime template and as a scene. Both routes end in BuildVersus, so they
 * produce the same object tree. The view object carries the backdrop, the handler, the event
 * dispatcher and the animator; the screen component sits on the root and holds the handler, which
 * in turn holds the labels and the dispatcher.
 */
#include "content/templates/battle/VersusTemplate.h"

#include "battle/scene/Versus.h"
#include "battle/scene/VersusScreenViewHandler.h"
#include "content/core/AnimatorTable.h"
#include "content/core/UiBuild.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "shell/common/VFXEventDispatcher.h"
#include "shell/scenes/SceneName.h"

#include <memory>
#include <string>

namespace Nimbrel::Content {

namespace {
using Engine::GameObject;
using Engine::RectTransform;
using UiBuild::Box;
using UiBuild::Child;

constexpr int kVersusSorting = 8;

// The label is anchored to the middle of its parent, so y is an offset from the centre: -420 and
// 420 put the two names equally far from the mark, on opposite sides.
Engine::Text& NameLabel(GameObject& parent, const std::string& name, float y) {
    auto& o = Child(parent, name);
    Box(o, {0.5f, 0.5f}, {0, y}, {900, 120});
    auto& text = o.AddComponent<Engine::Text>();
    text.fontSize = 80;
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return text;
}

} // namespace

float VersusIntroSeconds() {
    return ClipLength(kVersusAnimators, "Versus", "VersusIntro");
}

void BuildVersus(GameObject& root) {
    root.AddComponent<Engine::Canvas>().sortingOrder = kVersusSorting;
    auto& view = Child(root, "View");
    auto& rect = RectTransform::Ensure(view);
    // Corner anchors with a zero size delta make the view fill the root at whatever size it has.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& backdrop = view.AddComponent<Engine::Image>();
    backdrop.sprite = "Sprites/Versus/background";
    auto& handler = view.AddComponent<Scene::VersusScreenViewHandler>();
    // The handler keeps plain pointers to these labels, so the view's children must live as long
    // as it does.
    handler.playerLabel = &NameLabel(view, "PlayerName", -420);
    handler.rivalLabel = &NameLabel(view, "RivalName", 420);
    auto& versus = Child(view, "VersusMark");
    Box(versus, {0.5f, 0.5f}, {0, 0}, {300, 300});
    versus.AddComponent<Engine::Image>().sprite = "Sprites/Versus/vs";
    handler.eventDispatcher = &view.AddComponent<VFXEventDispatcher>();
    // One clip for the whole intro; its last frame tells the popup to close.
    view.AddComponent<Engine::Animator>(Animator(kVersusAnimators, "Versus"));

    auto& screen = root.AddComponent<Scene::Versus>();
    screen._viewHandler = &handler;
    // The music takes its length from the intro clip, so a new clip length in the animator table
    // carries over without an edit here.
    screen._musicToPlay = std::make_shared<Engine::AudioClip>("VersusMusic", VersusIntroSeconds());
}

void RegisterVersusTemplate(Engine::Runtime& runtime) {
    runtime.RegisterTemplate(VersusTemplatePath, BuildVersus);
}

Engine::SceneBuilder VersusScene(int buildIndex) {
    using SceneManagement::SceneName;
    // The scene has no root of its own yet, so the lambda creates one; as a template, BuildVersus
    // is given its root.
    return {buildIndex, SceneManagement::SceneNameText(SceneName::VERSUS),
            [](Engine::Scene& scene) { BuildVersus(scene.CreateObject("Versus")); }};
}

} // namespace Nimbrel::Content

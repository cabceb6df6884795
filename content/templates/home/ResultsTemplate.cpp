/*
 * Assembles the results popup in code as a tree of objects under one root: a dimmed backdrop, a
 * panel, win and lose pieces, reward groups, a chest and the home button. Small local helpers
 * create the children, and BuildResultsScene stores plain pointers to them in two components on
 * the root. ResultsHandler holds what is shown, while Scene::Results holds that handler, the
 * player's data assets and the objects the rewards start from. The handler is filled first, since
 * Scene::Results borrows several of its objects, and the chest's template must be registered
 * before it is instantiated.
 */
#include "content/templates/home/ResultsTemplate.h"

#include "content/core/AudioClipTable.h"
#include "content/core/UiBuild.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/home/ChestRackTemplate.h"
#include "data/PlayerInfo.h"
#include "data/UserDeck.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "home/chests/ChestView.h"
#include "home/results/Results.h"
#include "home/results/ResultsHandler.h"

#include <string>

namespace Nimbrel::Content {

namespace {

Engine::GameObject& Child(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                          Engine::Vector2 size, Engine::Vector2 position) {
    return UiBuild::SizedChild(scene, parent, name, size, position);
}

// The text ignores raycasts, so a label laid over a button, like the one in HomeButton, leaves the
// tap to the button beneath it.
Engine::Text& Label(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                    Engine::Vector2 position) {
    auto& text = Child(scene, parent, name, {600, 80}, position).AddComponent<Engine::Text>();
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return text;
}

// The LocalizedText goes on the same object as its Text, so a caller can switch the whole label on
// or off through gameObject().
Engine::LocalizedText& TermLabel(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                                 Engine::Vector2 position, const std::string& term) {
    auto& localized = Label(scene, parent, name, position).gameObject().AddComponent<Engine::LocalizedText>();
    localized.SetTerm(term);
    return localized;
}

// Returns the object and not its image, because callers switch the picture on and off as a whole
// or hang children on it.
Engine::GameObject& Picture(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                            Engine::Vector2 size, Engine::Vector2 position, const std::string& sprite) {
    auto& object = Child(scene, parent, name, size, position);
    UiBuild::Picture(object, sprite);
    return object;
}

// A group of an icon and its delta, hidden until the popup shows it.
Engine::GameObject& DeltaGroup(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                               Engine::Vector2 position, const std::string& icon, Engine::Text*& delta) {
    auto& group = Child(scene, parent, name, {300, 120}, position);
    Picture(scene, group, "Icon", {100, 100}, {-90, 0}, icon);
    // The caller's pointer is set through the reference, so one call yields both the group to show
    // and the text to fill in.
    delta = &Label(scene, group, "Delta", {60, 0});
    group.SetActive(false);
    return group;
}

} // namespace

void BuildResultsScene(Engine::Scene& scene) {
    auto& runtime = Engine::Runtime::Current();
    auto& root = scene.CreateObject("Results");
    root.AddComponent<Engine::Canvas>().sortingOrder = ResultsSortingOrder;
    auto& backdrop = Child(scene, root, "Background", {0, 0}, {0, 0});
    // The anchors run from corner to corner of the root, so the backdrop takes its extent from
    // them and not from the zero size given to Child.
    Engine::RectTransform::Of(backdrop)->SetAnchors({0, 0}, {1, 1});
    backdrop.AddComponent<Engine::Image>().color = Engine::Color(0, 0, 0, 0.7f);
    auto& panel = Picture(scene, root, "Panel", {1000, 1500}, {0, 0}, "results_panel");

    auto& view = root.AddComponent<ResultsHandler>();
    // The win and lose pieces share their spots, avatars at height 450 and labels at 200, so
    // showing both of a pair would draw one over the other.
    view._winAvatar = &Picture(scene, panel, "WinAvatar", {400, 400}, {0, 450}, "results_avatar_win");
    view._loseAvatar = &Picture(scene, panel, "LoseAvatar", {400, 400}, {0, 450}, "results_avatar_lose");
    view._winLabel = &TermLabel(scene, panel, "WinLabel", {0, 200}, "RESULTS_VICTORY").gameObject();
    view._loseLabel = &TermLabel(scene, panel, "LoseLabel", {0, 200}, "RESULTS_DEFEAT").gameObject();
    for (auto* object : {view._winAvatar, view._loseAvatar, view._winLabel, view._loseLabel})
        object->SetActive(false);

    auto& victory = Child(scene, panel, "VictoryLayout", {900, 300}, {0, 30});
    view._localPlayerWin = &Label(scene, victory, "LocalPlayer", {-220, 60});
    view._rivalPlayerWin = &Label(scene, victory, "RivalPlayer", {220, 60});
    view._localPlayerVictorySentence =
        &TermLabel(scene, victory, "LocalSentence", {-220, -40}, "result_victory/win_1");
    view._rivalPlayerVictorySentence =
        &TermLabel(scene, victory, "RivalSentence", {220, -40}, "result_victory/win_1");
    auto& defeat = Child(scene, panel, "DefeatLayout", {900, 150}, {0, -130});
    view._localPlayerDefeat = &Label(scene, defeat, "LocalPlayer", {-220, 0});
    view._rivalPlayerDefeat = &Label(scene, defeat, "RivalPlayer", {220, 0});

    view._trophiesObject = &DeltaGroup(scene, panel, "Trophies", {-250, -300}, "icon_trophy", view._trophies);
    view._goldObject = &DeltaGroup(scene, panel, "Gold", {250, -300}, "icon_gold", view._gold);
    // The chest rack registers the same template, so this registers it just when nobody has yet;
    // Instantiate below depends on it.
    if (!runtime.HasTemplate(ChestViewTemplate))
        RegisterChestRackTemplates(runtime);
    auto* chest = runtime.Instantiate(ChestViewTemplate, &panel);
    chest->SetName("Chest");
    Engine::RectTransform::Of(*chest)->SetAnchoredPosition({0, -460});
    chest->SetActive(false);
    view._chestDisplay = chest->GetComponent<Chest::ChestView>();
    view.audioClipWin = AudioClipOf("results_win");
    view.audioClipLose = AudioClipOf("results_lose");

    auto& results = root.AddComponent<Scene::Results>();
    results.viewHandler = &view;
    results._playerInfo = runtime.LoadAsset<PlayerInfo>(PlayerInfoAsset);
    results._userDeck = runtime.LoadAsset<UserDeck>(UserDeckAsset);
    // The rewards fly home from where the popup shows them.
    results._goldDisplayContainer = view._goldObject;
    results._trophiesDisplayContainer = view._trophiesObject;
    // Experience has no picture or text: it is a bare place between the trophies at -250 and the
    // gold at 250, on the same height of -300.
    results._xpDisplayContainer = &Child(scene, panel, "Experience", {300, 120}, {0, -300});
    results._chestDisplayContainer = chest;

    auto& home = Child(scene, panel, "HomeButton", {360, 130}, {0, -650});
    // The last argument makes the picture take taps, which the button added to this object below
    // needs.
    UiBuild::Picture(home, "button_green", true);
    TermLabel(scene, home, "Label", {0, 0}, "RESULTS_HOME");
    results._homeButton = &home.AddComponent<Engine::Button>();
}

} // namespace Nimbrel::Content

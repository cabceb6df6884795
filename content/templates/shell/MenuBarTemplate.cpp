/*
 * Builds the menu bar: a canvas with a strip along its bottom edge and a row of buttons inside. A
 * constant table supplies the scene, object name, icon and text term of each button. The build
 * function walks the table, makes the objects for each entry and hands the button to the bar
 * together with its scene, so the table's order is also the order on screen. The missions button
 * additionally gets an alert badge and a tap listener.
 */
#include "content/templates/shell/MenuBarTemplate.h"

#include "content/core/UiBuild.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "shell/ui/MenuBar.h"
#include "shell/ui/TrainingAlertEventHandler.h"
#include "shell/ui/UIAlertComponent.h"

#include <string>

namespace Nimbrel::Content {

namespace {

using Common::MenuBar::MenuBarButton;
using SceneManagement::SceneName;

// Plain pointers are enough here because the entries point at string literals, which live as long
// as the program.
struct ButtonContent {
    SceneName scene;
    const char* name;
    const char* icon;
    const char* term;
};

const ButtonContent kButtons[] = {
    {SceneName::ARENA, "ArenaButton", "menu_icon_arena", "menu_bar_arena"},
    {SceneName::HANGAR, "HangarButton", "menu_icon_hangar", "menu_bar_hangar"},
    {SceneName::MISSIONS, "MissionsButton", "menu_icon_missions", "menu_bar_missions"},
    {SceneName::RANKING, "RankingButton", "menu_icon_ranking", "menu_bar_ranking"},
    {SceneName::STORE_PLAYFAB, "StoreButton", "menu_icon_store", "menu_bar_store"},
};

// Returns the rect and not the object, because the button container has to be anchored again after
// creation. Other callers go on to the object through it.
Engine::RectTransform& Child(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                             Engine::Vector2 size, Engine::Vector2 position) {
    return Engine::RectTransform::Ensure(UiBuild::SizedChild(scene, parent, name, size, position));
}

// The missions tab is the training button: its badge shows from the first start until a mission's
// skip clears its key, and a tap with no badge left says so to the rest of the app.
void AddTrainingBadge(Engine::Scene& scene, Engine::GameObject& root, Engine::Button& button) {
    // On a button of 200 by 220 the badge spans 40 to 100 across and 50 to 110 up from the centre,
    // so it fits exactly into the top right corner.
    auto& badge = Child(scene, root, "TrainingAlert", {60, 60}, {70, 80}).gameObject();
    UiBuild::Picture(badge, "alert_badge");
    auto& alert = badge.AddComponent<UIAlertComponent>();
    alert.key = "alert_basic_shot_onboarding_button";
    alert.startsActive = true;
    // Placed on the button and not on the badge, so hiding the badge's object does not switch the
    // handler off.
    auto& handler = root.AddComponent<TrainingAlertEventHandler>();
    // The capture refers to the component itself, not to a local variable, so it stays valid after
    // this function returns for as long as the component exists.
    button.onClick.AddListener([&handler] { handler.OnOnboardingButtonClicked(); }, &handler);
}

MenuBarButton& BuildButton(Engine::Scene& scene, Engine::GameObject& container,
                           const ButtonContent& content) {
    auto& root = Child(scene, container, content.name, {200, 220}, {0, 0}).gameObject();
    auto& button = root.AddComponent<MenuBarButton>();
    button._lockedSprite = "menu_icon_locked";
    button._button = &root.AddComponent<Engine::Button>();
    auto& element = root.AddComponent<Engine::LayoutElement>();
    element.minWidth = 10;
    element.minHeight = 0;
    // Equal weights share the row evenly: on a canvas 1080 wide, five buttons get 216 each. If one
    // weight rose to 2, that button would get its minimum of 10 plus two sixths of the remaining
    // 1030, about 353, and the others about 182.
    element.flexibleWidth = 1;
    button._layoutElement = &element;

    // Created before the icon and the label, because siblings are drawn in order and the
    // background has to lie beneath them.
    auto& background = Child(scene, root, "Background", {200, 220}, {0, 0}).gameObject();
    button._background = &background.AddComponent<Engine::Image>();
    button._background->sprite = "menu_button_background";
    button._background->color = Engine::Color::FromBytes(144, 157, 180, 255);

    auto& icon = Child(scene, root, "Icon", {120, 120}, {0, -28}).gameObject();
    button._sceneImage = &icon.AddComponent<Engine::Image>();
    button._sceneImage->sprite = content.icon;
    // Icon and label take no taps, so a tap on either falls through to the background of the same
    // button.
    button._sceneImage->raycastTarget = false;

    auto& label = Child(scene, root, "Label", {200, 50}, {0, -100}).gameObject();
    button._label = &label.AddComponent<Engine::Text>();
    button._label->alignment = Engine::TextAnchor::MiddleCenter;
    button._label->raycastTarget = false;
    label.AddComponent<Engine::LocalizedText>().SetTerm(content.term);
    // Has to come after _button is set, since the pointer is dereferenced here to attach the
    // listener.
    if (content.scene == SceneName::MISSIONS)
        AddTrainingBadge(scene, root, *button._button);
    return button;
}

} // namespace

void BuildMenuBarScene(Engine::Scene& scene) {
    auto& root = scene.CreateObject("MenuBar");
    // Above the screens, below the transitions drawn over the bar (12) and above those under it (10).
    root.AddComponent<Engine::Canvas>().sortingOrder = 11;
    auto& bar = root.AddComponent<Common::MenuBar::MenuBar>();

    // On screen from the start: the screens that carry the bar never slide it in.
    auto& container = Child(scene, root, "Buttons", {1080, 220}, {0, 0});
    // Stretches the strip along the bottom edge of the canvas; the pivot at its lower edge makes
    // the height grow upwards from there.
    container.SetAnchors({0, 0}, {1, 0});
    container.SetPivot({0.5f, 0});
    // Once the anchors are stretched, x means the difference from the parent's width. The 1080
    // given at creation would now make the strip 1080 wider than the canvas, so it is replaced by
    // 0.
    container.SetSizeDelta({0, 220});
    container.gameObject().AddComponent<Engine::Image>().sprite = "menu_bar_background";
    auto& layout = container.gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    // The group sets the buttons' widths from their layout elements, so the 200 given in
    // BuildButton is only a starting value.
    layout.childControlWidth = true;
    layout.childForceExpandWidth = true;
    bar._buttonsContainer = &container;

    for (const auto& content : kButtons)
        bar._sceneButtons.push_back({content.scene, &BuildButton(scene, container.gameObject(), content)});
}

} // namespace Nimbrel::Content

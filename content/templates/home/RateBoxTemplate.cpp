/*
 * Builds the rating popup: a panel with texts, an avatar, a comment field and two buttons over a
 * dimmed backdrop. Small helpers create the widgets, and the scene builder stores pointers to them
 * in the view handler. The handler and the popup component sit on the same root and point at each
 * other, so both must exist before the wiring starts. Player data and feedback settings are loaded
 * as assets at the end.
 */
#include "content/templates/home/RateBoxTemplate.h"

#include "content/core/UiBuild.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "data/PlayerInfo.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "home/ratebox/FeedbackSettings.h"
#include "home/ratebox/RateBox.h"
#include "home/ratebox/RateBoxDescriptor.h"
#include "home/ratebox/RateBoxScreenViewHandler.h"

#include <string>

namespace Nimbrel::Content {

namespace {

Engine::GameObject& Child(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                          Engine::Vector2 size, Engine::Vector2 position) {
    return UiBuild::SizedChild(scene, parent, name, size, position);
}

// Puts the text and its localized companion on one object and returns the latter, so callers work
// with terms instead of raw strings.
Engine::LocalizedText& Label(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                             Engine::Vector2 size, Engine::Vector2 position) {
    auto& object = Child(scene, parent, name, size, position);
    auto& text = object.AddComponent<Engine::Text>();
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return object.AddComponent<Engine::LocalizedText>();
}

// Gives back two things: the button as the result and its label through the reference parameter.
// The caller passes a pointer field of the view, which is why the view is created before the
// buttons. No listener is attached here.
Engine::Button& TextButton(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                           Engine::Vector2 position, const std::string& sprite,
                           Engine::LocalizedText*& label) {
    auto& object = Child(scene, parent, name, {320, 120}, position);
    object.AddComponent<Engine::Image>().sprite = sprite;
    label = &Label(scene, object, "Label", {300, 100}, {0, 0});
    return object.AddComponent<Engine::Button>();
}

// A function-local static, built on the first call and kept until the program ends, so the address
// stored in the view stays valid across scenes.
const RateBoxDescriptor& AvatarSprites() {
    static const RateBoxDescriptor sprites{{{"borvald-question", "borvald_question"},
                                            {"borvald-like", "borvald_like"},
                                            {"borvald-unlike", "borvald_unlike"},
                                            {"borvald-thanks", "borvald_thanks"}}};
    return sprites;
}

} // namespace

void BuildRateBoxScene(Engine::Scene& scene) {
    auto& runtime = Engine::Runtime::Current();
    auto& root = scene.CreateObject("RateBox");
    root.AddComponent<Engine::Canvas>().sortingOrder = RateBoxSortingOrder;

    auto& backdrop = Child(scene, root, "Background", {0, 0}, {0, 0});
    // Anchored to two opposite corners with a size of zero, the backdrop follows its parent's
    // size.
    Engine::RectTransform::Of(backdrop)->SetAnchors({0, 0}, {1, 1});
    backdrop.AddComponent<Engine::Image>().color = Engine::Color(0, 0, 0, 0.7f);

    auto& box = Child(scene, root, "Box", {900, 1000}, {0, 0});
    box.AddComponent<Engine::Image>().sprite = "ratebox_panel";
    auto& title = Label(scene, box, "Title", {800, 100}, {0, 420});
    auto& body = Label(scene, box, "Text", {800, 200}, {0, -80});
    auto& avatar = Child(scene, box, "Avatar", {300, 300}, {0, 0});
    auto& avatarImage = avatar.AddComponent<Engine::Image>();
    avatarImage.raycastTarget = false;
    // Lifts the avatar from the centre to between the texts: it now covers 50 to 350, under the
    // title's lower edge at 370 and over the body's upper edge at 20.
    avatar.transform.localPosition = {0, 200, 0};

    auto& comment = Child(scene, box, "CommentBox", {800, 260}, {0, -120});
    comment.AddComponent<Engine::Image>().sprite = "input_field";
    auto& commentField = comment.AddComponent<Engine::InputField>();
    // The field covers 10 to -250 and the body text 20 to -180, so the two share the same space
    // and the field starts hidden.
    comment.SetActive(false);

    auto& view = root.AddComponent<RateBoxScreenViewHandler>();
    auto& rateBox = root.AddComponent<Scene::RateBox>();
    view._borvaldImage = &avatarImage;
    view._boxTransform = Engine::RectTransform::Of(box);
    view._titleTransform = Engine::RectTransform::Of(title.gameObject());
    view._commentBox = &commentField;
    view._innerText = &body;
    view._titleText = &title;
    view._closeButton =
        &TextButton(scene, box, "CloseButton", {-200, -400}, "button_grey", view._buttonCloseText);
    // Buttons 320 wide at -200 and 200 leave a gap of 80 between them.
    view._lightBlueButton = &TextButton(scene, box, "LightBlueButton", {200, -400}, "button_light_blue",
                                        view._buttonLightBlueText);
    view._avatarRateBoxDescriptor = &AvatarSprites();
    view._rateBox = &rateBox;

    rateBox._viewHandler = &view;
    rateBox._playerInfo = runtime.LoadAsset<PlayerInfo>(PlayerInfoAsset);
    // This asset is optional, so code that reads the settings has to allow for there being none.
    rateBox._settings = runtime.LoadAsset<Scene::FeedbackSettings>(Scene::FeedbackSettingsAsset);
}

} // namespace Nimbrel::Content

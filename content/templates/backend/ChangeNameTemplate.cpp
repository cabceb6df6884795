/*
 * Builds the rename popup as a tree of canvas, panel, field, labels and buttons, then wires those
 * parts into a ChangeName component on the root. The component gets plain pointers to parts of the
 * same scene, and a function that carries the new name to the backend. That function looks for the
 * backend object on each call, so the popup can be built before the object exists.
 */
#include "content/templates/backend/ChangeNameTemplate.h"

#include "backend/ChangeName.h"
#include "backend/PlayFabProfile.h"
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

#include <string>

namespace Nimbrel::Content {

namespace {
Engine::GameObject& Child(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                          Engine::Vector2 size, Engine::Vector2 position) {
    return UiBuild::SizedChild(scene, parent, name, size, position);
}

// A label is 700 wide whatever it sits on. The one on the OK button is wider than the button's
// 300, so with raycasts on it would take the taps meant for the button.
Engine::LocalizedText& Label(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                             Engine::Vector2 position, const std::string& term) {
    auto& object = Child(scene, parent, name, {700, 80}, position);
    object.AddComponent<Engine::Text>().raycastTarget = false;
    auto& localized = object.AddComponent<Engine::LocalizedText>();
    localized.SetTerm(term);
    return localized;
}

// Passes both callbacks on to the profile component. If the tagged object or its component is
// absent, onSuccess is never called and onError gets code 0.
void UpdateOnBackend(const std::string& name, std::function<void()> onSuccess,
                     std::function<void(int errorCode)> onError) {
    auto* playFab = Engine::Runtime::Current().FindWithTag("PlayFab");
    auto* profile = playFab ? playFab->GetComponent<PlayFab::PlayFabProfile>() : nullptr;
    // The callbacks are moved only after this check, so onError is still intact here; it may be
    // empty, hence the inner test.
    if (!profile) {
        if (onError)
            onError(0);
        return;
    }
    profile->UpdateName(name, std::move(onSuccess), std::move(onError));
}
} // namespace

void BuildChangeNameScene(Engine::Scene& scene) {
    auto& root = scene.CreateObject("ChangeName");
    // Without a canvas of its own no tap reaches the popup; it draws over the home screen and the
    // menu bar, under the message box.
    root.AddComponent<Engine::Canvas>().sortingOrder = 15;
    Engine::RectTransform::Ensure(root);
    auto& panel = Child(scene, root, "Panel", {900, 600}, {0, 0});
    panel.AddComponent<Engine::Image>().sprite = "popup_panel";
    Label(scene, panel, "Title", {0, 220}, "CHANGE_NAME_TITLE");

    auto& field = Child(scene, panel, "NameInput", {700, 100}, {0, 60});
    field.AddComponent<Engine::Image>().sprite = "input_field";
    auto& input = field.AddComponent<Engine::InputField>();
    // Starts with an empty term and inactive; the popup component holds the pointer through which
    // it can fill and show it.
    auto& error = Label(scene, panel, "Feedback", {0, -50}, "");
    error.gameObject().SetActive(false);

    auto& ok = Child(scene, panel, "OkButton", {300, 110}, {0, -200});
    ok.AddComponent<Engine::Image>().sprite = "button_green";
    Label(scene, ok, "Label", {0, 0}, "OK");
    // Measured between centres, 400 + 50 and 250 + 50 give 450 and 300, half of the 900 by 600
    // panel: the button sits flush in the corner. Resizing the panel means moving it.
    auto& close = Child(scene, panel, "CloseButton", {100, 100}, {400, 250});
    close.AddComponent<Engine::Image>().sprite = "button_close";

    auto& popup = root.AddComponent<Scene::ChangeName>();
    popup._nameInput = &input;
    popup._feedbackLabel = &error;
    popup._okButton = &ok.AddComponent<Engine::Button>();
    popup._closeButton = &close.AddComponent<Engine::Button>();
    // The player data must be registered by now, because the pointer is looked up once, while the
    // scene is built.
    popup._playerInfo = Engine::Runtime::Current().LoadAsset<PlayerInfo>(PlayerInfoAsset);
    popup._updateName = UpdateOnBackend;
}

} // namespace Nimbrel::Content

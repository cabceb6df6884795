/*
 * Runs a popup that sends one name change at a time. Start fills the input with the current name
 * and wires both buttons; OnOk hands the typed text to the injected _updateName and waits for one
 * of two callbacks. Success stores the name and closes the popup, while an error leaves it open
 * for another try with a term from ErrorTerm.
 */
#include "backend/ChangeName.h"

#include "data/PlayerInfo.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/LocalizedText.h"
#include "engine/RequiredReference.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"

namespace Nimbrel::Scene {

namespace {
void Close() {
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->UnloadPopupScene(SceneManagement::SceneName::CHANGE_NAME);
}
} // namespace

const char* ChangeName::ErrorTerm(int errorCode) {
    switch (errorCode) {
    case 1009:
        return "error-change-name-username-not-available";
    case 1058:
        return "error-change-name-not-available";
    case 1123:
        return "no-connection";
    case 1193:
        return "error-change-name-invalid-partner-response";
    case 1234:
        return "error-change-name-profane-name";
    default:
        return "error-change-name-default";
    }
}

void ChangeName::Start() {
    // Fields are set by the template after the object wakes, so they are checked and used here.
    Engine::RequireReference(*this, _nameInput, "_nameInput");
    Engine::RequireReference(*this, _feedbackLabel, "_feedbackLabel");
    Engine::RequireReference(*this, _okButton, "_okButton");
    Engine::RequireReference(*this, _closeButton, "_closeButton");
    // A std::function is no pointer, so its address stands in for it when it is set and null when
    // it is empty.
    Engine::RequireReference(*this, _updateName ? &_updateName : nullptr, "_updateName");
    if (_nameInput && _playerInfo)
        _nameInput->SetTextWithoutNotify(_playerInfo->PlayerName);
    if (_okButton)
        _okButton->onClick.AddListener([this] { OnOk(); }, this);
    if (_closeButton)
        _closeButton->onClick.AddListener([this] { OnClose(); }, this);
}

void ChangeName::OnOk() {
    if (!_updateName || !_nameInput || !_okButton || !_feedbackLabel)
        return;
    // Disabled before the request goes out, so a second tap cannot send another while one is
    // pending. Only the error callback enables it again, since success closes the popup.
    _okButton->interactable = false;
    _feedbackLabel->gameObject().SetActive(false);
    const std::string name = _nameInput->text();
    // The answer can arrive after the popup is destroyed; both callbacks then get null from this
    // reference and return without touching its fields.
    Engine::Ref<ChangeName> self(this);
    _updateName(
        name,
        [self, name] {
            auto* popup = self.get();
            if (!popup)
                return;
            if (popup->_playerInfo)
                popup->_playerInfo->SetPlayerName(name);
            Close();
            if (OnNameChanged)
                OnNameChanged(name);
        },
        [self](int errorCode) {
            auto* popup = self.get();
            if (!popup)
                return;
            popup->_feedbackLabel->SetTerm(ErrorTerm(errorCode));
            popup->_feedbackLabel->gameObject().SetActive(true);
            popup->_okButton->interactable = true;
        });
}

void ChangeName::OnClose() {
    Close();
}

} // namespace Nimbrel::Scene

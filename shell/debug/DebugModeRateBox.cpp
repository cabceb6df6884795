/*
 * Connects the button to a request for the RATE_BOX popup scene; when SceneControl has no
 * instance, a tap does nothing.
 */
#include "shell/debug/DebugModeRateBox.h"

#include "engine/Button.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"

void DebugModeRateBox::Awake() {
    if (_button)
        _button->onClick.AddListener([this] { OnRateBoxClick(); }, this);
}

void DebugModeRateBox::OnRateBoxClick() {
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->LoadPopupScene(Nimbrel::SceneManagement::SceneName::RATE_BOX, nullptr, nullptr);
}

/*
 * Connects the button's click to opening the rate-box popup.
 */
#include "shell/DebugModeRateBox.h"

#include "engine/Button.h"
#include "shell/SceneControl.h"
#include "shell/SceneName.h"

void DebugModeRateBox::Awake() {
    if (_button)
        _button->onClick.AddListener([this] { OnRateBoxClick(); }, this);
}

void DebugModeRateBox::OnRateBoxClick() {
    // Without a scene controller the click does nothing.
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->LoadPopupScene(Nimbrel::SceneManagement::SceneName::RATE_BOX, nullptr, nullptr);
}

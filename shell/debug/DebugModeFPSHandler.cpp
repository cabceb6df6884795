/*
 * Loads the saved switch state in Start, and on each tap flips it, stores it and redraws.
 * UpdateView derives the label, the background colour and the counter object's active state from
 * _enabled, skipping whichever of them is not set.
 */
#include "shell/debug/DebugModeFPSHandler.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "shell/common/SettingsStoreUtil.h"
#include "shell/debug/FPSCounter.h"

namespace {
constexpr const char* kKey = "FPSEnabled";
}

void DebugModeFPSHandler::Awake() {
    if (_button)
        _button->onClick.AddListener([this] { OnToggle(); }, this);
}

void DebugModeFPSHandler::Start() {
    // With nothing stored yet the counter starts off.
    _enabled = SettingsStoreUtil::GetBool(kKey, false);
    UpdateView();
}

void DebugModeFPSHandler::OnToggle() {
    _enabled = !_enabled;
    SettingsStoreUtil::SetBool(kKey, _enabled);
    UpdateView();
}

void DebugModeFPSHandler::UpdateView() {
    if (_buttonLabel)
        _buttonLabel->text = _enabled ? "ON" : "OFF";
    if (_buttonBG)
        _buttonBG->color =
            _enabled ? Engine::Color::FromBytes(64, 180, 18, 255) : Engine::Color::FromBytes(255, 0, 67, 255);
    if (_fpsCounter)
        _fpsCounter->gameObject().SetActive(_enabled);
}

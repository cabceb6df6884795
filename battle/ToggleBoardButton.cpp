/*
 * Passes a button click on to the OnClick listeners, but only while isOn is set.
 */
#include "battle/ToggleBoardButton.h"

#include "engine/Button.h"

namespace Nimbrel::Scene {

void ToggleBoardButton::Start() {
    if (button)
        button->onClick.AddListener([this] { OnClickHandler(); }, this);
}

void ToggleBoardButton::OnClickHandler() {
    if (!OnClick.empty() && isOn)
        OnClick.Emit();
}

} // namespace Nimbrel::Scene

/*
 * Forwards button taps to OnClick, but only while SetInteraction has switched it on and OnClick is
 * not empty.
 */
#include "battle/hud/ToggleBoardButton.h"

#include "engine/Button.h"
#include "engine/RequiredReference.h"

namespace Nimbrel::Scene {

void ToggleBoardButton::Start() {
    if (Engine::RequireReference(*this, button, "button"))
        button->onClick.AddListener([this] { OnClickHandler(); }, this);
}

void ToggleBoardButton::OnClickHandler() {
    if (!OnClick.empty() && isOn)
        OnClick.Emit();
}

} // namespace Nimbrel::Scene

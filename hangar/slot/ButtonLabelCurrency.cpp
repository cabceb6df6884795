/*
 * Shows an action's term and price, switches between two looks, and relays taps to OnAction.
 * Activate changes the look alone.
 */
#include "hangar/slot/ButtonLabelCurrency.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/LocalizedText.h"
#include "engine/RequiredReference.h"
#include "engine/Text.h"

namespace Nimbrel::Hangar {

void ButtonLabelCurrency::Awake() {
    Engine::RequireReference(*this, _buttonAction, "_buttonAction");
    Engine::RequireReference(*this, _labelAmount, "_labelAmount");
    // Passing this as owner makes Invoke skip the listener once the component is gone, so the
    // captured pointer is not used after that.
    if (_buttonAction)
        _buttonAction->onClick.AddListener([this] { OnActionClick(); }, this);
}

void ButtonLabelCurrency::Populate(const std::string& actionTerm, int value) {
    if (_labelAction)
        _labelAction->SetTerm(actionTerm);
    _labelAmount->text = std::to_string(value);
}

void ButtonLabelCurrency::Activate(bool on) {
    if (_activatedImage)
        _activatedImage->SetActive(on);
    if (_deactivatedImage)
        _deactivatedImage->SetActive(!on);
    if (_canvasGroup)
        _canvasGroup->alpha = on ? 1.0F : _deactivatedAlpha;
}

void ButtonLabelCurrency::OnActionClick() {
    // Calling an empty std::function would throw, so a tap with no handler is ignored.
    if (OnAction)
        OnAction();
}

} // namespace Nimbrel::Hangar

/*
 * Shows the steps of a spotlight asset one per tap, with HighlightHandler drawing each. A
 * descriptor with at least one step must be set before ShowHelper; taps on the overlay then
 * advance the index until the last step closes the spotlight and raises OnClick.
 */
#include "shell/tutorial/Highlight.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "shell/tutorial/HighlightHandler.h"

#include <cassert>

namespace Nimbrel::Scene {

namespace {
double Now() {
    return Engine::Runtime::Current().time().time;
}
} // namespace

void Highlight::Awake() {
    _viewHandler = gameObject().GetComponent<HighlightHandler>();
    if (overlayButton)
        overlayButton->onClick.AddListener([this] { OnClickHelper(); }, this);
    gameObject().SetActive(false);
}

int Highlight::StepCount() const {
    return messageDescriptor ? static_cast<int>(messageDescriptor->descriptors.size()) : 0;
}

void Highlight::SetHelperDescriptor(std::shared_ptr<SpotlightHelperDescriptor> descriptor) {
    _currentIndex = 0;
    messageDescriptor = std::move(descriptor);
}

void Highlight::ShowHelper() {
    assert(_currentIndex < StepCount() && "a spotlight is shown without that step");
    _lastDialogStartedAt = Now();
    gameObject().SetActive(true);
    if (!_viewHandler)
        _viewHandler = gameObject().GetComponent<HighlightHandler>();
    assert(_viewHandler && "the spotlight's handler sits on its object");
    _viewHandler->ShowHelper(messageDescriptor->descriptors[static_cast<std::size_t>(_currentIndex)]);
}

void Highlight::OnClickHelper() {
    // After a show at 10.0 a tap at 11.0 is ignored and one at 11.1 counts, so a quick double tap
    // does not skip a step.
    if (Now() - _lastDialogStartedAt <= 1.0)
        return;
    _lastDialogStartedAt = Now();
    NextHelperOrClose();
}

void Highlight::NextHelperOrClose() {
    if (_currentIndex < StepCount() - 1) {
        _currentIndex += 1;
        ShowHelper();
    } else {
        // Reset before closing, so showing the same asset again starts at its first step.
        _currentIndex = 0;
        CloseHelper();
    }
}

void Highlight::CloseHelper() {
    // Hidden before the event, so a handler may show the next spotlight at once.
    gameObject().SetActive(false);
    OnClick.Invoke();
}

} // namespace Nimbrel::Scene

/*
 * Steps through a hand-animation asset by passing each step to HandHelperHandler, whose done
 * callback moves the index and shows the next one. After the last step the index jumps, so the
 * sequence loops until CloseDialog. A tap on the touch area arrives in StartPropagation, which
 * finds the button beneath, closes the hand and lets the close click that button.
 */
#include "shell/tutorial/HandHelper.h"

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "shell/tutorial/HandHelperHandler.h"

#include <cassert>

namespace Nimbrel::Scene {

void HandHelper::Awake() {
    DisablePropagation();
}

int HandHelper::StepCount() const {
    return _animSequenceDescriptor ? static_cast<int>(_animSequenceDescriptor->descriptors.size()) : 0;
}

void HandHelper::SetSequenceDescriptor(std::shared_ptr<MAPsDescriptor> descriptor, int id) {
    _currentId = id;
    _currentIndex = 0;
    _animSequenceDescriptor = std::move(descriptor);
}

void HandHelper::ShowHelper(bool blockClick) {
    // Comes before the step is applied, because TweenStep does nothing while the hand is inactive
    // in the hierarchy.
    gameObject().SetActive(true);
    _blockClick = blockClick;
    // A second show while a step runs would otherwise play two chains at once.
    if (_viewHandler)
        _viewHandler->StopCurrentStep();
    // An index past the end starts no step, yet the blocker is still set below.
    if (_currentIndex < StepCount())
        ApplyStep(_animSequenceDescriptor->descriptors[static_cast<std::size_t>(_currentIndex)]);
    if (blockClick)
        EnablePropagation();
    else
        DisablePropagation();
}

void HandHelper::Restart() {
    // Unlike ShowHelper, this also scales the hand to zero, so it stays unseen until a tween step
    // gives it a size again.
    if (_viewHandler)
        _viewHandler->StopAnimations();
    _currentIndex = 0;
    if (StepCount() > 0)
        ApplyStep(_animSequenceDescriptor->descriptors.front());
    gameObject().SetActive(true);
}

void HandHelper::ApplyStep(const StepDescriptor& sd) {
    assert(_viewHandler && "the hand's handler is set on its template");
    // A step can finish after this component is destroyed; the Ref turns that late call into
    // nothing.
    auto done = [alive = Engine::Ref<HandHelper>(this)](const StepDescriptor& step) {
        if (alive)
            alive->NextChainOrClose(step);
    };
    switch (sd.type) {
    case STEP_TYPE::Tween:
        _viewHandler->TweenStep(sd, done);
        break;
    case STEP_TYPE::Animation:
        // No handler: the sequence stops here.
        break;
    case STEP_TYPE::SwapImage:
        _viewHandler->SpriteSwapStep(sd, done);
        break;
    case STEP_TYPE::Wait:
        _viewHandler->WaitStep(sd, sd.time, done);
        break;
    case STEP_TYPE::Debug:
        _viewHandler->HandleDebug(sd, done);
        break;
    case STEP_TYPE::TouchArea:
        _viewHandler->HandleTouchArea(sd, done);
        break;
    case STEP_TYPE::Setup:
        _viewHandler->Setup(sd, done);
        break;
    }
}

// With four steps the index runs 0, 1, 2, 3 and then takes jumpTo from step 3; the jumpTo of
// earlier steps is not used. Showing again with _blockClick also reapplies the blocker, which
// overrides a direct EnablePropagation or DisablePropagation call made in between.
void HandHelper::NextChainOrClose(const StepDescriptor& sd) {
    if (_currentIndex < StepCount() - 1)
        _currentIndex += 1;
    else
        _currentIndex = static_cast<int>(sd.jumpTo);
    ShowHelper(_blockClick);
}

void HandHelper::StartPropagation(Engine::Vector2 screenPosition) {
    auto hits = Engine::EventSystem::Current().RaycastAll(screenPosition);
    if (hits.size() < 3)
        return;
    // Above the third element lie the touch area and the blocker's background.
    Engine::Button* button = nullptr;
    Engine::GameObject* object = hits[2].gameObject;
    // The element hit may be a label or picture inside a button, so the search climbs through the
    // parents, at most 100 levels. If no button is found the hand still closes, with nothing to
    // click.
    for (int level = 0; object && level < 100 && !button; ++level, object = object->parent())
        button = object->GetComponent<Engine::Button>();
    _targetButton = button;
    CloseDialog();
}

void HandHelper::CloseDialog(std::function<void()> closeCallback) {
    if (_viewHandler)
        _viewHandler->StopAnimations();
    gameObject().SetActive(false);
    if (closeCallback)
        closeCallback();
    _currentIndex = 0;
    OnClick.Invoke(_currentId);
    if (auto* button = _targetButton.get()) {
        // Cleared before the click, so if the click leads back into CloseDialog the button is not
        // clicked twice. The click comes last, once the hand is hidden and OnClick has been
        // raised.
        _targetButton.reset();
        button->Click();
    }
    _targetButton.reset();
}

void HandHelper::EnablePropagation() {
    if (_viewHandler)
        _viewHandler->EnableBlocker();
}

void HandHelper::DisablePropagation() {
    if (_viewHandler)
        _viewHandler->DisableBlocker();
}

// Compares by value, so of equal steps the first index is returned. The result is also 0 when no
// step matches.
int HandHelper::GetMessageIndex(const StepDescriptor& sd) const {
    for (int i = 0; i < StepCount(); ++i)
        if (_animSequenceDescriptor->descriptors[static_cast<std::size_t>(i)] == sd)
            return i;
    return 0;
}

} // namespace Nimbrel::Scene

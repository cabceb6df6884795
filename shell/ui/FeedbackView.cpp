/*
 * Runs a message box that shows one message at a time. Each kind of message first goes through
 * ShowMessage, which stores the callbacks, clears what the previous message left pending and
 * starts the opening animation; it then chooses its buttons and the effect of a tap outside.
 * Confirm and cancel taps hide the box and run the matching callback at most once. Taps count only
 * after a short unscaled delay.
 */
#include "shell/ui/FeedbackView.h"

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/LocalizationParams.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

#include <cassert>
#include <utility>

namespace Nimbrel::Feedback {

namespace {
// Length of one animation step; the opening plays three in a row, 0.6 s in all.
constexpr float kStepSeconds = 0.2f;

Engine::Tween& ScaleTo(Engine::RectTransform* rect, Engine::Vector3 end) {
    auto& tweens = Engine::Runtime::Current().tweens();
    return tweens
        .To<Engine::Vector3>([rect] { return rect->localScale(); },
                             [rect](Engine::Vector3 v) { rect->SetLocalScale(v); }, end, kStepSeconds)
        .SetEase(Engine::Ease::OutBack);
}

// Moves the x of one anchor and rereads its y on each write, so the minimum and maximum of one
// rectangle can be tweened side by side.
Engine::Tween& AnchorXTo(Engine::RectTransform* rect, bool minimum, float end) {
    auto& tweens = Engine::Runtime::Current().tweens();
    auto get = [rect, minimum] { return minimum ? rect->anchorMin().x : rect->anchorMax().x; };
    auto set = [rect, minimum](float x) {
        if (minimum)
            rect->SetAnchorMin({x, rect->anchorMin().y});
        else
            rect->SetAnchorMax({x, rect->anchorMax().y});
    };
    return tweens.To<float>(get, set, end, kStepSeconds).SetEase(Engine::Ease::OutCubic);
}
} // namespace

void FeedbackView::Awake() {
    assert(_boxTransform && _titleTransform && _content && _titleLocalize && _messageLocalize &&
           _messageLabel && _messageParamsManager && _confirmationButton && _confirmationButtonLocalize &&
           _cancelButton && _cancelButtonLocalize && _outsideClickButton &&
           "the message box template sets every reference");
    _audioSource = gameObject().GetComponent<Engine::AudioSource>();
    assert(_audioSource && "the message box plays its sound on its own object");
    _confirmationButtonTransform = &_confirmationButton->rectTransform();
    _cancelButtonTransform = &_cancelButton->rectTransform();
    // These two listeners stay for the life of the box, and SetButtons decides which button can be
    // tapped. The outside button is wired anew for each message.
    _confirmationButton->onClick.AddListener([this] { OnConfirmationButtonClick(); }, this);
    _cancelButton->onClick.AddListener([this] { OnCancelButtonClick(); }, this);
    // Only the content is switched off; this object stays active and can show it later.
    _content->SetActive(false);
}

void FeedbackView::OnDestroy() {
    // The delayed call and the animation both refer to this object or its parts, so they stop
    // first.
    StopPending();
    // The buttons go with this object; the guard covers a template that placed one elsewhere.
    for (Engine::Button* button : {_confirmationButton, _cancelButton, _outsideClickButton})
        if (button)
            button->onClick.RemoveAllListeners();
}

void FeedbackView::ShowAutoHideMessage(const std::string& title, const std::string& text, float duration,
                                       bool playSound) {
    // Must come first in every kind of message: it cancels the pending auto-hide and clears the
    // outside listeners, so anything set up earlier would be lost.
    ShowMessage(title, text, nullptr, nullptr, playSound);
    SetButtons(Buttons::None, {}, {});
    SetOutsideTap(OutsideTap::Cancel);
    // Counts scaled game time, unlike the tap delay, which is unscaled.
    _tweenAutoHide = Engine::Runtime::Current().DelayedCall(
        duration, Engine::TimeBase::Scaled, [this] { Hide(); }, this);
}

void FeedbackView::ShowManualHideMessage(const std::string& title, const std::string& text, bool playSound) {
    ShowMessage(title, text, nullptr, nullptr, playSound);
    SetButtons(Buttons::None, {}, {});
    // No tap closes this message; it stays until Hide is called or another message replaces it.
    SetOutsideTap(OutsideTap::Nothing);
}

void FeedbackView::ShowSimpleConfirmationMessage(const std::string& title, const std::string& text,
                                                 const std::string& confirmationText,
                                                 std::function<void()> onConfirm, bool playSound) {
    ShowMessage(title, text, std::move(onConfirm), nullptr, playSound);
    SetButtons(Buttons::Confirm, confirmationText, {});
    // A tap outside counts as confirming, so onConfirm runs whichever way the player closes the
    // box.
    SetOutsideTap(OutsideTap::Confirm);
}

void FeedbackView::ShowSimpleCancelMessage(const std::string& title, const std::string& text,
                                           const std::string& cancelText, std::function<void()> onDismiss,
                                           bool playSound) {
    ShowMessage(title, text, nullptr, std::move(onDismiss), playSound);
    SetButtons(Buttons::Cancel, {}, cancelText);
    // The cancel button is the only tap that closes this message.
    SetOutsideTap(OutsideTap::Nothing);
}

void FeedbackView::ShowYesOrNoMessage(const std::string& title, const std::string& text,
                                      const std::string& confirmationText, const std::string& cancelText,
                                      std::function<void()> onConfirm, std::function<void()> onDismiss,
                                      bool playSound) {
    ShowMessage(title, text, std::move(onConfirm), std::move(onDismiss), playSound);
    SetButtons(Buttons::Both, confirmationText, cancelText);
    // A tap outside answers no and runs onDismiss.
    SetOutsideTap(OutsideTap::Cancel);
}

void FeedbackView::ShowMessage(const std::string& title, const std::string& text,
                               std::function<void()> onConfirm, std::function<void()> onDismiss,
                               bool playSound) {
    // A message still on screen loses its callbacks here without either being run.
    _onConfirm = std::move(onConfirm);
    _onDismiss = std::move(onDismiss);
    // Unscaled, so that the tap delay also runs out while game time is paused.
    _showAtTime = Engine::Runtime::Current().time().unscaledTime;
    _content->SetActive(true);
    // SetOutsideTap only adds a listener, so the previous message's one must go here, or a tap
    // would reach both.
    _outsideClickButton->onClick.RemoveAllListeners();
    // Without this, an auto-hide left over from the last message would close the new one: a 3 s
    // message replaced after 2 s would take its successor down 1 s later.
    StopPending();
    _titleLocalize->SetTerm(title);

    Engine::Localization* localization = Engine::LocalizedText::localization();
    // The text may be a localization term or finished wording; it is used as a term only if a
    // translation exists.
    if (localization && localization->TryGetTranslation(text)) {
        _messageLocalize->SetTerm(text);
    } else {
        // Without its term the label would put the previous translation back on a language change.
        _messageLocalize->SetTerm({});
        _messageLabel->text = text;
    }
    if (playSound)
        PlayCantDoSound();
    PlayShowAnimation();
    // Emitted before the calling method has set the buttons and the outside tap for this message.
    OnMessageShown.Emit(title, text);
}

void FeedbackView::SetButtons(Buttons buttons, const std::string& confirmationText,
                              const std::string& cancelText) {
    bool confirm = buttons == Buttons::Confirm || buttons == Buttons::Both;
    bool cancel = buttons == Buttons::Cancel || buttons == Buttons::Both;
    _confirmationButton->gameObject().SetActive(confirm);
    _cancelButton->gameObject().SetActive(cancel);
    // A hidden button keeps its old term, which is why callers pass an empty text for it.
    if (confirm)
        _confirmationButtonLocalize->SetTerm(confirmationText);
    if (cancel)
        _cancelButtonLocalize->SetTerm(cancelText);
}

void FeedbackView::SetOutsideTap(OutsideTap outside) {
    switch (outside) {
    case OutsideTap::Nothing:
        break;
    case OutsideTap::Confirm:
        _outsideClickButton->onClick.AddListener([this] { OnConfirmationButtonClick(); }, this);
        break;
    case OutsideTap::Cancel:
        _outsideClickButton->onClick.AddListener([this] { OnCancelButtonClick(); }, this);
        break;
    }
}

void FeedbackView::PlayShowAnimation() {
    auto* box = _boxTransform;
    auto* title = _titleTransform;
    auto* confirm = _confirmationButtonTransform;
    auto* cancel = _cancelButtonTransform;

    // The title starts one parent width to the left, with its x anchors at -1 and 0, and slides to
    // 0 and 1.
    title->SetAnchorMin({-1, title->anchorMin().y});
    title->SetAnchorMax({0, title->anchorMax().y});
    // The box starts with no height and full width, so it unfolds vertically.
    box->SetLocalScale({1, 0, 1});
    confirm->SetLocalScale(Engine::Vector3::Zero());
    cancel->SetLocalScale(Engine::Vector3::Zero());

    auto& tweens = Engine::Runtime::Current().tweens();
    auto& sequence = tweens.CreateSequence();
    sequence.SetTarget(this);
    // Append waits for what came before, while Join runs beside the last appended tween. The box
    // opens from 0 to 0.2 s, the title slides until 0.4 s, and the buttons grow until 0.6 s.
    sequence.Append(ScaleTo(box, Engine::Vector3::One()));
    sequence.Append(AnchorXTo(title, true, 0));
    sequence.Join(AnchorXTo(title, false, 1));
    // Hidden buttons animate too, so a later message finds them at full size.
    sequence.Append(ScaleTo(confirm, Engine::Vector3::One()));
    sequence.Join(ScaleTo(cancel, Engine::Vector3::One()));
    _showAnimationSequence = sequence;
}

void FeedbackView::SetLocalizationParameter(const std::string& key, const std::string& value) {
    _messageParamsManager->SetParameterValue(key, value, true);
}

// Runs neither callback and leaves both stored, which lets the tap handlers hide the box first and
// take their callback afterwards.
void FeedbackView::Hide() {
    _content->SetActive(false);
    StopPending();
}

// Both handles are emptied after stopping, so repeated calls find nothing left to stop.
// ShowMessage relies on this even for the first message.
void FeedbackView::StopPending() {
    _tweenAutoHide.Cancel();
    _tweenAutoHide = {};
    _showAnimationSequence.Kill();
    _showAnimationSequence.Reset();
}

void FeedbackView::PlayCantDoSound() {
    _audioSource->PlayOneShot(_cantDoAudioClip);
}

// Keeps a tap aimed at the previous screen, or the second of a quick double tap, from closing a
// message that has just appeared.
bool FeedbackView::ClickEnabled() const {
    return Engine::Runtime::Current().time().unscaledTime > _showAtTime + TIME_TO_ENABLE_CLICK;
}

// Serves the confirm button and, for simple confirmations, the tap outside. The unused dismiss
// callback stays stored until the next message overwrites it.
void FeedbackView::OnConfirmationButtonClick() {
    if (!ClickEnabled())
        return;
    Hide();
    // Taken before it runs, so a callback that shows a new message keeps that message's callbacks.
    if (auto onConfirm = std::exchange(_onConfirm, nullptr))
        onConfirm();
}

void FeedbackView::OnCancelButtonClick() {
    if (!ClickEnabled())
        return;
    Hide();
    // Empty for an auto-hide message, where the tap outside just closes the box early.
    if (auto onDismiss = std::exchange(_onDismiss, nullptr))
        onDismiss();
}

bool FeedbackView::isShowing() const {
    // Reads the content's own active flag, so an inactive parent does not change the answer.
    return _content && _content->activeSelf();
}

} // namespace Nimbrel::Feedback

/*
 * Runs the rate popup's conversation as a chain of steps drawn in one box. Start wires the first
 * question: yes leads to the store page step, no to the feedback form or, without a webhook, to
 * closing; a sent form leads to the thanks. Each later step swaps texts, avatar and button
 * listeners and replays the entrance animation. Storing, posting and closing are left to RateBox,
 * whose callbacks tell the view how a post ended. Analytics events mark the steps as they are
 * shown and left.
 */
#include "home/ratebox/RateBoxScreenViewHandler.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "home/ratebox/RateBox.h"
#include "home/ratebox/RateBoxDescriptor.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/ui/FeedbackView.h"
#include "shell/ui/LoadingViewHandler.h"

namespace {

// Length of a single tween; parts of the entrance that are joined share it.
constexpr float kStepSeconds = 0.2f;

void ViewEvent(const char* name) {
    EventBroadcaster::Broadcast("app_popup_view", {{"name", name}, {"location", "ratebox"}});
}

// The analytics of this popup write the dismissal in the words its dashboards were set up with.
void CloseEvent(const char* name, bool dismissed, const char* action) {
    EventBroadcaster::Broadcast("app_popup_close", {{"name", name},
                                                    {"location", "ratebox"},
                                                    {"dismissed", dismissed ? "VERDADEIRO" : "FALSO"},
                                                    {"action", action}});
}

// The lambdas hold the bare pointer, so the rect must outlive the tween. OutBack runs a little
// past the end value before settling on it, which gives the pop.
Engine::Tween& ScaleTo(Engine::RectTransform* rect, Engine::Vector3 end) {
    return Engine::Runtime::Current()
        .tweens()
        .To<Engine::Vector3>([rect] { return rect->localScale(); },
                             [rect](Engine::Vector3 v) { rect->SetLocalScale(v); }, end, kStepSeconds)
        .SetEase(Engine::Ease::OutBack);
}

// Moves one horizontal anchor, the left one when minimum is true. The y value is read again at
// each step, so a height changed meanwhile is kept.
Engine::Tween& AnchorXTo(Engine::RectTransform* rect, bool minimum, float end) {
    auto get = [rect, minimum] { return minimum ? rect->anchorMin().x : rect->anchorMax().x; };
    auto set = [rect, minimum](float x) {
        if (minimum)
            rect->SetAnchorMin({x, rect->anchorMin().y});
        else
            rect->SetAnchorMax({x, rect->anchorMax().y});
    };
    return Engine::Runtime::Current()
        .tweens()
        .To<float>(get, set, end, kStepSeconds)
        .SetEase(Engine::Ease::OutCubic);
}

} // namespace

// Either lookup may find nothing and leave its pointer null. Sending still works then, just
// without the loading view or the error message.
void RateBoxScreenViewHandler::Awake() {
    auto& runtime = Engine::Runtime::Current();
    if (auto* feedback = runtime.FindWithTag(Nimbrel::Feedback::FeedbackView::Tag))
        _feedbackView = feedback->GetComponent<Nimbrel::Feedback::FeedbackView>();
    if (auto* loading = runtime.FindWithTag(Nimbrel::Common::LoadingViewHandler::Tag))
        _loadingViewHandler = loading->GetComponent<Nimbrel::Common::LoadingViewHandler>();
}

void RateBoxScreenViewHandler::Start() {
    // The template sets the references after the object wakes.
    Engine::RequireReference(*this, _borvaldImage, "_borvaldImage");
    Engine::RequireReference(*this, _boxTransform, "_boxTransform");
    Engine::RequireReference(*this, _titleTransform, "_titleTransform");
    Engine::RequireReference(*this, _commentBox, "_commentBox");
    Engine::RequireReference(*this, _innerText, "_innerText");
    Engine::RequireReference(*this, _titleText, "_titleText");
    Engine::RequireReference(*this, _closeButton, "_closeButton");
    Engine::RequireReference(*this, _lightBlueButton, "_lightBlueButton");
    Engine::RequireReference(*this, _buttonCloseText, "_buttonCloseText");
    Engine::RequireReference(*this, _buttonLightBlueText, "_buttonLightBlueText");
    Engine::RequireReference(*this, _avatarRateBoxDescriptor, "_avatarRateBoxDescriptor");
    Engine::RequireReference(*this, _rateBox, "_rateBox");
    // With one of these missing, no button is wired and the state stays None. The avatar
    // descriptor is reported above but not demanded here, since SetAvatar does without it.
    if (!_borvaldImage || !_boxTransform || !_titleTransform || !_commentBox || !_innerText || !_titleText ||
        !_closeButton || !_lightBlueButton || !_buttonCloseText || !_buttonLightBlueText || !_rateBox)
        return;

    _state = State::Start;
    ViewEvent("ratebox_start");
    // On this first step the close button is the "no" answer, and it is reported as postponed
    // whichever way it leads.
    _closeButton->onClick.AddListener(
        [this] {
            CloseEvent("ratebox_start", true, "postpone");
            // Without a webhook there is no form to fill: a no ends the conversation.
            if (_rateBox->CanSendFeedback())
                ShowUnlikeRateUs();
            else
                _rateBox->Close();
        },
        this);
    _lightBlueButton->onClick.AddListener([this] { ShowLikeRateUs(); }, this);
    SetTexts("ratebox_toast_title", "ratebox_toast_body", "YES", "NO");
    SetAvatar("borvald-question");
    PlayShowAnimation();
}

void RateBoxScreenViewHandler::OnDestroy() {
    // The tweens write to the box, title and button rects through bare pointers, so they are
    // stopped when the view goes.
    _showAnimationSequence.Kill();
    _showAnimationSequence.Reset();
    // A post cut short by the popup's end must not leave the screen blocked.
    if (_sending && _loadingViewHandler)
        _loadingViewHandler->Hide();
}

void RateBoxScreenViewHandler::ShowLikeRateUs() {
    _state = State::Like;
    ViewEvent("ratebox_like");
    SetTexts("ratebox_like_title", "ratebox_like_body", "ratebox_like_button-yes", "ratebox_like_button-no");
    SetAvatar("borvald-like");
    // Each step after the first sets the avatar's position outright, so no offset of an earlier
    // step carries over.
    _borvaldImage->gameObject().transform.localPosition = {0, 21, 0};
    RemoveAllButtonsListeners();
    _closeButton->onClick.AddListener([this] { OnCloseRateBox(); }, this);
    _lightBlueButton->onClick.AddListener(
        [this] {
            _rateBox->Rate();
            CloseEvent("ratebox_like", false, "rate_us");
            // The popup is on its way out: a thanks shown now would never be seen.
            if (!_rateBox->isUnloading())
                ShowThanksRateBox();
        },
        this);
    PlayShowAnimation();
}

// The view event is sent here and not in ShowFeedbackScreen, so calling that one directly shows
// the form without reporting it.
void RateBoxScreenViewHandler::ShowUnlikeRateUs() {
    ViewEvent("ratebox_dislike");
    ShowFeedbackScreen();
}

void RateBoxScreenViewHandler::ShowFeedbackScreen() {
    _state = State::Dislike;
    SetTexts("ratebox_dislike_title", "ratebox_dislike_body", "ratebox_dislike_button-send", "LATER");
    SetAvatar("borvald-unlike");
    _borvaldImage->gameObject().transform.localPosition = {0, -18, 0};
    // The field is switched on for this step and off again by the thanks.
    _commentBox->gameObject().SetActive(true);
    RemoveAllButtonsListeners();
    _closeButton->onClick.AddListener([this] { OnDismissFeedback(); }, this);
    _lightBlueButton->onClick.AddListener([this] { OnSendFeedback(); }, this);
    PlayShowAnimation();
}

// The last step: one button remains, relabelled OK, and no later step switches the light blue one
// back on. The form's field is hidden because the form may still be up when the post succeeds.
void RateBoxScreenViewHandler::ShowThanksRateBox() {
    _state = State::Thanks;
    ViewEvent("ratebox_thanks");
    _titleText->SetTerm("ratebox_finish_title");
    _innerText->SetTerm("ratebox_finish_body");
    _buttonCloseText->SetTerm("OK");
    SetAvatar("borvald-thanks");
    _borvaldImage->gameObject().transform.localPosition = {0, 24, 0};
    _commentBox->gameObject().SetActive(false);
    RemoveAllButtonsListeners();
    _closeButton->onClick.AddListener([this] { OnCloseThanksScreen(); }, this);
    _lightBlueButton->gameObject().SetActive(false);
    PlayShowAnimation();
}

void RateBoxScreenViewHandler::OnCloseRateBox() {
    // Close stores no status, so an answer put off here leaves the box open to later offers.
    _rateBox->Close();
    CloseEvent("ratebox_like", true, "postpone");
}

void RateBoxScreenViewHandler::OnDismissFeedback() {
    _rateBox->Close();
    CloseEvent("ratebox_dislike", true, "postpone");
}

void RateBoxScreenViewHandler::OnSendFeedback() {
    if (_sending)
        return;
    // The flag and the loading view come before the call because SendFeedback may run the failure
    // callback before it returns. Set afterwards, the flag would stay true and block further
    // sends, and the loading view would stay up.
    _sending = true;
    if (_loadingViewHandler)
        _loadingViewHandler->Show();
    _rateBox->SendFeedback(
        _commentBox->text(),
        [this] {
            _sending = false;
            if (_loadingViewHandler)
                _loadingViewHandler->Hide();
            ShowThanksRateBox();
            CloseEvent("ratebox_dislike", false, "send_feedback");
        },
        [this] {
            // The step, its listeners and the typed text are left alone, so the player can press
            // send again after the message.
            _sending = false;
            if (_loadingViewHandler)
                _loadingViewHandler->Hide();
            if (_feedbackView)
                _feedbackView->ShowSimpleConfirmationMessage("feedback_alert", "error-no-connection", "OK",
                                                             nullptr, false);
        });
}

void RateBoxScreenViewHandler::OnCloseThanksScreen() {
    _rateBox->Close();
    CloseEvent("ratebox_thanks", false, "");
}

// Listeners add up, so a step clears the previous step's before adding its own; otherwise one
// press would run the actions of both.
void RateBoxScreenViewHandler::RemoveAllButtonsListeners() {
    _closeButton->onClick.RemoveAllListeners();
    _lightBlueButton->onClick.RemoveAllListeners();
}

// Puts the parts in their hidden starting positions, then plays three stages: the box unfolds, the
// title slides in, the two buttons pop up together. Appended tweens follow one another and joined
// ones run alongside, so at 0.2 seconds a stage the whole takes 0.6.
void RateBoxScreenViewHandler::PlayShowAnimation() {
    auto* box = _boxTransform;
    auto* title = _titleTransform;
    auto* close = &_closeButton->rectTransform();
    auto* lightBlue = &_lightBlueButton->rectTransform();
    // A step taken while the last one still animates starts from the new layout, not from the
    // half-played one.
    _showAnimationSequence.Kill();

    // Anchors of -1 and 0 place the title one parent width to the left of its final 0 and 1. Both
    // tweens share length and easing, so the width holds on the way: at the halfway value they
    // stand at -0.5 and 0.5.
    title->SetAnchorMin({-1, title->anchorMin().y});
    title->SetAnchorMax({0, title->anchorMax().y});
    // Only the height is flattened, so the box opens vertically at its full width.
    box->SetLocalScale({1, 0, 1});
    close->SetLocalScale(Engine::Vector3::Zero());
    lightBlue->SetLocalScale(Engine::Vector3::Zero());

    auto& sequence = Engine::Runtime::Current().tweens().CreateSequence();
    sequence.SetTarget(this);
    sequence.Append(ScaleTo(box, Engine::Vector3::One()));
    sequence.Append(AnchorXTo(title, true, 0));
    sequence.Join(AnchorXTo(title, false, 1));
    sequence.Append(ScaleTo(close, Engine::Vector3::One()));
    sequence.Join(ScaleTo(lightBlue, Engine::Vector3::One()));
    // Kept so that the next step or OnDestroy can stop this run, and for isAnimating.
    _showAnimationSequence = sequence;
}

// The light blue text comes before the close text, so the first question's "YES", "NO" puts yes on
// the light blue button.
void RateBoxScreenViewHandler::SetTexts(const char* title, const char* body, const char* lightBlue,
                                        const char* close) {
    _titleText->SetTerm(title);
    _innerText->SetTerm(body);
    _buttonLightBlueText->SetTerm(lightBlue);
    _buttonCloseText->SetTerm(close);
}

// A missing descriptor or an unknown key leaves the previous sprite in place, and the step goes
// on.
void RateBoxScreenViewHandler::SetAvatar(const char* key) {
    if (!_avatarRateBoxDescriptor)
        return;
    auto it = _avatarRateBoxDescriptor->map.find(key);
    if (it != _avatarRateBoxDescriptor->map.end())
        _borvaldImage->sprite = it->second;
}

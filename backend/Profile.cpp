/*
 * Drives the bar that shows the player's name, trophies and currencies: it fills the labels,
 * counts them up or down, slides the bar in and handles taps on its buttons. Awake must run first,
 * since it records the resting position and derives the hidden one that the animation methods use.
 * _isOnScreen and _isAnimating decide whether AnimateIn answers at once, joins a running slide or
 * starts one. Labels, buttons and the canvas are optional, and a missing one is skipped.
 */
#include "backend/Profile.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/ui/FeedbackView.h"
#include "shell/ui/MenuBar.h"

#include <cmath>

namespace Nimbrel::Scene {

namespace {
using SceneManagement::SceneName;

void Unhandled(const std::string& code) {
    Engine::Log::Error("Trying to get a unhandled currency display - currencyId: " + code);
}

Engine::RectTransform& Rect(Engine::Component& component) {
    return Engine::RectTransform::Ensure(component.gameObject());
}
} // namespace

void Profile::Awake() {
    _canvas = gameObject().GetComponent<Engine::Canvas>();
    SetNormalSortingOrder();
    if (auto* feedback = Engine::Runtime::Current().FindWithTag(Feedback::FeedbackView::Tag))
        _feedbackView = feedback->GetComponent<Feedback::FeedbackView>();
    auto& rect = Rect(*this);
    // The position must be read before SetInitAnimationState moves the bar. The hidden place lies
    // one bar width to the left: with x at 200 and a width of 500 it is -300.
    _onScreenPosition = rect.anchoredPosition();
    _offScreenPosition = {_onScreenPosition.x - rect.sizeDelta().x, _onScreenPosition.y};
    SetInitAnimationState();
    if (_avatarButton)
        _avatarButton->onClick.AddListener([this] { OnAvatarClick(); }, this);
    // Both currency buttons lead to the same store screen.
    for (auto* store : {_goldStoreButton, _gemStoreButton})
        if (store)
            store->onClick.AddListener([this] { OnStoreClick(); }, this);
    if (_communityButton)
        _communityButton->onClick.AddListener([this] { OnCommunityClick(); }, this);
}

void Profile::Initialize(const std::string& name, int trophies, int gold, int gems, bool showStoreButtons,
                         bool willAnimate) {
    UpdateName(name);
    if (_trophiesLabel)
        _trophiesLabel->text = std::to_string(trophies);
    // The shorter overload can also be called alone to refresh the currencies; name and trophies
    // then keep their text.
    Initialize(gold, gems, showStoreButtons, willAnimate);
}

void Profile::Initialize(int gold, int gems, bool showStoreButtons, bool /*willAnimate*/) {
    if (_goldLabel)
        _goldLabel->text = std::to_string(gold);
    if (_gemLabel)
        _gemLabel->text = std::to_string(gems);
    // Kept as well as applied to the buttons, because OnStoreClick tests it again.
    _showStoreButtons = showStoreButtons;
    for (auto* store : {_goldStoreButton, _gemStoreButton})
        if (store)
            store->gameObject().SetActive(showStoreButtons);
}

void Profile::UpdateName(const std::string& name) {
    if (_nameLabel)
        _nameLabel->text = name;
}

void Profile::UpdateGold(int from, int to, std::function<void()> onComplete) {
    Count(_goldLabel, from, to, std::move(onComplete));
}

void Profile::UpdateGem(int from, int to, std::function<void()> onComplete) {
    Count(_gemLabel, from, to, std::move(onComplete));
}

void Profile::UpdateMedal(int from, int to, std::function<void()> onComplete) {
    Count(_trophiesLabel, from, to, std::move(onComplete));
}

void Profile::UpdateCurrency(const std::string& code, int from, int to, std::function<void()> onComplete) {
    if (code == "GO")
        UpdateGold(from, to, std::move(onComplete));
    else if (code == "GE")
        UpdateGem(from, to, std::move(onComplete));
    else {
        // An unknown code changes no label but still completes, so a caller waiting for the count
        // to end is not left hanging.
        Unhandled(code);
        if (onComplete)
            onComplete();
    }
}

// Null for an unknown code, and also when the icon itself is not set, so callers must test the
// result.
Engine::RectTransform* Profile::GetCurrencyDisplayIconTransform(const std::string& code) const {
    if (code == "GO")
        return _goldIcon;
    if (code == "GE")
        return _gemIcon;
    Unhandled(code);
    return nullptr;
}

void Profile::Count(Engine::Text* label, int from, int to, std::function<void()> onComplete) {
    // With nothing to show, the callback runs before this method returns instead of after the 1.5
    // seconds of counting.
    if (!label) {
        if (onComplete)
            onComplete();
        return;
    }
    auto& tween = Engine::Runtime::Current()
                      .tweens()
                      .FromTo<float>(
                          static_cast<float>(from),
                          [label](float value) {
                              // Rounding down keeps whole numbers on the label. A float holds
                              // integers exactly only up to 16777216, so a target of 16777217
                              // would be shown one too low without the final write in OnComplete.
                              label->text = std::to_string(static_cast<long long>(std::floor(value)));
                          },
                          static_cast<float>(to), 1.5f)
                      .SetEase(Engine::Ease::InFlash)
                      .SetTarget(label);
    // The last step shows the exact target whatever the float carried.
    tween.OnComplete([label, to, onComplete = std::move(onComplete)] {
        label->text = std::to_string(to);
        if (onComplete)
            onComplete();
    });
}

void Profile::AnimateIn(std::function<void()> onFinish) {
    if (_isOnScreen) {
        if (onFinish)
            onFinish();
        return;
    }
    // Queued before the test for a running slide, so a second call during the animation starts
    // nothing new but still has its callback run at the end.
    if (onFinish)
        _onAnimateIn.push_back(std::move(onFinish));
    if (_isAnimating)
        return;
    _isAnimating = true;
    auto& rect = Rect(*this);
    rect.SetAnchoredPosition(_offScreenPosition);
    // The slide starts slightly flattened, the same pose SetInitAnimationState leaves.
    rect.SetLocalScale({1, 0.85f, 1});
    auto* r = &rect;
    auto& tweens = Engine::Runtime::Current().tweens();
    auto position = [r] { return r->anchoredPosition(); };
    auto setPosition = [r](Engine::Vector2 p) { r->SetAnchoredPosition(p); };
    auto scaleY = [r] { return r->localScale().y; };
    // Each scale setter writes its own axis and reads back the others, so the width and height
    // tweens can run at the same time without undoing each other.
    auto setScaleY = [r](float y) { r->SetLocalScale({r->localScale().x, y, r->localScale().z}); };
    auto scaleX = [r] { return r->localScale().x; };
    auto setScaleX = [r](float x) { r->SetLocalScale({x, r->localScale().y, r->localScale().z}); };
    // The slide goes 8 units past the resting place and then settles back.
    const Engine::Vector2 over{_onScreenPosition.x + 8, _onScreenPosition.y};

    // The bar reaches the overshoot point at 0.35 seconds. From 0.15 it is stretched to 1.05 in
    // height and squeezed to 0.9 in width, and from 0.35 both scales return to 1 while the
    // position eases back to rest.
    auto& sequence = tweens.CreateSequence();
    // SetEndAnimationState kills tweens by this same rect, so the target must stay the same in
    // both places.
    sequence.SetTarget(r);
    sequence.Insert(
        0, tweens.To<Engine::Vector2>(position, setPosition, over, 0.35f).SetEase(Engine::Ease::OutExpo));
    sequence.Insert(0.15f, tweens.To<float>(scaleY, setScaleY, 1.05f, 0.1f).SetEase(Engine::Ease::OutQuart));
    sequence.Join(tweens.To<float>(scaleX, setScaleX, 0.9f, 0.1f).SetEase(Engine::Ease::OutQuart));
    sequence.Insert(0.35f, tweens.To<float>(scaleY, setScaleY, 1, 0.1f).SetEase(Engine::Ease::OutQuart));
    sequence.Join(tweens.To<float>(scaleX, setScaleX, 1, 0.1f).SetEase(Engine::Ease::OutQuart));
    sequence.Join(tweens.To<Engine::Vector2>(position, setPosition, _onScreenPosition, 0.2f)
                      .SetEase(Engine::Ease::OutExpo));
    Engine::Ref<Profile> self(this);
    sequence.OnComplete([self] {
        auto* profile = self.get();
        if (!profile)
            return;
        // The state is set before the callbacks run, so one that calls AnimateIn again finds the
        // bar on screen and is answered at once.
        profile->_isOnScreen = true;
        profile->_isAnimating = false;
        // Taken into a local list first: a callback may then change the member, or even destroy
        // the profile, without disturbing the loop.
        auto callbacks = std::move(profile->_onAnimateIn);
        profile->_onAnimateIn.clear();
        for (auto& callback : callbacks)
            callback();
    });
}

void Profile::SetEndAnimationState() {
    auto& rect = Rect(*this);
    // Killed before the final pose is set; a sequence still running would move the bar again on
    // its next step.
    Engine::Runtime::Current().tweens().Kill(&rect);
    rect.SetAnchoredPosition(_onScreenPosition);
    rect.SetLocalScale({1, 1, 1});
    _isOnScreen = true;
    _isAnimating = false;
}

void Profile::SetInitAnimationState() {
    auto& rect = Rect(*this);
    rect.SetAnchoredPosition(_offScreenPosition);
    rect.SetLocalScale({1, 0.85f, 1});
    _isOnScreen = false;
    _isAnimating = false;
}

void Profile::SetNormalSortingOrder() {
    if (_canvas)
        _canvas->sortingOrder = NormalCanvasSortingOrder;
}

void Profile::SetAnimationSortingOrder() {
    if (_canvas)
        _canvas->sortingOrder = AnimationCanvasSortingOrder;
}

void Profile::OnAvatarClick() {
    if (!_isClickEnabled)
        return;
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->LoadPopupScene(SceneName::CHANGE_NAME, nullptr, nullptr);
}

void Profile::OnStoreClick() {
    // The second test ignores taps on the store buttons while they are meant to be hidden.
    if (!_isClickEnabled || !_showStoreButtons)
        return;
    auto* control = Talvex::SceneManagement::SceneControl::Instance();
    if (!control)
        return;
    Common::MenuBar::MenuBar* menuBar = nullptr;
    // GetScene may throw when the scene is not loaded. The pointer then stays null and the test
    // below deals with both cases.
    try {
        menuBar = control->GetScene<Common::MenuBar::MenuBar>();
    } catch (const Talvex::SceneManagement::SceneError&) {
    }
    // A screen may show the bar without the menu bar; a tap there must not take the game down.
    if (!menuBar) {
        Engine::Log::Error("The store buttons need the menu bar, which is not loaded");
        return;
    }
    menuBar->ChangeScreen(SceneName::STORE_PLAYFAB);
    menuBar->Show(nullptr);
}

void Profile::OnCommunityClick() {
    if (!_isClickEnabled || !_feedbackView)
        return;
    // Copied so that the confirmation can open the link without reaching back into this component,
    // however late the player answers.
    const std::string url = _communityUrl;
    _feedbackView->ShowYesOrNoMessage(
        "feedback_alert", "GO_TO_FACEBOOK_CONFIRMATION", "OK", "LATER",
        [url] {
            Engine::Runtime::Current().application().OpenURL(url);
            // Sent only after the player confirms; choosing LATER has no handler, so neither the
            // link nor the event follows.
            EventBroadcaster::Broadcast("app_external_link", {{"context", "external_link"},
                                                              {"location", "null"},
                                                              {"type", "facebook_group"},
                                                              {"subtype", "link"}});
        },
        nullptr, false);
}

} // namespace Nimbrel::Scene

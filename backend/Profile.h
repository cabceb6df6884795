/*
 * Shows the player's currencies and lets a scene drive them. A caller fills the bar through one of
 * the two Initialize overloads, slides it in, then hands over each change as a from/to pair with a
 * completion callback. The widgets are plain pointers set on the template, while the on-screen and
 * animating states are private and can only be read from outside.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Canvas;
class RectTransform;
class Text;
} // namespace Engine
namespace Nimbrel::Feedback {
class FeedbackView;
}

namespace Nimbrel::Scene {

// The top bar: name, trophies, gold and gems, the store buttons, the community button and a
// slide-in. Counters animate to their targets; PlayerInfo is the caller's to update.
class Profile : public Engine::Component {
public:
    static constexpr int NormalCanvasSortingOrder = 1;
    // Canvases with an order from 2 to 12 sort between the two values, so switching orders moves
    // the bar to the other side of them.
    static constexpr int AnimationCanvasSortingOrder = 13;

    // Set on the template; a bar may lack the name and trophies.
    Engine::Text* _nameLabel = nullptr;
    Engine::Text* _trophiesLabel = nullptr;
    Engine::RectTransform* _trophiesIcon = nullptr;
    Engine::Text* _goldLabel = nullptr;
    Engine::RectTransform* _goldIcon = nullptr;
    Engine::Button* _goldStoreButton = nullptr;
    Engine::Text* _gemLabel = nullptr;
    Engine::RectTransform* _gemIcon = nullptr;
    Engine::Button* _gemStoreButton = nullptr;
    Engine::Button* _avatarButton = nullptr;
    Engine::Button* _communityButton = nullptr;
    std::string _communityUrl;

    void Initialize(const std::string& name, int trophies, int gold, int gems, bool showStoreButtons,
                    bool willAnimate);
    // Takes no name or trophies, which fits a bar that lacks those labels.
    void Initialize(int gold, int gems, bool showStoreButtons, bool willAnimate);
    void UpdateName(const std::string& name);
    void UpdateGold(int from, int to, std::function<void()> onComplete);
    void UpdateGem(int from, int to, std::function<void()> onComplete);
    void UpdateMedal(int from, int to, std::function<void()> onComplete);
    void UpdateCurrency(const std::string& code, int from, int to, std::function<void()> onComplete);
    Engine::RectTransform* GetCurrencyDisplayIconTransform(const std::string& code) const;
    // Hands out the template pointer as it is, so it is null on a bar without a trophies icon and
    // callers must check it.
    Engine::RectTransform* GetMedalDisplayIcon() const { return _trophiesIcon; }
    void AnimateIn(std::function<void()> onFinish);
    void SetEndAnimationState();
    void SetInitAnimationState();
    void SetNormalSortingOrder();
    void SetAnimationSortingOrder();
    // Only stores the flag, which starts false; the buttons themselves are not touched here.
    void SetClickEnabled(bool enabled) { _isClickEnabled = enabled; }

    bool isOnScreen() const { return _isOnScreen; }
    bool isAnimating() const { return _isAnimating; }

protected:
    void Awake() override;

private:
    void Count(Engine::Text* label, int from, int to, std::function<void()> onComplete);
    void OnAvatarClick();
    void OnStoreClick();
    void OnCommunityClick();

    bool _showStoreButtons = false;
    Engine::Vector2 _onScreenPosition;
    Engine::Vector2 _offScreenPosition;
    bool _isOnScreen = false;
    bool _isAnimating = false;
    bool _isClickEnabled = false;
    // A list rather than a single function, so more than one caller can wait for the same
    // slide-in.
    std::vector<std::function<void()>> _onAnimateIn; // the pending slide-in callbacks
    Engine::Canvas* _canvas = nullptr;
    Feedback::FeedbackView* _feedbackView = nullptr;
};

} // namespace Nimbrel::Scene

#pragma once

#include "engine/Component.h"
#include "engine/TweenHandle.h"

#include <string>

struct RateBoxDescriptor;

namespace Engine {
class Button;
class Image;
class InputField;
class LocalizedText;
class RectTransform;
} // namespace Engine

namespace Nimbrel::Feedback {
class FeedbackView;
}
namespace Nimbrel::Common {
class LoadingViewHandler;
}
namespace Nimbrel::Scene {
class RateBox;
}

// The rate box's view: one box whose texts, avatar, comment box and two buttons change with each
// step of the conversation (start, like, dislike with the feedback form, thanks).
class RateBoxScreenViewHandler : public Engine::Component {
public:
    enum class State { None, Start, Like, Dislike, Thanks };

    // Set in the template.
    Engine::Image* _borvaldImage = nullptr;
    Engine::RectTransform* _boxTransform = nullptr;
    Engine::RectTransform* _titleTransform = nullptr;
    Engine::InputField* _commentBox = nullptr;
    Engine::LocalizedText* _innerText = nullptr;
    Engine::LocalizedText* _titleText = nullptr;
    Engine::Button* _closeButton = nullptr;
    Engine::Button* _lightBlueButton = nullptr;
    Engine::LocalizedText* _buttonCloseText = nullptr;
    Engine::LocalizedText* _buttonLightBlueText = nullptr;
    const RateBoxDescriptor* _avatarRateBoxDescriptor = nullptr;
    Nimbrel::Scene::RateBox* _rateBox = nullptr;
    // Found by tag when the view is created.
    Nimbrel::Feedback::FeedbackView* _feedbackView = nullptr;
    Nimbrel::Common::LoadingViewHandler* _loadingViewHandler = nullptr;

    void ShowLikeRateUs();
    void ShowUnlikeRateUs();
    void ShowFeedbackScreen();
    void ShowThanksRateBox();
    void OnCloseRateBox();
    void OnDismissFeedback();
    void OnSendFeedback();
    void OnCloseThanksScreen();
    void RemoveAllButtonsListeners();
    void PlayShowAnimation();

    State state() const { return _state; }
    bool isAnimating() const { return _showAnimationSequence.IsActive(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetTexts(const char* title, const char* body, const char* lightBlue, const char* close);
    void SetAvatar(const char* key);

    Engine::TweenHandle _showAnimationSequence;
    State _state = State::None;
    bool _sending = false;
};

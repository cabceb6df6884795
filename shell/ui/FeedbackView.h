#pragma once

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/Signal.h"
#include "engine/TweenHandle.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class LocalizationParams;
class LocalizedText;
class RectTransform;
class Text;
} // namespace Engine

namespace Nimbrel::Feedback {

// The one modal message box. Title and captions are localization terms; the message is a term or,
// when no such term exists, plain text. A new message replaces the one shown: there is no queue.
class FeedbackView final : public Engine::Component {
public:
    static constexpr const char* Tag = "Feedback";
    // Taps this soon after a message appears are ignored, so a tap meant for the screen below
    // does not answer the box.
    static constexpr double TIME_TO_ENABLE_CLICK = 0.4;

    // Set on the template.
    Engine::RectTransform* _boxTransform = nullptr;
    Engine::RectTransform* _titleTransform = nullptr;
    Engine::GameObject* _content = nullptr;
    Engine::LocalizedText* _titleLocalize = nullptr;
    Engine::LocalizedText* _messageLocalize = nullptr;
    Engine::Text* _messageLabel = nullptr;
    Engine::LocalizationParams* _messageParamsManager = nullptr;
    Engine::Button* _confirmationButton = nullptr;
    Engine::LocalizedText* _confirmationButtonLocalize = nullptr;
    Engine::Button* _cancelButton = nullptr;
    Engine::LocalizedText* _cancelButtonLocalize = nullptr;
    Engine::Button* _outsideClickButton = nullptr;
    std::shared_ptr<const Engine::AudioClip> _cantDoAudioClip;

    void ShowAutoHideMessage(const std::string& title, const std::string& text, float duration,
                             bool playSound);
    void ShowManualHideMessage(const std::string& title, const std::string& text, bool playSound);
    void ShowSimpleConfirmationMessage(const std::string& title, const std::string& text,
                                       const std::string& confirmationText, std::function<void()> onConfirm,
                                       bool playSound);
    void ShowSimpleCancelMessage(const std::string& title, const std::string& text,
                                 const std::string& cancelText, std::function<void()> onDismiss,
                                 bool playSound);
    void ShowYesOrNoMessage(const std::string& title, const std::string& text,
                            const std::string& confirmationText, const std::string& cancelText,
                            std::function<void()> onConfirm, std::function<void()> onDismiss, bool playSound);
    // The show steps every variant shares.
    void ShowMessage(const std::string& title, const std::string& text, std::function<void()> onConfirm,
                     std::function<void()> onDismiss, bool playSound);

    // Kept across messages until overwritten, and shown at once.
    void SetLocalizationParameter(const std::string& key, const std::string& value);
    // Runs no callback and keeps the stored ones.
    void Hide();
    void PlayCantDoSound();
    void OnConfirmationButtonClick();
    void OnCancelButtonClick();

    bool isShowing() const;

    // Every message shown: its title term and its message (a term or plain text). For the run's trace.
    static inline Engine::Signal<const std::string&, const std::string&> OnMessageShown;
    bool isAnimating() const { return _showAnimationSequence.IsActive(); }
    bool hasPendingAutoHide() const { return _tweenAutoHide.active(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class Buttons { None, Confirm, Cancel, Both };
    enum class OutsideTap { Nothing, Confirm, Cancel };

    void SetButtons(Buttons buttons, const std::string& confirmationText, const std::string& cancelText);
    void SetOutsideTap(OutsideTap outside);
    void PlayShowAnimation();
    bool ClickEnabled() const;
    void StopPending();

    Engine::RectTransform* _confirmationButtonTransform = nullptr;
    Engine::RectTransform* _cancelButtonTransform = nullptr;
    Engine::AudioSource* _audioSource = nullptr;
    std::function<void()> _onConfirm;
    std::function<void()> _onDismiss;
    double _showAtTime = 0;
    Engine::DelayedCallHandle _tweenAutoHide;
    Engine::TweenHandle _showAnimationSequence;
};

} // namespace Nimbrel::Feedback

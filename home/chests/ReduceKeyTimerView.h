#pragma once

#include "engine/Component.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class LocalizationParams;
} // namespace Engine

// The rack's offer of a rewarded video that cuts the key timer.
class ReduceKeyTimerView : public Engine::Component {
public:
    // Set on the template.
    Engine::Button* _rewardedVideoButton = nullptr;
    Engine::Button* _backButton = nullptr;
    Engine::CanvasGroup* _rewardedVideoButtonContentGroup = nullptr;
    Engine::GameObject* _rewardedVideoEnable = nullptr;
    Engine::GameObject* _rewardedVideoDisabled = nullptr;
    Engine::LocalizationParams* _rewardedVideoReduceTime = nullptr;

    void Show(float rewardedTime, std::function<void()> onReduceKeyTimerClick);
    void Close(const std::string& action, bool dismissed);
    void OnBackButtonClick();
    void OnRVButtonClick();

protected:
    void Awake() override;

private:
    std::function<void()> _onReduceKeyTimerClick;
};

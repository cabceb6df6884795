#pragma once

#include "engine/Component.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class LocalizedText;
class Text;
} // namespace Engine

namespace Nimbrel::Hangar {

// An action button with its gold price; its look says whether the player can pay, and it stays
// tappable either way: the server decides.
class ButtonLabelCurrency : public Engine::Component {
public:
    std::function<void()> OnAction;
    Engine::Button* _buttonAction = nullptr;
    Engine::LocalizedText* _labelAction = nullptr;
    Engine::Text* _labelAmount = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::GameObject* _activatedImage = nullptr;
    Engine::GameObject* _deactivatedImage = nullptr;
    float _deactivatedAlpha = 0.5F;

    void Populate(const std::string& actionTerm, int value);
    void Activate(bool on);
    void OnActionClick();

protected:
    void Awake() override;
};

} // namespace Nimbrel::Hangar

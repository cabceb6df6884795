#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

// One row of an item quantity list: icon, name, amount and an optional info button.
class ItemQuantityView : public Engine::Component {
public:
    Engine::Image* _icon = nullptr;
    Engine::Text* _nameLabel = nullptr;
    Engine::Text* _amountLabel = nullptr;
    Engine::Button* _infoButton = nullptr;
    std::function<void()> _onInfoClicked;

    // The info button shows exactly when onClickInfo is given.
    void Populate(const std::string& sprite, Engine::Color color, const std::string& name,
                  const std::string& amount, std::function<void()> onClickInfo);
    void Populate(const std::string& sprite, const std::string& name, const std::string& amount,
                  std::function<void()> onClickInfo);
    void OnClickInfo();
    void SetAmount(const std::string& amount);
    void SetLabel(const std::string& label);

protected:
    void Awake() override;
    void OnDestroy() override;
};

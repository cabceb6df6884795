#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Nimbrel::Workshop {

// One owned instance of an item, or the card that crafts a further one, in an item group.
class ItemInstanceCard : public Engine::Component {
public:
    enum class CARD_STATES {
        EQUIP = 0,
        LACK_PARTS_TO_CRAFT = 1,
        CRAFT = 2,
        LACK_PARTS_TO_UPGRADE = 3,
        UPGRADE = 4
    };

    // The card's instance id; every button of the card raises it.
    std::function<void(const std::string&)> OnCardSelect;

    // Set on the template; the three buttons and the pieces label are optional.
    Engine::Text* _titleLabel = nullptr;
    Engine::GameObject* _titleContainer = nullptr;
    Engine::Image* _background = nullptr;
    std::string _slotSprite;
    std::string _emptySlotSprite;
    Engine::Image* _icon = nullptr;
    Engine::GameObject* _plusIcon = nullptr;
    Engine::Button* _useButton = nullptr;
    Engine::Button* _upgradeButton = nullptr;
    Engine::Button* _craftButton = nullptr;
    Engine::GameObject* _craftObjects = nullptr;
    Engine::GameObject* _pieces = nullptr;
    Engine::GameObject* _upgradeArrow = nullptr;
    Engine::Text* _piecesLabel = nullptr;

    // Fills the card once, after it is created.
    void Populate(const std::string& instanceId, int level, const std::string* image, Engine::Color colorBase,
                  CARD_STATES state, bool hasAllResources, int numberOfPieces, bool isMaxLevel);

    CARD_STATES state() const { return _state; }
    const std::string& instanceId() const { return _instanceId; }

protected:
    void Start() override;

private:
    std::string _instanceId;
    CARD_STATES _state = CARD_STATES::EQUIP;
};

} // namespace Nimbrel::Workshop

#pragma once

#include "engine/Component.h"

#include <optional>
#include <string>

namespace Engine {
class GameObject;
class Image;
class LocalizedText;
class Text;
} // namespace Engine
namespace Nimbrel {
struct BalloonDescriptors;
struct ItemDescriptors;
struct ModDescriptors;
struct ShapeDescriptors;
} // namespace Nimbrel

// One granted item or currency of an opened chest: its picture, name and amount.
class ChestItem : public Engine::Component {
public:
    // How far down the second tile of a line sits.
    static constexpr float kOffset = 70;

    // Set on the template.
    Engine::GameObject* _container = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::LocalizedText* _name = nullptr;
    Engine::Text* _amount = nullptr;
    const Nimbrel::ItemDescriptors* _itemDescriptors = nullptr;
    const Nimbrel::BalloonDescriptors* _skillDescriptor = nullptr;
    const Nimbrel::ShapeDescriptors* _hullDescriptors = nullptr;
    const Nimbrel::ModDescriptors* _modDescriptors = nullptr;

    // No class (or an empty one): itemId is a currency code.
    void Populate(const std::string& itemId, int amount, const std::optional<std::string>& itemClass);
    void SetOffset();

protected:
    void Awake() override;
};

#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"

#include <string>

namespace Engine {
class Image;
class LocalizedText;
class Text;
} // namespace Engine
namespace Nimbrel {
struct ItemDescriptors;
}

namespace Nimbrel::Scene {

// One currency pack tile of the store.
class PackCurrency : public Engine::Component {
public:
    Engine::Signal<> OnItemClick;

    // Set on the template; the amount, price and icon are optional, the title binding is not.
    const ItemDescriptors* _itemDescriptors = nullptr;
    Engine::Text* _amountToReceive = nullptr;
    Engine::Text* _price = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::LocalizedText* _localize = nullptr;

    void Populate(const std::string& itemId, const std::string& title, const std::string& amountToReceive,
                  const std::string& price);
    void ClickItem() { OnItemClick.Emit(); }
    const std::string& itemId() const { return _itemId; }

protected:
    void Awake() override;

private:
    std::string _itemId;
};

} // namespace Nimbrel::Scene

#pragma once

#include "engine/Component.h"

#include <string>

namespace Engine {
class Image;
}

namespace Nimbrel::Store::View {

// The picture of what a purchase gives.
class ItemPurchaseIconView : public Engine::Component {
public:
    Engine::Image* _icon = nullptr;
    void Populate(const std::string& sprite);
};

} // namespace Nimbrel::Store::View

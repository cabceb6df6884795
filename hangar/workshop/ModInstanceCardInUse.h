#pragma once

#include "engine/Component.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class Image;
} // namespace Engine

namespace Nimbrel::Workshop {

// A mod placed in the nimbrel being built; a tap asks to take it off.
class ModInstanceCardInUse : public Engine::Component {
public:
    std::function<void(const std::string&)> OnRemove;
    Engine::Image* _icon = nullptr;
    Engine::Button* _button = nullptr;

    void Populate(const std::string& instanceId, const std::string& sprite);
    const std::string& cardInstanceId() const { return _cardInstanceId; }

private:
    std::string _cardInstanceId;
};

} // namespace Nimbrel::Workshop

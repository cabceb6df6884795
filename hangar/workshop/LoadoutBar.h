#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Nimbrel::Workshop {

// The weight a nimbrel carries against its hull's capacity, with a pending weight on top.
class LoadoutBar : public Engine::Component {
public:
    Engine::Text* _loadoutLabel = nullptr;
    Engine::Text* _titleLabel = nullptr;
    Engine::Image* _currentLoadoutBar = nullptr;
    Engine::Image* _newLoadoutBar = nullptr;
    Engine::Color _defaultColor{0, 1, 1, 1};
    Engine::Color _overloadColor{1, 0, 1, 1};

    // Also clears the pending weight.
    void SetCurrentLoadout(int current, int max);
    void AddModuleLoadout(int weight);
    void ClearModuleLoadout();
    void UpdateView();

private:
    int _currentLoadout = 0;
    int _maxLoadout = 0;
    int _newModuleLoadout = 0;
};

} // namespace Nimbrel::Workshop

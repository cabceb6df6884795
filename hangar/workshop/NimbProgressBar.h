#pragma once

#include "engine/Component.h"

#include <vector>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Nimbrel::Workshop {

// The creation's step in three balls (hull, skill, mods), the bar between them and a title.
class NimbProgressBar : public Engine::Component {
public:
    std::vector<Engine::GameObject*> _ballList;
    Engine::GameObject* _barObject = nullptr;
    Engine::Text* _title = nullptr;

    // 0 hull, 1 skill, 2 mods; any other state changes nothing.
    void BarState(int state);

protected:
    void Start() override;
};

} // namespace Nimbrel::Workshop

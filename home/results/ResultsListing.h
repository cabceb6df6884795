#pragma once

#include "engine/Component.h"

namespace Engine {
class GameObject;
}

// The parts of one results layout, as authored; nothing reads them.
class ResultsListing : public Engine::Component {
public:
    Engine::GameObject* background = nullptr;
    Engine::GameObject* title = nullptr;
    Engine::GameObject* content = nullptr;
    Engine::GameObject* medals = nullptr;
    Engine::GameObject* gold = nullptr;
    Engine::GameObject* xp = nullptr;
    Engine::GameObject* chest = nullptr;
    Engine::GameObject* chestFeedback = nullptr;
    Engine::GameObject* chestSlotFullLabel = nullptr;
};

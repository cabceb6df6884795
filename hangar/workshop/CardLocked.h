#pragma once

#include "engine/Component.h"

#include <string>

namespace Engine {
class Text;
}

namespace Nimbrel::Workshop {

// The card of the next deck slot to win, with the trophies it needs.
class CardLocked : public Engine::Component {
public:
    Engine::Text* _trophiesLabel = nullptr;

    void Populate(const std::string& trophies);
};

} // namespace Nimbrel::Workshop

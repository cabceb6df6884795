#include "backend/StatsItem.h"

#include "engine/RequiredReference.h"

namespace Nimbrel::Crafting {

void StatsItem::Start() {
    // A popup may add rows before it sets their widgets, so they are checked once it has.
    Engine::RequireReference(*this, labelTitle, "labelTitle");
    Engine::RequireReference(*this, labelAmount, "labelAmount");
    Engine::RequireReference(*this, labelNewAmount, "labelNewAmount");
    Engine::RequireReference(*this, bgImage, "bgImage");
    Engine::RequireReference(*this, iconImage, "iconImage");
}

} // namespace Nimbrel::Crafting

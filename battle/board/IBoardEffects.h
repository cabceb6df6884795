#pragma once

#include "data/DescriptorTypes.h"
#include "data/Hex.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Nimbrel {

// What a board view asks of its board's effect container: plain effects by hex and kind, and the
// skill animations. The effect container of the board template implements it.
class IBoardEffects {
public:
    virtual ~IBoardEffects() = default;

    // Shows a plain effect at the hex; onComplete (when given) runs once it reports completion.
    // Returns the effect's object, to be removed early with RemoveEffect.
    virtual Engine::GameObject* ShowEffect(const Hexagon::Hex& hex, VFXType kind,
                                           std::function<void()> onComplete) = 0;
    // Asks a shown effect to remove itself, as its own removal request would.
    virtual void RemoveEffect(Engine::GameObject* effect) = 0;
    // Removes every plain effect shown at the hex.
    virtual void ClearVFX(const Hexagon::Hex& hex) = 0;
    virtual void ShowSkillFx(const std::string& skillID, const Hexagon::Hex& hex,
                             const std::vector<Hexagon::Hex>& tiles, std::function<void()> onComplete) = 0;
};

} // namespace Nimbrel

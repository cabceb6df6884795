#pragma once

#include "battle/board/IBoardEffects.h"
#include "data/DescriptorTypes.h"
#include "data/Descriptors.h"
#include "data/Hex.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Tilemap;
}

namespace Nimbrel {

class VFXController;

// One board's effects: plain effects listed by hex, and skill animations, which are not listed.
// Every effect is borrowed from the repository and destroyed when it asks to be removed.
class ContainerFx : public Engine::Component, public IBoardEffects {
public:
    Engine::Tilemap* m_RefTilemap = nullptr;                 // gives the hexes' positions
    const BalloonDescriptors* _balloonDescriptors = nullptr; // injected

    // A plain effect at the hex on the layer "fx"; onComplete (when given) runs on its completion.
    VFXController* ShowFx(const Hexagon::Hex& hex, VFXType kind, std::function<void()> onComplete);
    // The skill's animation (its balloon entry's kind, SKILL_FALLBACK without one) aimed at hex over tiles.
    void ShowSkillFx(const std::string& skillID, const Hexagon::Hex& hex,
                     const std::vector<Hexagon::Hex>& tiles, std::function<void()> onComplete) override;
    void ClearVFX(VFXController* controller);
    void ClearVFX(const Hexagon::Hex& hex) override;
    // The board's view of the container.
    Engine::GameObject* ShowEffect(const Hexagon::Hex& hex, VFXType kind,
                                   std::function<void()> onComplete) override;
    void RemoveEffect(Engine::GameObject* effect) override;
    std::vector<VFXController*> GetVFXESByHex(const Hexagon::Hex& hex) const;
    void ClearAllVFX();

    // The listed plain effects still shown, oldest first.
    std::vector<VFXController*> shownVFX() const;
    Engine::Vector3 HexPosition(const Hexagon::Hex& hex) const;

protected:
    void Awake() override { _VFXList.clear(); }

private:
    std::vector<Engine::Ref<VFXController>> _VFXList;
};

} // namespace Nimbrel

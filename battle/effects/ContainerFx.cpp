/*
 * Shows effects on one board and disposes of them when their dispatcher asks. Plain effects go
 * through ShowFx, which records them in a list that the lookups and the clearing methods use.
 * Skill animations go through ShowSkillFx, which sets them up, aims them and plays them; their
 * removal handler destroys them directly, so the clearing methods do not reach them. Both paths
 * turn hexes into positions through the board's tile map, which must be set first.
 */
#include "battle/effects/ContainerFx.h"

#include "battle/effects/ISkill.h"
#include "battle/effects/VFXController.h"
#include "battle/effects/VFXRepository.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Tilemap.h"
#include "match/Util.h"
#include "shell/common/VFXEventDispatcher.h"

#include <algorithm>
#include <cassert>

namespace Nimbrel {

namespace {
VFXRepository& Repository() {
    VFXRepository* repository = VFXRepository::Find();
    assert(repository && "the effect repository is tagged \"VFXRepository\"");
    return *repository;
}
} // namespace

Engine::Vector3 ContainerFx::HexPosition(const Hexagon::Hex& hex) const {
    assert(m_RefTilemap && "the effect container needs its board's tile map");
    return m_RefTilemap->CellToWorld(Hexagon::Util::HexToCell(hex));
}

VFXController* ContainerFx::ShowFx(const Hexagon::Hex& hex, VFXType kind, std::function<void()> onComplete) {
    Engine::Vector3 position = HexPosition(hex);
    Engine::GameObject* instance = Repository().BorrowVFX(kind);
    instance->SetPosition(position);
    instance->SetParent(&gameObject(), true);
    auto* controller = instance->GetComponent<VFXController>();
    assert(controller && "every plain effect template carries a VFXController");
    controller->sortingLayerName = "fx";
    controller->vfxType = kind;
    controller->hex = hex;
    if (VFXEventDispatcher* dispatcher = controller->eventDispatcher) {
        // An empty callback is not connected, since calling an empty std::function throws.
        if (onComplete)
            dispatcher->onComplete.Connect(std::move(onComplete)).Release();
        // The handler may run after the container or the effect is gone, so it holds checked
        // references instead of raw pointers.
        Engine::Ref<ContainerFx> self(this);
        Engine::Ref<VFXController> shown(controller);
        dispatcher->onDestroy
            .Connect([self, shown] {
                if (self && shown)
                    self->ClearVFX(shown.get());
            })
            .Release();
    }
    _VFXList.emplace_back(controller);
    return controller;
}

void ContainerFx::ShowSkillFx(const std::string& skillID, const Hexagon::Hex& hex,
                              const std::vector<Hexagon::Hex>& tiles, std::function<void()> onComplete) {
    Engine::Vector3 hexPosition = HexPosition(hex);
    std::vector<Engine::Vector3> hexesPositions;
    hexesPositions.reserve(tiles.size());
    for (const Hexagon::Hex& tile : tiles)
        hexesPositions.push_back(HexPosition(tile));

    // The fallback kind stays when there are no descriptors or the skill has no entry in them.
    VFXType kind = VFXType::SKILL_FALLBACK;
    if (_balloonDescriptors)
        if (auto it = _balloonDescriptors->map.find(skillID); it != _balloonDescriptors->map.end())
            kind = it->second.vfxType;

    Engine::GameObject* instance = Repository().BorrowVFX(kind);
    auto* skill = instance->GetComponent<ISkill>();
    assert(skill && "every skill animation template carries an ISkill");
    // Setup must precede positioning: the bullet and chain animations create or size their
    // per-tile data in setup and then assert that the positions match it in number.
    skill->SetupVFX(tiles);
    skill->SetPosition(hexPosition, hexesPositions);
    if (VFXEventDispatcher* dispatcher = skill->eventDispatcher()) {
        if (onComplete)
            dispatcher->onComplete.Connect(std::move(onComplete)).Release();
        // The handler keeps a checked reference, because the animation may already have been
        // destroyed some other way.
        Engine::Ref<Engine::GameObject> animation(instance);
        dispatcher->onDestroy
            .Connect([animation] {
                if (animation)
                    Engine::Runtime::Current().Destroy(animation.get());
            })
            .Release();
    }
    // Play comes after the handlers are connected, so an event raised while it starts is not
    // missed.
    skill->Play();
    instance->SetParent(&gameObject(), true);
}

void ContainerFx::ClearVFX(VFXController* controller) {
    if (!controller)
        return;
    // The same pass drops entries whose effect has died by other means, so stale references do not
    // pile up.
    std::erase_if(_VFXList, [controller](const auto& shown) { return !shown || shown.get() == controller; });
    // Destroyed, not sent back: a pool hands out fresh instances.
    Engine::Runtime::Current().Destroy(&controller->gameObject());
}

Engine::GameObject* ContainerFx::ShowEffect(const Hexagon::Hex& hex, VFXType kind,
                                            std::function<void()> onComplete) {
    VFXController* controller = ShowFx(hex, kind, std::move(onComplete));
    return controller ? &controller->gameObject() : nullptr;
}

void ContainerFx::RemoveEffect(Engine::GameObject* effect) {
    if (effect)
        ClearVFX(effect->GetComponent<VFXController>());
}

void ContainerFx::ClearVFX(const Hexagon::Hex& hex) {
    // The loop runs over a separate vector, because ClearVFX erases from _VFXList and would
    // invalidate iterators into it.
    for (VFXController* controller : GetVFXESByHex(hex))
        ClearVFX(controller);
}

// Several effects may share a hex, so the result can hold more than one; dead entries are skipped.
std::vector<VFXController*> ContainerFx::GetVFXESByHex(const Hexagon::Hex& hex) const {
    std::vector<VFXController*> out;
    for (const auto& shown : _VFXList)
        if (VFXController* controller = shown.get(); controller && controller->hex == hex)
            out.push_back(controller);
    return out;
}

void ContainerFx::ClearAllVFX() {
    // Only listed effects are destroyed here; running skill animations play on.
    for (VFXController* controller : shownVFX())
        Engine::Runtime::Current().Destroy(&controller->gameObject());
    _VFXList.clear();
}

std::vector<VFXController*> ContainerFx::shownVFX() const {
    std::vector<VFXController*> out;
    for (const auto& shown : _VFXList)
        if (VFXController* controller = shown.get())
            out.push_back(controller);
    return out;
}

} // namespace Nimbrel

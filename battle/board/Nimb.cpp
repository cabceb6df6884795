/*
 * Builds a nimbrel's view from a hull and a balloon template, turns both together and keeps at
 * most one recorded effect per hex. UpdateShip replaces the parts, reads the number of directions
 * from the new hull and then faces direction 0. Later turns go through RotateTo, which drives the
 * animators, the touch collider and the mirroring. Effects are borrowed from a repository found by
 * tag, and two maps with the same hexes as keys hold their kinds and their objects.
 */
#include "battle/board/Nimb.h"

#include "battle/board/BoardCells.h"
#include "battle/board/HarmonyCollider.h"
#include "battle/effects/IEffectRepository.h"
#include "battle/effects/ShellInfo.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Tilemap.h"
#include "match/Util.h"

namespace Nimbrel {

namespace {
const std::string kHullFolder = "Nimbrels/Hulls/";
const std::string kBalloonFolder = "Nimbrels/Balloons/";
} // namespace

Engine::GameObject* Nimb::Load(const std::string& folder, const std::string& id, Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::Runtime::Current().Instantiate(folder + id, parent);
    if (!object) {
        Engine::Log::Error("Nimb: no template " + folder + id);
        return nullptr;
    }
    // The part sits at its container's origin at normal size, whatever the template had stored.
    object->transform.localPosition = Engine::Vector3{};
    object->transform.localScale = Engine::Vector3::One();
    return object;
}

void Nimb::UpdateShip() {
    auto& runtime = Engine::Runtime::Current();
    if (auto* shape = _currentShape.get())
        runtime.Destroy(shape);
    if (auto* balloon = _currentBalloon.get())
        runtime.Destroy(balloon);
    // The references are emptied before loading, so a part whose template is missing stays null
    // and the loops over parts and animators skip it.
    _currentShape.reset();
    _currentBalloon.reset();
    _shapeAnimator.reset();
    _ballonAnimator.reset();

    std::string hullId = Info.hullId;
    // An id the descriptor doesn't list falls back to the default hull; without a descriptor the
    // id is used unchecked.
    if (_shapeDescriptor && !_shapeDescriptor->map.contains(hullId))
        hullId = _shapeDescriptor->hullDefault;
    if (auto* shape = Load(kHullFolder, hullId, _shapeContainer ? _shapeContainer : &gameObject())) {
        _currentShape = shape;
        _shapeAnimator = shape->GetComponentInChildren<Engine::Animator>(true);
    }

    std::string balloonId = Info.balloonId;
    if (_balloonDescriptor && (balloonId.empty() || !_balloonDescriptor->map.contains(balloonId)))
        balloonId = _balloonDescriptor->balloonDefault;
    if (auto* balloon =
            Load(kBalloonFolder, balloonId, _balloonContainer ? _balloonContainer : &gameObject())) {
        _currentBalloon = balloon;
        _ballonAnimator = balloon->GetComponentInChildren<Engine::Animator>(true);
    }

    // Must run before RotateTo, which uses maxRotation for both the collider table and the
    // mirroring.
    ShapeRotationSetup();
    RotateTo(0);
}

void Nimb::ShapeRotationSetup() {
    // A hull without ShellInfo, or no hull at all, counts as a six-direction shape.
    auto* shell = _currentShape ? _currentShape->GetComponentInChildren<ShellInfo>(true) : nullptr;
    bool triangle = shell && shell->isTriangule;
    maxRotation = triangle ? 4 : 6;
    for (auto* animator : {_shapeAnimator.get(), _ballonAnimator.get()})
        if (animator)
            animator->SetBool("6Direction", !triangle);
}

void Nimb::RotateTo(int d) {
    direction = d;
    for (auto* animator : {_shapeAnimator.get(), _ballonAnimator.get()})
        if (animator) {
            animator->SetTrigger("Reset");
            animator->SetInteger("Direction", d);
        }
    if (_currentBalloonCollider)
        _currentBalloonCollider->UpdateCollider(d, maxRotation);
    // Some directions are shown by flipping the art in x. With six directions the test is 1 < d <
    // 5, so 2, 3 and 4 are mirrored; with four it is 1 < d < 4, so 2 and 3 are.
    bool mirrored = 1 < d && d < maxRotation / 2 + 2;
    Engine::Vector3 scale = mirrored ? Engine::Vector3(-1, 1, 1) : Engine::Vector3::One();
    for (auto* part : {_currentBalloon.get(), _currentShape.get()})
        if (part)
            part->transform.localScale = scale;
}

void Nimb::PlayAnimation(const std::string& trigger) {
    if (auto* animator = _shapeAnimator.get())
        animator->SetTrigger(trigger);
}

// Triggers hull and balloon alike, whereas PlayAnimation reaches the hull only.
void Nimb::Explode() {
    for (auto* animator : {_shapeAnimator.get(), _ballonAnimator.get()})
        if (animator)
            animator->SetTrigger("Death");
}

void Nimb::PlayMoveSound() {
    if (_audioSource)
        _audioSource->PlayOneShot(Engine::Random::Range(0, 2) == 0 ? _sfxMove1 : _sfxMove2);
}

void Nimb::PlayRotationSound() {
    if (_audioSource)
        _audioSource->PlayOneShot(_sfxTurn);
}

int Nimb::HasVFX(const Hexagon::Hex& hex, VFXType kind) const {
    auto it = _activeVFX.find(hex);
    if (it == _activeVFX.end())
        return 0;
    return it->second == kind ? 2 : 1;
}

void Nimb::ShowFx(const Hexagon::Hex& hex, VFXType kind, const Engine::Tilemap& tileMap,
                  std::function<void()> onComplete) {
    int present = HasVFX(hex, kind);
    // The same kind already recorded at this hex ends the call here, and the new onComplete is not
    // used.
    if (present == 2)
        return;
    // A different kind gives way first, since the maps have room for one effect per hex.
    if (present == 1)
        ClearVFX(hex);

    auto& runtime = Engine::Runtime::Current();
    Engine::GameObject* holder = runtime.FindWithTag("VFXRepository");
    auto* repository = holder ? holder->GetComponent<IEffectRepository>() : nullptr;
    if (!repository) {
        Engine::Log::Warning("Nimb: no effect repository to show an effect");
        return;
    }
    Engine::GameObject* fx = repository->BorrowEffect(kind, "nimbrels", std::move(onComplete));
    // Nothing has been recorded yet, so a later call for this hex can try again.
    if (!fx)
        return;
    Engine::Vector3 position = tileMap.CellToWorld(Board::CellOf(hex));
    auto grid = [&tileMap](Engine::Vector3Int c) { return tileMap.CellToWorld(c); };
    Engine::Vector3 centre =
        Info.hexes.empty() ? gameObject().position() : Hexagon::Util::CenterOfHexes(Info.hexes, grid);
    // Effects on hexes above the nimbrel's centre go behind the ship, the rest in front. With the
    // centre at y 2, a hex at y 3 goes to the back container and one at y 2 to the front.
    Engine::GameObject* parent = position.y > centre.y ? _vfxBackContainer : _vfxFrontContainer;
    fx->SetParent(parent ? parent : &gameObject(), true);
    fx->SetPosition(position);
    // Comes after the parent and world position are set, because it replaces the depth taken from
    // the tile map with the container's own.
    fx->transform.localPosition.Set(&Engine::Vector3::z, 0);
    _activeVFX[hex] = kind;
    _activeVFXObjects[hex] = fx;
}

void Nimb::ClearVFX(const Hexagon::Hex& hex) {
    if (auto it = _activeVFXObjects.find(hex); it != _activeVFXObjects.end()) {
        // The reference is empty when the effect's object is already gone; the entries are erased
        // all the same.
        if (auto* fx = it->second.get())
            Engine::Runtime::Current().Destroy(fx);
        _activeVFXObjects.erase(it);
    }
    _activeVFX.erase(hex);
}

void Nimb::ClearAllVFX() {
    for (auto& [hex, fx] : _activeVFXObjects)
        if (auto* object = fx.get())
            Engine::Runtime::Current().Destroy(object);
    _activeVFXObjects.clear();
    _activeVFX.clear();
}

Engine::GameObject* Nimb::attachedFx(const Hexagon::Hex& hex) const {
    auto it = _activeVFXObjects.find(hex);
    // Null means either that no effect is recorded here or that its object no longer exists.
    return it == _activeVFXObjects.end() ? nullptr : it->second.get();
}

} // namespace Nimbrel

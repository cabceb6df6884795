/*
 * Keeps the picks for one nimbrel under construction and mirrors them on screen: hull, balloon,
 * placed mods, and weight against capacity. Picks are stored as instance ids, while item ids and
 * levels serve only to find pictures. Slots and capacity have to be set before mods are added,
 * since both start at zero and a mod is refused when either runs out. Placing or removing a mod
 * changes the slot count but not the weight, which the caller adjusts through the weight methods.
 * Most widget pointers are optional and are skipped when null, so the stored picks stay usable
 * without them.
 */
#include "hangar/workshop/CreationZone.h"

#include "data/Descriptors.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "hangar/workshop/LoadoutBar.h"
#include "hangar/workshop/ModInstanceCardInUse.h"
#include "hangar/workshop/StepIndicator.h"
#include "hangar/workshop/TweenSteps.h"
#include "hangar/workshop/WorkshopItems.h"

#include <algorithm>

namespace Nimbrel::Workshop {

namespace {
// Bounds-checked lookup that returns null instead of reading outside the list. Callers pass level
// - 1, so level 1 takes entry 0, while level 0 gives -1 and yields null.
const std::string* At(const std::vector<std::string>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}

// Changes only the vertical position and keeps x as it is; a null object is ignored.
void SetAnchorY(Engine::GameObject* object, float y) {
    if (!object)
        return;
    auto& rect = Engine::RectTransform::Ensure(*object);
    rect.SetAnchoredPosition({rect.anchoredPosition().x, y});
}

// Shows the slot and drops it in from a little higher.
void DropIn(Engine::GameObject* slot) {
    if (!slot)
        return;
    slot->SetActive(true);
    // The start height must be set before the tween begins, because the slot may still rest at 2.5
    // from an earlier drop. It then moves from 20 to 2.5 in 0.3 seconds.
    SetAnchorY(slot, 20);
    TweenSteps::AnchorY(Engine::RectTransform::Ensure(*slot), 2.5f, 0.3f, Engine::Ease::OutBack);
}
} // namespace

void CreationZone::Start() {
    Engine::RequireReference(*this, _loadoutBar, "_loadoutBar");
    Engine::RequireReference(*this, _modsEmptyContainer, "_modsEmptyContainer");
    Engine::RequireReference(*this, _modsContainer, "_modsContainer");
}

void CreationZone::ClearAll() {
    ClearHull();
    ActiveBalloonSlot(false);
    ClearBalloon();
    ClearMods(true);
    SetAnchorY(_statContainer, 90);
    ShowLoadoutBar(false);
}

void CreationZone::ClearHull() {
    _hullInUse.clear();
    if (_hullImage)
        _hullImage->sprite = std::string();
    if (_hullSlot)
        _hullSlot->SetActive(false);
}

void CreationZone::ClearBalloon() {
    _balloonInUse.clear();
    if (_balloonImage)
        _balloonImage->sprite = std::string();
    if (_balloonCard)
        _balloonCard->SetActive(false);
}

void CreationZone::ActiveBalloonSlot(bool active) {
    if (_balloonSlot)
        _balloonSlot->SetActive(active);
}

// With removeSlots false the empty slot frames stay and only the placed cards go. The weight total
// is left alone in both cases, so the caller resets it with SetCurrentWeight.
void CreationZone::ClearMods(bool removeSlots) {
    if (removeSlots && _modsEmptyContainer)
        DestroyChildren(*_modsEmptyContainer);
    if (_modsContainer)
        DestroyChildren(*_modsContainer);
    _modifiersInUse.clear();
    _currentSlots = 0;
}

void CreationZone::SetHull(const std::string& /*name*/, const std::string& itemId, int level,
                           const std::string& instanceId) {
    // The instance is recorded even when the item has no descriptor; in that case the picture and
    // slot stay as they were, yet the sound still plays.
    _hullInUse = instanceId;
    if (_shapeDescriptors)
        if (auto it = _shapeDescriptors->map.find(itemId); it != _shapeDescriptors->map.end()) {
            if (_hullImage) {
                const std::string* picture = At(it->second.shapeImage, level - 1);
                // A level without a picture clears the sprite, so the previous hull's image does
                // not linger.
                _hullImage->sprite = picture ? *picture : std::string();
            }
            DropIn(_hullSlot);
        }
    PlaySound();
}

void CreationZone::SetBalloon(const std::string& /*name*/, const std::string& itemId, int level,
                              const std::string& instanceId) {
    _balloonInUse = instanceId;
    if (_balloonDescriptors)
        if (auto it = _balloonDescriptors->map.find(itemId); it != _balloonDescriptors->map.end()) {
            if (_balloonImage) {
                const std::string* picture = At(it->second.balloonImage, level - 1);
                _balloonImage->sprite = picture ? *picture : std::string();
            }
            DropIn(_balloonCard);
        }
    PlaySound();
}

// Appends frames without removing earlier ones, so ClearMods(true) belongs before a second call.
void CreationZone::AddModSlots(int numberOfSlots) {
    _maxSlots = numberOfSlots;
    const auto alignment = numberOfSlots < 4 ? Engine::TextAnchor::MiddleLeft : Engine::TextAnchor::UpperLeft;
    // Both grids get the same alignment so that placed cards line up with the empty frames beneath
    // them.
    for (auto* container : {_modsEmptyContainer, _modsContainer})
        if (container)
            if (auto* grid = container->GetComponent<Engine::GridLayoutGroup>())
                grid->childAlignment = alignment;
    if (!_modsEmptyContainer)
        return;
    auto& runtime = Engine::Runtime::Current();
    for (int i = 0; i < numberOfSlots; ++i)
        if (auto* slot = runtime.Instantiate(_emptyModSlotTemplate, _modsEmptyContainer))
            slot->SetName("Modifier-Slot-" + std::to_string(i));
}

bool CreationZone::AddMod(const std::string& instanceId, const std::string& itemId, int weight) {
    // Reaching the capacity exactly is allowed: with 7 of 10 used, a weight of 3 fits and 4 is
    // refused.
    if (_currentSlots >= _maxSlots || _currentWeight + weight > _maxWeight)
        return false;
    _modifiersInUse.push_back(instanceId);
    ++_currentSlots;
    if (_modsContainer)
        if (auto* object = Engine::Runtime::Current().Instantiate(_modCardTemplate, _modsContainer)) {
            // RemoveModInstance finds the card by this exact name, so the prefix must match in
            // both places.
            object->SetName("Modifier--" + instanceId);
            if (auto* card = object->GetComponent<ModInstanceCardInUse>()) {
                card->Populate(instanceId,
                               _modDescriptors ? _modDescriptors->ModImage(itemId) : std::string());
                // OnModRemove is read when the card fires, not now, so its handler may be set or
                // replaced after the card is made.
                card->OnRemove = [this](const std::string& id) {
                    if (OnModRemove)
                        OnModRemove(id);
                };
            }
        }
    PlaySound();
    return true;
}

void CreationZone::RemoveModInstance(const std::string& instanceId) {
    if (!_modsContainer)
        return;
    const std::string name = "Modifier--" + instanceId;
    // Iterates over a copy of the child list, so destroying a card cannot disturb the loop.
    // Children already marked destroyed are skipped, which keeps a card from being counted off
    // twice.
    for (auto* child : std::vector<Engine::GameObject*>(_modsContainer->children())) {
        if (child->destroyed() || child->name() != name)
            continue;
        if (auto it = std::find(_modifiersInUse.begin(), _modifiersInUse.end(), instanceId);
            it != _modifiersInUse.end())
            _modifiersInUse.erase(it);
        --_currentSlots;
        Engine::Runtime::Current().Destroy(child);
    }
}

void CreationZone::UpdateLoadout() {
    if (_loadoutBar)
        _loadoutBar->SetCurrentLoadout(_currentWeight, _maxWeight);
}

void CreationZone::SetMaxWeight(int weight) {
    _maxWeight = weight;
    if (_loadoutBar)
        _loadoutBar->SetCurrentLoadout(0, weight);
}

void CreationZone::SetCurrentWeight(int weight) {
    _currentWeight = weight;
    UpdateLoadout();
}

void CreationZone::AddWeight(int weight) {
    _currentWeight += weight;
    UpdateLoadout();
}

void CreationZone::RemoveWeight(int weight) {
    _currentWeight -= weight;
    UpdateLoadout();
}

// Goes to the bar only; _currentWeight is unchanged, so a previewed weight does not affect what
// AddMod accepts.
void CreationZone::AddTempWeight(int weight) {
    if (_loadoutBar)
        _loadoutBar->AddModuleLoadout(weight);
}

void CreationZone::ClearTempWeight() {
    if (_loadoutBar)
        _loadoutBar->ClearModuleLoadout();
}

void CreationZone::UpdateStats(int speed, int tiles) {
    if (_statSpeed)
        _statSpeed->text = std::to_string(speed);
    if (_statTiles)
        _statTiles->text = std::to_string(tiles);
}

void CreationZone::ShowLoadoutBar(bool shown) {
    if (_loadoutBar)
        _loadoutBar->gameObject().SetActive(shown);
}

void CreationZone::SetStep(Hangar::LIST_TYPE step) {
    if (_stepIndicator)
        _stepIndicator->SetStep(static_cast<int>(step));
    // The hull decides the layout, whatever the step: with one chosen the stats slide to 18 and
    // the bar shows, otherwise the stats jump to 90 and the bar hides.
    if (!_hullInUse.empty()) {
        if (_statContainer) {
            // Stops a slide still running from a previous step, so two tweens do not pull the
            // container at once.
            Engine::Runtime::Current().tweens().Kill(_statContainer);
            TweenSteps::AnchorY(Engine::RectTransform::Ensure(*_statContainer), 18, 0.15f,
                                Engine::Ease::Default);
        }
        ShowLoadoutBar(true);
    } else {
        SetAnchorY(_statContainer, 90);
        ShowLoadoutBar(false);
    }
}

void CreationZone::DeploySlot() {
    // The mods go out as a copy, so a handler that calls ClearMods does not empty the list it is
    // reading.
    if (OnNimbDeployed)
        OnNimbDeployed(_hullInUse, _balloonInUse, std::vector<std::string>(_modifiersInUse));
}

void CreationZone::PlaySound() {
    if (!_audioSource || _stepsSoundList.empty())
        return;
    // The result indexes the list directly, so this relies on Range excluding its upper bound; the
    // check above rules out an empty range.
    const int index = Engine::Random::Range(0, static_cast<int>(_stepsSoundList.size()));
    _audioSource->PlayOneShot(_stepsSoundList[static_cast<std::size_t>(index)]);
}

} // namespace Nimbrel::Workshop

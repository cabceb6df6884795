/*
 * Switches a hangar tile between locked, empty and filled. Each state method first stores the
 * index and the callback, then lets SetAll set the shared visibility, and last fills in its own
 * texts and pictures. A tap goes through OnSelect, which uses the stored callback up, so the tile
 * must be filled again before it answers another.
 */
#include "hangar/slot/HangarSlotView.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizationParams.h"
#include "engine/Text.h"
#include "hangar/slot/HangarSkillStats.h"
#include "hangar/slot/NimbrelView.h"
#include "hangar/slot/StatText.h"

namespace Nimbrel::Hangar {

namespace {
void Show(Engine::GameObject* o, bool on) {
    if (o)
        o->SetActive(on);
}
void Show(Engine::Component* c, bool on) {
    if (c)
        c->gameObject().SetActive(on);
}
} // namespace

// Has to run before the first filling, since SetAll can turn tapping on or off only once _button
// is found.
void HangarSlotView::Awake() {
    _button = gameObject().GetComponent<Engine::Button>();
    if (_button)
        _button->onClick.AddListener([this] { OnSelect(); }, this);
}

// What every state shows or hides alike; the states then show their own parts.
void HangarSlotView::SetAll(bool locked, bool empty) {
    const bool usable = !locked;
    if (_button)
        _button->interactable = usable;
    Show(_unlockLabel, locked);
    Show(_slotNumberBackgroundDisabled, locked);
    Show(_slotLockedImage, locked);
    Show(_disabledBackground, locked);
    Show(_enabledBackground, usable);
    Show(_slotNumberLabel, usable);
    Show(_slotNumberBackground, usable);
    // The empty flag matters only for a usable slot; a locked one hides both the add label and the
    // nimbrel's parts.
    Show(_addNimbrelLabel, usable && empty);
    Show(_hullShapeContainer, usable && !empty);
    Show(_nimbrelView, usable && !empty);
    Show(_skillStats, usable && !empty);
    // The upgrade marks go off in every state, so a reused tile doesn't keep those of its former
    // nimbrel.
    Show(_upgradableArrow, false);
    Show(_upgradableBackground, false);
}

void HangarSlotView::SetLocked(const std::string& arenaId) {
    // Drops the former filling's index and callback, so OnSelect has nothing to call on a locked
    // slot.
    _slotIndex = -1;
    _onSelected = nullptr;
    SetAll(true, true);
    if (_unlockLabel)
        _unlockLabel->SetParameterValue("unlockArena", StatText::Translate(arenaId));
}

void HangarSlotView::SetEmpty(int slotIndex, std::function<void(int)> onSelected) {
    _slotIndex = slotIndex;
    _onSelected = std::move(onSelected);
    SetAll(false, true);
    // Slots count from 0 but are shown from 1: index 0 reads "1".
    if (_slotNumberLabel)
        _slotNumberLabel->text = std::to_string(slotIndex + 1);
}

void HangarSlotView::PopulateNimbrel(int slotIndex, std::function<void(int)> onSelected,
                                     const DataModels::MetaNimbrelInstance& nimbrel) {
    _slotIndex = slotIndex;
    _onSelected = std::move(onSelected);
    SetAll(false, false);
    if (_slotNumberLabel)
        _slotNumberLabel->text = std::to_string(slotIndex + 1);
    if (_nimbrelView)
        _nimbrelView->Populate(nimbrel);
    if (_skillStats)
        _skillStats->Populate(nimbrel);
    if (_hullShapeImage && _shapeDescriptors) {
        const auto& hull = nimbrel.HullInstance;
        std::string sprite = _shapeDescriptors->hullDefaultSprite;
        // Levels count from 1 and sprites from 0: with five sprites, level 3 takes index 2, while
        // levels 0 and 6 keep the default. Testing for at least 1 first keeps a negative level
        // from turning into a huge unsigned number.
        if (auto it = _shapeDescriptors->map.find(hull.ItemId);
            it != _shapeDescriptors->map.end() && hull.Level >= 1 &&
            static_cast<std::size_t>(hull.Level) <= it->second.formation.size())
            sprite = it->second.formation[static_cast<std::size_t>(hull.Level - 1)];
        _hullShapeImage->sprite = sprite;
    }
    // Must come after SetAll, which has just hidden both marks.
    const bool upgradable = nimbrel.CanUpgrade();
    Show(_upgradableArrow, upgradable);
    Show(_upgradableBackground, upgradable);
}

void HangarSlotView::OnSelect() {
    // The callback is taken out before it runs, so a second tap finds nothing, and a callback that
    // refills this very tile doesn't have its new one wiped afterwards.
    auto callback = std::move(_onSelected);
    _onSelected = nullptr;
    if (callback)
        callback(_slotIndex);
}

} // namespace Nimbrel::Hangar

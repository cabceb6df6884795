/*
 * Paints one navigation bar slot as locked, empty or filled and reports a click on it. Each of the
 * three setters switches objects both on and off, so a slot can move from one state to another
 * without a reset. A setter also arms or clears the click callback, which a click uses up, so the
 * slot must be set again before it can report another.
 */
#include "hangar/slot/HangarNavBarSlotView.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "hangar/slot/NimbrelView.h"

namespace Nimbrel::Hangar {

namespace {
void Show(Engine::GameObject* o, bool on) {
    if (o)
        o->SetActive(on);
}
} // namespace

void HangarNavBarSlotView::Awake() {
    _button = gameObject().GetComponent<Engine::Button>();
    if (_button)
        _button->onClick.AddListener([this] { OnSelect(); }, this);
}

// Index -1 and the cleared callback leave nothing of the former slot behind, so even a direct
// OnSelect call does nothing but log.
void HangarNavBarSlotView::SetLocked() {
    _slotIndex = -1;
    _onSelected = nullptr;
    if (_button)
        _button->interactable = false;
    Engine::RectTransform::Ensure(gameObject()).SetLocalScale({0.8F, 0.8F, 1});
    Show(_slotLockedImage, true);
    Show(_disabledBackground, true);
    for (auto* o : {_newNimbImage, _enabledBackground, _selectedBackground, _upgradableArrow,
                    _upgradableBackground, _slotNumberBackground})
        Show(o, false);
    if (_slotNumberLabel)
        _slotNumberLabel->gameObject().SetActive(false);
    if (_nimbrelView)
        _nimbrelView->gameObject().SetActive(false);
}

// Shared part of the empty and filled states. It leaves the new-Nimbrel image, upgrade markers and
// Nimbrel view alone, so the caller must set those.
void HangarNavBarSlotView::Usable(int slotIndex, bool selected, std::function<void(int)> onSelected) {
    _slotIndex = slotIndex;
    _onSelected = std::move(onSelected);
    if (_button)
        _button->interactable = true;
    const float scale = selected ? 1.0F : 0.8F;
    Engine::RectTransform::Ensure(gameObject()).SetLocalScale({scale, scale, 1});
    Show(_selectedBackground, selected);
    Show(_enabledBackground, !selected);
    if (_slotNumberLabel) {
        _slotNumberLabel->gameObject().SetActive(true);
        // Indexes count from 0 but labels from 1: slot 0 shows "1".
        _slotNumberLabel->text = std::to_string(slotIndex + 1);
    }
    Show(_slotNumberBackground, true);
    Show(_disabledBackground, false);
    Show(_slotLockedImage, false);
}

void HangarNavBarSlotView::SetEmpty(int slotIndex, bool selected, std::function<void(int)> onSelected) {
    Usable(slotIndex, selected, std::move(onSelected));
    Show(_newNimbImage, true);
    Show(_upgradableArrow, false);
    Show(_upgradableBackground, false);
    if (_nimbrelView)
        _nimbrelView->gameObject().SetActive(false);
}

void HangarNavBarSlotView::PopulateNimbrel(int slotIndex, bool selected, std::function<void(int)> onSelected,
                                           const DataModels::MetaNimbrelInstance& nimbrel) {
    Usable(slotIndex, selected, std::move(onSelected));
    if (_nimbrelView) {
        _nimbrelView->gameObject().SetActive(true);
        _nimbrelView->Populate(nimbrel);
    }
    const bool upgradable = nimbrel.CanUpgrade();
    Show(_upgradableArrow, upgradable);
    Show(_upgradableBackground, upgradable);
    Show(_newNimbImage, false);
}

void HangarNavBarSlotView::OnSelect() {
    Engine::Log::Info("Slot click: " + std::to_string(_slotIndex));
    // The callback is moved out and the member cleared before the call, because the callback may
    // repaint this slot and store a new one; clearing afterwards would erase it. A second click
    // before a repaint finds it empty and is ignored.
    auto callback = std::move(_onSelected);
    _onSelected = nullptr;
    if (callback)
        callback(_slotIndex);
}

} // namespace Nimbrel::Hangar

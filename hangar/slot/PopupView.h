/*
 * Declares a popup whose six Populate overloads take a record and the slot being edited, and whose
 * four hooks carry the buttons back to the owner. The private helpers are the shared steps of
 * those overloads. The slot and kind are kept between calls for the equip rules and the analytics
 * name, and both fall back to idle values when the popup closes.
 */
#pragma once

#include "data/MetaInstances.h"
#include "engine/Component.h"
#include "hangar/common/LIST_TYPE.h"

#include <functional>
#include <string>

// Declared outside the namespaces below; inside them the name would mean a different type.
class PlayerInfo;

namespace Engine {
class Button;
class GameObject;
class Text;
} // namespace Engine

namespace Nimbrel::Hangar {

class ButtonLabelCurrency;
class CardResource;
class CardView;
class CardViewHull;
class CardViewHullPart;
class CardViewMod;
class CardViewModPart;
class CardViewSkill;
class CardViewSkillPart;
class HangarAdvancedContentView;

// The editor's item popup: the item's card, name, level, description, stats, craft or upgrade
// cost and the equip rules. It does no game operation: its buttons raise events that the editor
// sets after every Populate.
class PopupView : public Engine::Component {
public:
    // An empty hook is allowed; equip and unequip then just close the popup, craft and upgrade do
    // nothing.
    std::function<void()> OnEquip, OnUnequip, OnCraft, OnUpgrade;
    // Read for the gold balance on each Populate that shows a cost, so a later change of balance
    // needs a new Populate to show.
    const PlayerInfo* _playerInfo = nullptr;
    Engine::Text* _labelTitle = nullptr;
    Engine::Text* _labelSubtitle = nullptr;
    Engine::Text* _labelDescription = nullptr;
    CardViewHull* _cardViewHull = nullptr;
    CardViewHullPart* _cardViewHullPart = nullptr;
    CardViewSkill* _cardViewSkill = nullptr;
    CardViewSkillPart* _cardViewSkillPart = nullptr;
    CardViewMod* _cardViewMod = nullptr;
    CardViewModPart* _cardViewModPart = nullptr;
    HangarAdvancedContentView* _advancedContentView = nullptr;
    Engine::GameObject* _craftModule = nullptr;
    ButtonLabelCurrency* _buttonCraftUpgrade = nullptr;
    CardResource* _cardResource = nullptr;
    Engine::Button* _buttonBack = nullptr;
    Engine::Button* _buttonEquip = nullptr;
    Engine::Button* _buttonUnequip = nullptr;
    Engine::Button* _buttonEquipped = nullptr;
    Engine::Text* _labelSlotNumber = nullptr;

    void Populate(const DataModels::MetaHullInstance& record, int currentSlotIndex);
    void Populate(const DataModels::MetaHullPartInstance& record, int currentSlotIndex);
    void Populate(const DataModels::MetaSkillInstance& record, int currentSlotIndex);
    void Populate(const DataModels::MetaSkillPartInstance& record, int currentSlotIndex);
    void Populate(const DataModels::MetaModInstance& record, int currentSlotIndex);
    void Populate(const DataModels::MetaModPartInstance& record, int currentSlotIndex);

    void OnBackClick();
    void OnEquipClick();
    void OnUnequipClick();
    void OnCraftClick();
    void OnUpgradeClick();

    LIST_TYPE currentPopup() const { return _currentPopup; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Reset();
    void Begin(LIST_TYPE kind, int currentSlotIndex, CardView* card);
    void SetTitle(const std::string& itemId, int level);
    void SetEquipButtonState(bool isPart, int equippedSlot);
    // Defined in the .cpp, which works because only that file instantiates them; a call from
    // elsewhere would fail to link.
    template <class Item> void SetUpgrade(const Item& item);
    template <class Part> void SetCraft(const Part& part);
    void HideCraft();
    void Close(const char* action, const std::function<void()>& then);
    std::string AnalyticsName() const;
    int Gold() const;

    // Zero-based; -1 means no slot.
    int _currentSlotIndex = -1;
    LIST_TYPE _currentPopup = LIST_TYPE::NONE;
};

} // namespace Nimbrel::Hangar

/*
 * Fills one popup from one of six record types and reports its buttons through hooks. Each
 * Populate starts with Begin, which wipes the previous item's hooks and cards, then sets title,
 * description, card and stats, and ends with the cost and the equip buttons. Full items go through
 * SetUpgrade and can be equipped, while parts go through SetCraft and show no equip button. Equip,
 * unequip and back end in Close, which hides the popup before the hook runs; craft and upgrade
 * leave it open.
 */
#include "hangar/slot/PopupView.h"

#include "data/DiffCalculator.h"
#include "data/PlayerInfo.h"
#include "data/TagReader.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RequiredReference.h"
#include "engine/Text.h"
#include "hangar/slot/ButtonLabelCurrency.h"
#include "hangar/slot/CardResource.h"
#include "hangar/slot/CardView.h"
#include "hangar/slot/HangarAdvancedContentView.h"
#include "hangar/slot/StatText.h"
#include "shell/analytics/EventBroadcaster.h"

namespace Nimbrel::Hangar {

namespace {

using namespace DataModels;

void Show(Engine::Component* c, bool on) {
    if (c)
        c->gameObject().SetActive(on);
}

std::string Description(const std::string& itemId) {
    return StatText::Translate("item-" + itemId + "-description");
}

} // namespace

// These references are used later without a null test; the cards, back button, craft module, cost
// display and advanced view are optional and tested where they are used.
void PopupView::Awake() {
    Engine::RequireReference(*this, _labelTitle, "_labelTitle");
    Engine::RequireReference(*this, _labelSubtitle, "_labelSubtitle");
    Engine::RequireReference(*this, _labelDescription, "_labelDescription");
    Engine::RequireReference(*this, _buttonCraftUpgrade, "_buttonCraftUpgrade");
    Engine::RequireReference(*this, _buttonEquip, "_buttonEquip");
    Engine::RequireReference(*this, _buttonUnequip, "_buttonUnequip");
    Engine::RequireReference(*this, _buttonEquipped, "_buttonEquipped");
    // The element type has to be spelled out: the pointers are of different card classes, and a
    // bare braced list of them has no common type to deduce.
    for (CardView* card :
         std::initializer_list<CardView*>{_cardViewHull, _cardViewHullPart, _cardViewSkill,
                                          _cardViewSkillPart, _cardViewMod, _cardViewModPart})
        Show(card, false);
}

void PopupView::Start() {
    if (_buttonBack)
        _buttonBack->onClick.AddListener([this] { OnBackClick(); }, this);
    _buttonEquip->onClick.AddListener([this] { OnEquipClick(); }, this);
    _buttonUnequip->onClick.AddListener([this] { OnUnequipClick(); }, this);
}

// Runs both before a new item and on closing. Without it a hook set for the last item could fire
// for the next one. The two fields get their idle values, slot -1 and NONE.
void PopupView::Reset() {
    _currentSlotIndex = -1;
    _currentPopup = LIST_TYPE::NONE;
    OnEquip = OnUnequip = OnCraft = OnUpgrade = nullptr;
    if (_buttonCraftUpgrade)
        _buttonCraftUpgrade->OnAction = nullptr;
}

// A part shares the name of its full item, as both pass the same kind to Begin. The name depends
// on _currentPopup, so it has to be asked for while the kind is set; after Reset it is empty.
std::string PopupView::AnalyticsName() const {
    switch (_currentPopup) {
    case LIST_TYPE::HULL:
        return "hull_details";
    case LIST_TYPE::SKILL:
        return "skill_details";
    case LIST_TYPE::MOD:
        return "mod_details";
    case LIST_TYPE::NONE:
        break;
    }
    return "";
}

// Looks the balance up with find, so a currency the player doesn't hold counts as 0, as does a
// missing player record.
int PopupView::Gold() const {
    if (!_playerInfo)
        return 0;
    auto it = _playerInfo->currencies().find("GO");
    return it == _playerInfo->currencies().end() ? 0 : it->second;
}

// Reset comes first because it would wipe the slot and kind set below, and the kind is set before
// the broadcast because AnalyticsName reads it. All cards are hidden before the right one is
// shown, so a popup reused for another kind shows no stale card.
void PopupView::Begin(LIST_TYPE kind, int currentSlotIndex, CardView* card) {
    Reset();
    for (CardView* c : std::initializer_list<CardView*>{_cardViewHull, _cardViewHullPart, _cardViewSkill,
                                                        _cardViewSkillPart, _cardViewMod, _cardViewModPart})
        Show(c, false);
    _currentSlotIndex = currentSlotIndex;
    _currentPopup = kind;
    EventBroadcaster::Parameters params{{"name", AnalyticsName()}, {"location", "hangar"}};
    EventBroadcaster::Broadcast("app_popup_view", std::move(params));
    Show(card, true);
}

void PopupView::SetTitle(const std::string& itemId, int level) {
    _labelTitle->text = StatText::Translate("item-" + itemId + "-name");
    // A negative level means no level line, which is how parts call it. Level 0 still shows the
    // line and reads as level 1.
    _labelSubtitle->gameObject().SetActive(level >= 0);
    if (level >= 0)
        _labelSubtitle->text = StatText::Level(level);
}

// At most one button shows. With the editor on slot 2, an item in slot 2 gets unequip, one in no
// slot (-1) gets equip, and one in slot 0 gets the equipped button with the label 1, as slots
// count from 0 and labels from 1. A part gets none.
void PopupView::SetEquipButtonState(bool isPart, int equippedSlot) {
    // Unequip only for an item that is equipped: -1 is no slot, even when the editor's slot is -1 too.
    const bool own = !isPart && equippedSlot >= 0 && equippedSlot == _currentSlotIndex;
    const bool free = !isPart && !own && equippedSlot < 0;
    const bool other = !isPart && !own && !free;
    _buttonEquip->gameObject().SetActive(free);
    _buttonUnequip->gameObject().SetActive(own);
    _buttonEquipped->gameObject().SetActive(other);
    if (other && _labelSlotNumber)
        _labelSlotNumber->text = std::to_string(equippedSlot + 1);
}

template <class Item> void PopupView::SetUpgrade(const Item& item) {
    // A maxed item has no further cost, so the module is hidden and OnAction stays empty from
    // Reset.
    if (item.IsMaxLevel) {
        HideCraft();
        return;
    }
    if (_craftModule)
        _craftModule->SetActive(true);
    if (_cardResource)
        _cardResource->Populate(item);
    _buttonCraftUpgrade->Activate(item.CanUpgrade(Gold()));
    _buttonCraftUpgrade->Populate("upgrade", item.CraftInfo.gold);
    _buttonCraftUpgrade->OnAction = [this] { OnUpgradeClick(); };
}

template <class Part> void PopupView::SetCraft(const Part& part) {
    if (_craftModule)
        _craftModule->SetActive(true);
    if (_cardResource)
        _cardResource->Populate(part);
    _buttonCraftUpgrade->Activate(part.CanCraft(Gold()));
    _buttonCraftUpgrade->Populate("craft", part.CraftInfo.gold);
    _buttonCraftUpgrade->OnAction = [this] { OnCraftClick(); };
}

void PopupView::HideCraft() {
    if (_craftModule)
        _craftModule->SetActive(false);
}

void PopupView::Populate(const MetaHullInstance& r, int slot) {
    Begin(LIST_TYPE::HULL, slot, _cardViewHull);
    SetTitle(r.ItemId, r.Level);
    _labelDescription->text = TagReader::ReplaceTags(
        Description(r.ItemId), r.CurrentMetaShapeInfo,
        Crafting::DiffCalculator::CalculateHullDiff(r.CurrentMetaShapeInfo, r.NextMetaShapeInfo));
    if (_cardViewHull)
        _cardViewHull->Populate(r, true);
    if (_advancedContentView)
        _advancedContentView->Populate(r);
    SetUpgrade(r);
    SetEquipButtonState(false, r.EquippedSlot);
}

void PopupView::Populate(const MetaHullPartInstance& r, int slot) {
    Begin(LIST_TYPE::HULL, slot, _cardViewHullPart);
    SetTitle(r.ItemId, -1);
    // The title names the part, but the description belongs to the product it makes. The empty
    // optional means no change to show.
    _labelDescription->text = TagReader::ReplaceTags(Description(r.ProductItemId), r.CurrentMetaShapeInfo,
                                                     std::optional<Crafting::HullDiff>{});
    if (_cardViewHullPart)
        _cardViewHullPart->Populate(r, false);
    if (_advancedContentView)
        _advancedContentView->Populate(r);
    SetCraft(r);
    SetEquipButtonState(true, -1);
}

void PopupView::Populate(const MetaSkillInstance& r, int slot) {
    Begin(LIST_TYPE::SKILL, slot, _cardViewSkill);
    SetTitle(r.ItemId, r.Level);
    std::optional<Crafting::SkillDiff> diff;
    // A diff needs the skill data of both levels and a calculation that succeeds; otherwise the
    // optional stays empty.
    if (r.CurrentGameSkillInfo && r.NextGameSkillInfo)
        if (auto d = Crafting::DiffCalculator::CalculateSkillDiff(
                *r.CurrentGameSkillInfo, r.CurrentMetaBalloonInfo, *r.NextGameSkillInfo,
                r.NextMetaBalloonInfo);
            d.ok())
            diff = *d;
    // Without skill data there are no values to put in, so the translated text is used with its
    // tags as they are.
    _labelDescription->text = r.CurrentGameSkillInfo
                                  ? TagReader::ReplaceTags(Description(r.ItemId), r.CurrentMetaBalloonInfo,
                                                           *r.CurrentGameSkillInfo, diff)
                                  : Description(r.ItemId);
    if (_cardViewSkill)
        _cardViewSkill->Populate(r, true);
    if (_advancedContentView)
        _advancedContentView->Populate(r);
    SetUpgrade(r);
    SetEquipButtonState(false, r.EquippedSlot);
}

void PopupView::Populate(const MetaSkillPartInstance& r, int slot) {
    Begin(LIST_TYPE::SKILL, slot, _cardViewSkillPart);
    SetTitle(r.ItemId, -1);
    _labelDescription->text =
        r.CurrentGameSkillInfo ? TagReader::ReplaceTags(Description(r.ProductItemId), *r.CurrentGameSkillInfo,
                                                        std::optional<Crafting::SkillDiff>{})
                               : Description(r.ProductItemId);
    if (_cardViewSkillPart)
        _cardViewSkillPart->Populate(r, false);
    if (_advancedContentView)
        _advancedContentView->Populate(r);
    SetCraft(r);
    SetEquipButtonState(true, -1);
}

void PopupView::Populate(const MetaModInstance& r, int slot) {
    Begin(LIST_TYPE::MOD, slot, _cardViewMod);
    SetTitle(r.ItemId, r.Level);
    _labelDescription->text = TagReader::ReplaceTags(
        Description(r.ItemId), r.CurrentMetaModInfo,
        Crafting::DiffCalculator::CalculateModDiff(r.CurrentMetaModInfo, r.NextMetaModInfo));
    if (_cardViewMod)
        _cardViewMod->Populate(r, true);
    if (_advancedContentView)
        _advancedContentView->Populate(r);
    SetUpgrade(r);
    SetEquipButtonState(false, r.EquippedSlot);
}

void PopupView::Populate(const MetaModPartInstance& r, int slot) {
    Begin(LIST_TYPE::MOD, slot, _cardViewModPart);
    SetTitle(r.ItemId, -1);
    _labelDescription->text = TagReader::ReplaceTags(Description(r.ProductItemId), r.CurrentMetaModInfo,
                                                     std::optional<Crafting::ModDiff>{});
    if (_cardViewModPart)
        _cardViewModPart->Populate(r, false);
    if (_advancedContentView)
        _advancedContentView->Populate(r);
    SetCraft(r);
    SetEquipButtonState(true, -1);
}

// A null action is a dismissal. The name is read before Reset turns the kind to NONE, and the hook
// runs last, so that it may fill and show the popup again without this method hiding it.
void PopupView::Close(const char* action, const std::function<void()>& then) {
    EventBroadcaster::Parameters params{
        {"name", AnalyticsName()}, {"location", "hangar"}, {"dismissed", action ? "FALSE" : "TRUE"}};
    if (action)
        params.emplace_back("action", action);
    EventBroadcaster::Broadcast("app_popup_close", std::move(params));
    auto hook = then; // the reset below clears the field it came from
    Reset();
    gameObject().SetActive(false);
    if (hook)
        hook();
}

void PopupView::OnBackClick() {
    Close(nullptr, nullptr);
}

void PopupView::OnEquipClick() {
    Close("equip", OnEquip);
}

void PopupView::OnUnequipClick() {
    Close("unequip", OnUnequip);
}

void PopupView::OnCraftClick() {
    if (OnCraft)
        OnCraft();
}

void PopupView::OnUpgradeClick() {
    if (OnUpgrade)
        OnUpgrade();
}

} // namespace Nimbrel::Hangar

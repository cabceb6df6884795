/*
 * Runs the editor of one deck slot. It keeps a copy of the slot's nimbrel, shows it in the views
 * and turns clicks on cards or fitted items into popup actions. Equipping and unequipping build a
 * changed copy, send it through Save and touch the cards and the selection after success. Craft
 * and Upgrade wait for the server's new part and item, refresh the cards and play an animation.
 * OnSceneContext sets the slot and the click handlers, so it must come before any action.
 */
#include "hangar/slot/HangarDetails.h"

#include "backend/PlayFabCrafting.h"
#include "backend/PlayFabInventory.h"
#include "backend/PlayFabProfile.h"
#include "backend/Profile.h"
#include "data/MetaInstanceDescriptors.h"
#include "data/PlayerInfo.h"
#include "data/UserDeck.h"
#include "engine/Button.h"
#include "engine/Completion.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "hangar/common/CraftAnimationContext.h"
#include "hangar/slot/HangarNavBarView.h"
#include "hangar/slot/HangarSkillView.h"
#include "hangar/slot/HullWeightBarView.h"
#include "hangar/slot/InventoryView.h"
#include "hangar/slot/NimbrelView.h"
#include "hangar/slot/PopupView.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/FullscreenVFXType.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/ui/FeedbackView.h"
#include "shell/ui/LoadingViewHandler.h"

#include <variant>

namespace Nimbrel::Hangar {

namespace {

using namespace DataModels;
using PlayFab::NimbrelPlayFabErrorCode;
using SceneManagement::SceneName;

constexpr const char* kAlert = "feedback_alert";

// T is written as a pointer type and stripped for the component lookup. The result is null if no
// object has the tag or the object lacks the component, so callers must test it.
template <class T> T Tagged(const char* tag) {
    auto* object = Engine::Runtime::Current().FindWithTag(tag);
    return object ? object->GetComponent<std::remove_pointer_t<T>>() : nullptr;
}

// A currency missing from the map counts as 0.
int Balance(const PlayerInfo::Currencies& currencies, const std::string& code) {
    auto it = currencies.find(code);
    return it == currencies.end() ? 0 : it->second;
}

// Gathers at compile time what differs between hulls, skills and mods, so that Craft and Upgrade
// are written once. The three Kind structs must keep the same member names, since the templates
// reach them by name.
struct HullKind {
    using Part = MetaHullPartInstance;
    using Item = MetaHullInstance;
    static constexpr LIST_TYPE type = LIST_TYPE::HULL;
    static const auto& Items(const MetaInstanceDescriptors& d) { return d.metaHullInstances; }
    // Forwards the record and both callbacks unchanged to the backend call of this kind.
    template <class... A> static void Craft(PlayFab::PlayFabCrafting& c, A&&... a) {
        c.CraftHull(std::forward<A>(a)...);
    }
    template <class... A> static void Upgrade(PlayFab::PlayFabCrafting& c, A&&... a) {
        c.UpgradeHull(std::forward<A>(a)...);
    }
};
struct SkillKind {
    using Part = MetaSkillPartInstance;
    using Item = MetaSkillInstance;
    static constexpr LIST_TYPE type = LIST_TYPE::SKILL;
    static const auto& Items(const MetaInstanceDescriptors& d) { return d.metaSkillInstances; }
    template <class... A> static void Craft(PlayFab::PlayFabCrafting& c, A&&... a) {
        c.CraftSkill(std::forward<A>(a)...);
    }
    template <class... A> static void Upgrade(PlayFab::PlayFabCrafting& c, A&&... a) {
        c.UpgradeSkill(std::forward<A>(a)...);
    }
};
struct ModKind {
    using Part = MetaModPartInstance;
    using Item = MetaModInstance;
    static constexpr LIST_TYPE type = LIST_TYPE::MOD;
    static const auto& Items(const MetaInstanceDescriptors& d) { return d.metaModInstances; }
    template <class... A> static void Craft(PlayFab::PlayFabCrafting& c, A&&... a) {
        c.CraftMod(std::forward<A>(a)...);
    }
    template <class... A> static void Upgrade(PlayFab::PlayFabCrafting& c, A&&... a) {
        c.UpgradeMod(std::forward<A>(a)...);
    }
};

// Extra pairs follow the two common ones: the view event carries two pairs, a refusal three and an
// accepted dialog four.
void ResetDialogEvent(const char* event, EventBroadcaster::Parameters extra = {}) {
    EventBroadcaster::Parameters params{{"name", "reset_nimb_dialog"}, {"location", "hangar"}};
    params.insert(params.end(), extra.begin(), extra.end());
    EventBroadcaster::Broadcast(event, std::move(params));
}

} // namespace

void HangarDetails::Awake() {
    Engine::RequireReference(*this, _metaInstanceDescriptors, "_metaInstanceDescriptors");
    Engine::RequireReference(*this, _userDeck, "_userDeck");
    Engine::RequireReference(*this, _playerInfo, "_playerInfo");
    Engine::RequireReference(*this, _navBarView, "_navBarView");
    Engine::RequireReference(*this, _inventoryView, "_inventoryView");
    Engine::RequireReference(*this, _hullWeightBarView, "_hullWeightBarView");
    Engine::RequireReference(*this, _nimbrelView, "_nimbrelView");
    Engine::RequireReference(*this, _skillView, "_skillView");
    Engine::RequireReference(*this, _popupView, "_popupView");
    EventBroadcaster::Broadcast("app_menu_open", {{"name", "unit_details"}, {"location", "hangar"}});
    if (_popupView)
        _popupView->gameObject().SetActive(false);
    // Three components are looked up under the same tag. Any of these five pointers may stay null,
    // and the code below tests them before use.
    _playFabProfile = Tagged<PlayFab::PlayFabProfile*>("PlayFab");
    _playFabCrafting = Tagged<PlayFab::PlayFabCrafting*>("PlayFab");
    _playFabInventory = Tagged<PlayFab::PlayFabInventory*>("PlayFab");
    _loadingViewHandler = Tagged<Common::LoadingViewHandler*>(Common::LoadingViewHandler::Tag);
    _feedbackView = Tagged<Feedback::FeedbackView*>(Feedback::FeedbackView::Tag);
    _currentNimbrel.Modifiers.clear();
}

void HangarDetails::OnDestroy() {
    // Expires the weak copies held by the animation's collect handler, which then returns without
    // touching this object.
    _alive.reset();
    EventBroadcaster::Broadcast("app_menu_close", {{"name", "unit_details"}, {"location", "hangar"}});
}

void HangarDetails::OnSceneContext(std::shared_ptr<HangarDetailsContext> given) {
    // Opening the scene without a context edits slot 0.
    const int slot = given ? given->slotIndex : 0;
    _currentNimbrel = DeckNimbrelOrEmpty(slot);
    // The cards are added first so that they exist when SetSelectedNimbrel sets or clears the
    // inventory's focus.
    PopulateInventory();
    SetSelectedNimbrel(_currentNimbrel);

    _inventoryView->OnCardHullClick = [this](const MetaHullInstance& r) { InventoryCardHullClick(r); };
    _inventoryView->OnCardHullPartClick = [this](const MetaHullPartInstance& r) {
        InventoryCardHullPartClick(r);
    };
    _inventoryView->OnCardSkillClick = [this](const MetaSkillInstance& r) { InventoryCardSkillClick(r); };
    _inventoryView->OnCardSkillPartClick = [this](const MetaSkillPartInstance& r) {
        InventoryCardSkillPartClick(r);
    };
    _inventoryView->OnCardModClick = [this](const MetaModInstance& r) { InventoryCardModClick(r); };
    _inventoryView->OnCardModPartClick = [this](const MetaModPartInstance& r) {
        InventoryCardModPartClick(r);
    };
    // Clicks on fitted items end in the same popup methods as clicks on cards, after a test for an
    // empty place in the case of hulls and skills.
    _skillView->OnClick = [this](const MetaSkillInstance& r) { CurrentNimbSkillClick(r); };
    _hullWeightBarView->OnHullClick = [this](const MetaHullInstance& r) { CurrentNimbHullClick(r); };
    _hullWeightBarView->OnSkillClick = [this](const MetaSkillInstance& r) { CurrentNimbSkillClick(r); };
    _hullWeightBarView->OnModClick = [this](const MetaModInstance& r) { CurrentNimbModClick(r); };
    _hullWeightBarView->OnWeightBarClick = [this] { CurrentNimbWeightBarClick(); };
    if (_buttonBack)
        _buttonBack->onClick.AddListener(
            [] {
                if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
                    control->LoadMainScene(SceneName::HANGAR, nullptr, FullscreenVFXType::WIPE_IN,
                                           FullscreenVFXType::WIPE_OUT, false);
            },
            this);
    if (_profile) {
        // The bar starts from the displayed balances, which can lag behind the real ones until a
        // craft or upgrade is collected.
        const auto& shown = _playerInfo->uiCurrencies();
        _profile->Initialize(Balance(shown, "GO"), Balance(shown, "GE"), true, false);
        _profile->SetEndAnimationState();
        _profile->SetClickEnabled(true);
    }
}

void HangarDetails::PopulateInventory() {
    const auto& d = *_metaInstanceDescriptors;
    _inventoryView->AddItems(d.metaHullInstances);
    _inventoryView->AddItems(d.metaPartHullInstances);
    _inventoryView->AddItems(d.metaSkillInstances);
    _inventoryView->AddItems(d.metaPartSkillInstances);
    _inventoryView->AddItems(d.metaModInstances);
    _inventoryView->AddItems(d.metaPartModInstances);
    _inventoryView->AddItems(d.metaMaterialInstances);
}

// Turns a slot into a position in the deck list, which has no entry for an empty slot. With hulls
// in slots 0 and 2 in that order, slot 2 gives 1 and slot 1 gives -1.
int HangarDetails::DeckIndexOfSlot(int slot) const {
    const auto& nimbrels = _userDeck->metaNimbrelInstances;
    for (std::size_t i = 0; i < nimbrels.size(); ++i)
        if (nimbrels[i].HullInstance.EquippedSlot == slot)
            return static_cast<int>(i);
    return -1;
}

MetaNimbrelInstance HangarDetails::EmptyNimbrel(int slot) const {
    MetaNimbrelInstance empty;
    // The slot number must survive in the empty record, because SetSelectedNimbrel reads the slot
    // from it.
    empty.HullInstance.EquippedSlot = slot;
    return empty;
}

MetaNimbrelInstance HangarDetails::DeckNimbrelOrEmpty(int slot) const {
    const int index = DeckIndexOfSlot(slot);
    // Returns a copy, so edits do not reach the deck.
    return index >= 0 ? _userDeck->metaNimbrelInstances[static_cast<std::size_t>(index)] : EmptyNimbrel(slot);
}

// The one place where the working copy, its slot and its deck position change together. Go through
// it instead of setting a field alone, or the views and the later equip calls will disagree about
// the slot.
void HangarDetails::SetSelectedNimbrel(const MetaNimbrelInstance& n) {
    _currentNimbrel = n;
    _currentSlotIndex = n.HullInstance.EquippedSlot;
    // Becomes -1 for an empty slot, which AfterCraftOrUpgrade checks before indexing the deck.
    _currentSlotNimbIndex = DeckIndexOfSlot(_currentSlotIndex);
    _navBarView->Populate(_userDeck->metaNimbrelInstances, _userDeck->unlockedSlots, _currentSlotIndex,
                          [this](int slot) { OnNavBarSlotClick(slot); });
    _nimbrelView->Populate(n);
    _hullWeightBarView->Populate(n);
    _skillView->gameObject().SetActive(!n.IsNull());
    if (!n.IsNull())
        _skillView->Populate(n);
    // An empty slot takes a hull before anything else, so the inventory points at hulls;
    // EquipSkill and EquipMod refuse without one.
    if (n.IsNull())
        _inventoryView->SetFocusItemClass("hull");
    else
        _inventoryView->ClearFocus();
}

void HangarDetails::OnNavBarSlotClick(int slotIndex) {
    // Shows the deck's record of the slot. Nothing has to be saved on leaving a slot, as edits are
    // sent when they are made.
    SetSelectedNimbrel(DeckNimbrelOrEmpty(slotIndex));
}

void HangarDetails::Alert(const std::string& message) {
    if (_feedbackView)
        _feedbackView->ShowAutoHideMessage(kAlert, message, 3, true);
}

void HangarDetails::CurrentNimbHullClick(const MetaHullInstance& hull) {
    // An empty place has no item to open, so the player gets a hint instead of the popup.
    if (hull.IsNull())
        Alert("hangar_alert-slot-equip");
    else
        InventoryCardHullClick(hull);
}

void HangarDetails::CurrentNimbSkillClick(const MetaSkillInstance& skill) {
    if (skill.IsNull())
        Alert("hangar_alert-slot-equip");
    else
        InventoryCardSkillClick(skill);
}

void HangarDetails::CurrentNimbModClick(const MetaModInstance& mod) {
    InventoryCardModClick(mod);
}

void HangarDetails::CurrentNimbWeightBarClick() {
    Alert("hangar_alert-slot-equip");
}

void HangarDetails::InventoryCardHullClick(const MetaHullInstance& hull) {
    _popupView->gameObject().SetActive(true);
    _popupView->Populate(hull, _currentSlotIndex);
    // The handlers hold a copy of the record, because they run later, when the reference passed in
    // may be gone.
    _popupView->OnEquip = [this, hull] { EquipHull(hull); };
    _popupView->OnUnequip = [this, hull] { UnequipHull(hull); };
    _popupView->OnUpgrade = [this, hull] {
        // After an upgrade the popup opens again with the returned record, so the next press
        // starts from the new level and not from the captured one.
        UpgradeHull(hull, [this](const MetaHullInstance& r) { InventoryCardHullClick(r); });
    };
}

void HangarDetails::InventoryCardSkillClick(const MetaSkillInstance& skill) {
    _popupView->gameObject().SetActive(true);
    _popupView->Populate(skill, _currentSlotIndex);
    _popupView->OnEquip = [this, skill] { EquipSkill(skill); };
    _popupView->OnUnequip = [this, skill] { UnequipSkill(skill); };
    _popupView->OnUpgrade = [this, skill] {
        UpgradeSkill(skill, [this](const MetaSkillInstance& r) { InventoryCardSkillClick(r); });
    };
}

void HangarDetails::InventoryCardModClick(const MetaModInstance& mod) {
    _popupView->gameObject().SetActive(true);
    _popupView->Populate(mod, _currentSlotIndex);
    _popupView->OnEquip = [this, mod] { EquipMod(mod); };
    _popupView->OnUnequip = [this, mod] { UnequipMod(mod); };
    _popupView->OnUpgrade = [this, mod] {
        UpgradeMod(mod, [this](const MetaModInstance& r) { InventoryCardModClick(r); });
    };
}

void HangarDetails::InventoryCardHullPartClick(const MetaHullPartInstance& part) {
    _popupView->gameObject().SetActive(true);
    _popupView->Populate(part, _currentSlotIndex);
    // A part offers crafting alone. When it is done the popup changes from the part to the item
    // just made.
    _popupView->OnCraft = [this, part] {
        CraftHull(part, [this](const MetaHullInstance& r) { InventoryCardHullClick(r); });
    };
}

void HangarDetails::InventoryCardSkillPartClick(const MetaSkillPartInstance& part) {
    _popupView->gameObject().SetActive(true);
    _popupView->Populate(part, _currentSlotIndex);
    _popupView->OnCraft = [this, part] {
        CraftSkill(part, [this](const MetaSkillInstance& r) { InventoryCardSkillClick(r); });
    };
}

void HangarDetails::InventoryCardModPartClick(const MetaModPartInstance& part) {
    _popupView->gameObject().SetActive(true);
    _popupView->Populate(part, _currentSlotIndex);
    _popupView->OnCraft = [this, part] {
        CraftMod(part, [this](const MetaModInstance& r) { InventoryCardModClick(r); });
    };
}

// ---- saving

Engine::Routine HangarDetails::Save(MetaNimbrelInstance m, std::function<void()> onSaved) {
    if (_loadingViewHandler)
        _loadingViewHandler->Show();
    // Joins two callbacks into one value to wait for: nullopt means saved, a code means failed.
    // Without a profile component the answer is completed at once as an error, so the wait still
    // ends.
    Engine::Completion<std::optional<NimbrelPlayFabErrorCode>> saved;
    if (_playFabProfile)
        _playFabProfile->ApplyNimbModfication(
            m, [done = saved.Callback()] { done(std::nullopt); },
            [done = saved.Callback()](NimbrelPlayFabErrorCode code) { done(code); });
    else
        saved.Complete(NimbrelPlayFabErrorCode::GenericError);
    const std::optional<NimbrelPlayFabErrorCode> failed = co_await saved;
    // Hidden before the result is examined, so both outcomes take the loading view away.
    if (_loadingViewHandler)
        _loadingViewHandler->Hide();
    if (failed) {
        // Whatever the code: the deck and the records are as they were, and so is the screen.
        if (_feedbackView)
            _feedbackView->ShowAutoHideMessage("feedback_error", "ERROR_COULDNT_CONNECT_TO_SERVER", 3, true);
        co_return;
    }
    // Runs after a successful save alone; callers put their changes to cards and selection here so
    // that a failure needs no undoing.
    onSaved();
}

template <class Item> void HangarDetails::RefreshFree(Item item) {
    // The item is a copy, so the caller's record keeps its slot while the card is shown as free.
    item.EquippedSlot = -1;
    _inventoryView->UpdateItem(item, false);
}

void HangarDetails::EquipHull(const MetaHullInstance& hull) {
    MetaHullInstance h = hull;
    h.EquippedSlot = _currentSlotIndex;
    MetaNimbrelInstance m = _currentNimbrel;
    // Direction belongs to the hull's shape. Another copy of the same hull has the same ItemId and
    // keeps it; a different hull starts again from 0.
    if (h.ItemId != m.HullInstance.ItemId)
        m.Direction = 0;
    m.HullInstance = h;
    // The skill and mods now fitted may be too heavy for the new hull. Instead of refusing, this
    // offers to fit the hull without them.
    if (m.IsOverweight()) {
        StartRoutine(ReplaceHull(h));
        return;
    }
    // Copied now because the callback runs after the save, by which time _currentNimbrel may hold
    // another slot.
    const MetaNimbrelInstance old = _currentNimbrel;
    StartRoutine(Save(m, [this, old, h, m] {
        // The old hull is freed before the new one is marked. If both are the same hull, the later
        // update wins and its card ends as equipped; the reverse order would leave it looking
        // free.
        if (!old.IsNull())
            RefreshFree(old.HullInstance);
        _inventoryView->UpdateItem(h, false);
        SetSelectedNimbrel(m);
    }));
}

Engine::Routine HangarDetails::ReplaceHull(MetaHullInstance h) {
    // The hull came in by value, since the caller's local is gone once this routine waits for an
    // answer.
    ResetDialogEvent("app_popup_view");
    // Yes and no complete the same answer. With no view to ask through, it counts as a no and
    // nothing changes.
    Engine::Completion<bool> answer;
    if (_feedbackView)
        _feedbackView->ShowYesOrNoMessage(
            kAlert, "hangar_alert-hull-replace", "YES", "NO", [done = answer.Callback()] { done(true); },
            [done = answer.Callback()] { done(false); }, false);
    else
        answer.Complete(false);
    if (!co_await answer) {
        ResetDialogEvent("app_popup_close", {{"dismissed", "TRUE"}});
        co_return;
    }
    ResetDialogEvent("app_popup_close", {{"dismissed", "FALSE"}, {"action", "equip"}});
    // A fresh record, so the skill, the mods and the direction all return to their defaults and
    // just the hull is saved.
    MetaNimbrelInstance hullOnly;
    hullOnly.HullInstance = h;
    const MetaNimbrelInstance old = _currentNimbrel;
    StartRoutine(Save(hullOnly, [this, old, h, hullOnly] {
        if (!old.IsNull())
            RefreshFree(old.HullInstance);
        _inventoryView->UpdateItem(h, false);
        // What the old hull carried is no longer fitted, so those cards become free too.
        if (!old.SkillInstance.IsNull())
            RefreshFree(old.SkillInstance);
        for (const auto& mod : old.Modifiers)
            RefreshFree(mod);
        SetSelectedNimbrel(hullOnly);
    }));
}

void HangarDetails::EquipSkill(const MetaSkillInstance& skill) {
    // A skill or mod needs a hull to carry it, and its weight is measured against that hull.
    if (_currentNimbrel.IsNull()) {
        Alert("hangar_alert-hull-first");
        return;
    }
    MetaSkillInstance s = skill;
    s.EquippedSlot = _currentSlotIndex;
    // The weight is tested on a copy, so a refusal leaves the working nimbrel as it was.
    MetaNimbrelInstance m = _currentNimbrel;
    m.SkillInstance = s;
    if (m.IsOverweight()) {
        Alert("hangar_alert-hull-overweight");
        return;
    }
    const MetaSkillInstance old = _currentNimbrel.SkillInstance;
    StartRoutine(Save(m, [this, old, s, m] {
        // Frees the replaced skill first, in the same order as for hulls, so that fitting the same
        // skill again leaves it marked as equipped.
        if (!old.IsNull())
            RefreshFree(old);
        _inventoryView->UpdateItem(s, false);
        SetSelectedNimbrel(m);
    }));
}

void HangarDetails::EquipMod(const MetaModInstance& mod) {
    if (_currentNimbrel.IsNull()) {
        Alert("hangar_alert-hull-first");
        return;
    }
    MetaModInstance added = mod;
    added.EquippedSlot = _currentSlotIndex;
    MetaNimbrelInstance m = _currentNimbrel;
    // Mods add up where a hull or skill replaces the one before, so there is no old card to free.
    m.Modifiers.push_back(added);
    if (m.IsOverweight()) {
        Alert("hangar_alert-hull-overweight");
        return;
    }
    StartRoutine(Save(m, [this, added, m] {
        _inventoryView->UpdateItem(added, false);
        SetSelectedNimbrel(m);
    }));
}

void HangarDetails::UnequipHull(const MetaHullInstance& hull) {
    StartRoutine(ConfirmUnequipHull(hull));
}

// Taking off a hull empties its whole slot, so the player is asked first. The record is passed by
// value because the routine outlives the call that started it.
Engine::Routine HangarDetails::ConfirmUnequipHull(MetaHullInstance hull) {
    ResetDialogEvent("app_popup_view");
    Engine::Completion<bool> answer;
    if (_feedbackView)
        _feedbackView->ShowYesOrNoMessage(
            kAlert, "hangar_alert-hull-unequip", "button_unequip", "CANCEL",
            [done = answer.Callback()] { done(true); }, [done = answer.Callback()] { done(false); }, false);
    else
        answer.Complete(false);
    if (!co_await answer) {
        ResetDialogEvent("app_popup_close", {{"dismissed", "TRUE"}});
        co_return;
    }
    ResetDialogEvent("app_popup_close", {{"dismissed", "FALSE"}, {"action", "unequip"}});
    // The slot comes from the hull's own record and not from the screen. Saving an empty nimbrel
    // for that slot is what clears it.
    const MetaNimbrelInstance m = EmptyNimbrel(hull.EquippedSlot);
    const MetaNimbrelInstance old = _currentNimbrel;
    StartRoutine(Save(m, [this, hull, old, m] {
        RefreshFree(hull);
        if (!old.SkillInstance.IsNull())
            RefreshFree(old.SkillInstance);
        for (const auto& mod : old.Modifiers)
            RefreshFree(mod);
        // _currentSlotIndex is read when the save ends. If the player has moved to another slot
        // meanwhile, that selection stays.
        if (hull.EquippedSlot == _currentSlotIndex)
            SetSelectedNimbrel(m);
        _inventoryView->ClearAllFilters();
    }));
}

void HangarDetails::UnequipSkill(const MetaSkillInstance& skill) {
    // The popup can show a skill fitted in a slot other than the one on screen, so its carrier is
    // looked up by instance id. If none is found there is nothing to take off.
    auto carrier = _userDeck->GetNimbrelInstanceByEquippedInstanceId(skill.ItemInstanceId);
    if (!carrier)
        return;
    MetaNimbrelInstance m = *carrier;
    // A default record stands for no skill; the rest of the nimbrel is saved unchanged.
    m.SkillInstance = MetaSkillInstance{};
    StartRoutine(Save(m, [this, skill, m] {
        RefreshFree(skill);
        if (skill.EquippedSlot == _currentSlotIndex)
            SetSelectedNimbrel(m);
    }));
}

void HangarDetails::UnequipMod(const MetaModInstance& mod) {
    auto carrier = _userDeck->GetNimbrelInstanceByEquippedInstanceId(mod.ItemInstanceId);
    if (!carrier)
        return;
    MetaNimbrelInstance m = *carrier;
    // Compares instance ids and not item ids, so a second mod of the same sort stays fitted.
    std::erase_if(m.Modifiers,
                  [&](const MetaModInstance& e) { return e.ItemInstanceId == mod.ItemInstanceId; });
    StartRoutine(Save(m, [this, mod, m] {
        RefreshFree(mod);
        if (mod.EquippedSlot == _currentSlotIndex)
            SetSelectedNimbrel(m);
    }));
}

// ---- crafting and upgrading

template <class Kind> void HangarDetails::AfterCraftOrUpgrade(const typename Kind::Part& part) {
    // The last part used up takes its card away; otherwise the card gets the new count.
    if (part.NumberOfParts <= 0)
        _inventoryView->RemoveItem(part);
    else
        _inventoryView->UpdateItem(part, true);
    // Refreshes the whole kind from the shared records, not just the item that changed.
    _inventoryView->UpdateItems(Kind::Items(*_metaInstanceDescriptors), true);
    // The working copy is taken again from the deck, so a later equip does not send old values. An
    // empty slot has -1, and the sign is tested before the cast because -1 would become a huge
    // index.
    if (_currentSlotNimbIndex >= 0 &&
        static_cast<std::size_t>(_currentSlotNimbIndex) < _userDeck->metaNimbrelInstances.size())
        SetSelectedNimbrel(_userDeck->metaNimbrelInstances[static_cast<std::size_t>(_currentSlotNimbIndex)]);
}

namespace {
// Existing cards are updated in place, and a record without a card gets a new one, such as an item
// the server made although its answer was lost.
template <class Record> void ShowRecords(InventoryView& view, const std::map<std::string, Record>& records) {
    for (const auto& [id, record] : records) {
        if (view.CardOf(id))
            view.UpdateItem(record, true);
        else
            view.AddItem(record);
    }
}
} // namespace

// A craft or upgrade whose answer was lost or late may be done on the server: the copies and the
// cards take what the server holds, so a retry is priced and refused as the server will.
void HangarDetails::ResyncAfterFailure() {
    if (!_playFabInventory)
        return;
    // The screen may close before the server answers. The handle is asked again inside the
    // callback and gives null in that case, where a captured this would dangle.
    Engine::Ref<HangarDetails> self(this);
    _playFabInventory->ResyncWithServer([self] {
        auto* details = self.get();
        if (!details)
            return;
        // Read inside the callback, so the cards show the records as they are after the resync.
        const auto& d = *details->_metaInstanceDescriptors;
        auto& view = *details->_inventoryView;
        ShowRecords(view, d.metaHullInstances);
        ShowRecords(view, d.metaPartHullInstances);
        ShowRecords(view, d.metaSkillInstances);
        ShowRecords(view, d.metaPartSkillInstances);
        ShowRecords(view, d.metaModInstances);
        ShowRecords(view, d.metaPartModInstances);
        ShowRecords(view, d.metaMaterialInstances);
    });
}

// Crafts an item from a part for any Kind. It shows the loading view, waits for the server,
// refreshes the cards and starts the animation; completion runs when the player collects the item.
// The arguments are values because the routine goes on after its caller has returned.
template <class Kind>
Engine::Routine HangarDetails::Craft(typename Kind::Part part,
                                     std::function<void(const typename Kind::Item&)> completion) {
    using Part = typename Kind::Part;
    using Item = typename Kind::Item;
    if (_loadingViewHandler)
        _loadingViewHandler->Show();
    // One answer carries either the part and item or an error code, so a single wait covers both
    // callbacks.
    Engine::Completion<std::variant<std::pair<Part, Item>, NimbrelPlayFabErrorCode>> answer;
    if (_playFabCrafting)
        Kind::Craft(
            *_playFabCrafting, part,
            [done = answer.Callback()](const Part& p, const Item& i) { done(std::pair<Part, Item>(p, i)); },
            [done = answer.Callback()](NimbrelPlayFabErrorCode code) { done(code); });
    else
        answer.Complete(NimbrelPlayFabErrorCode::GenericError);
    auto result = co_await answer;
    if (auto* code = std::get_if<NimbrelPlayFabErrorCode>(&result)) {
        // On failure the loading view goes first, so the message is not shown beneath it; the
        // resync then picks up a craft that may have happened anyway.
        if (_loadingViewHandler)
            _loadingViewHandler->Hide();
        ShowPlayfabErrorMessage(*code);
        ResyncAfterFailure();
        co_return;
    }
    auto [updatedPart, item] = std::get<std::pair<Part, Item>>(result);
    // A crafted item has no card yet, so it is added before the refresh of its kind.
    _inventoryView->AddItem(item);
    AfterCraftOrUpgrade<Kind>(updatedPart);
    // Copied to a local so that the callback does not need this object. The loading view stays up
    // until the animation has loaded, which covers the gap between them.
    auto* loading = _loadingViewHandler;
    ShowCraftNUpgradeAnimation(
        item.ItemId, ListTypeName(Kind::type), item.Level, false,
        [loading] {
            if (loading)
                loading->Hide();
        },
        [completion, item] {
            if (completion)
                completion(item);
        });
}

// Follows the same path as Craft but starts from an owned item. No card is added, since the item
// has one, and the animation is told that this is an upgrade.
template <class Kind>
Engine::Routine HangarDetails::Upgrade(typename Kind::Item item,
                                       std::function<void(const typename Kind::Item&)> completion) {
    using Part = typename Kind::Part;
    using Item = typename Kind::Item;
    if (_loadingViewHandler)
        _loadingViewHandler->Show();
    Engine::Completion<std::variant<std::pair<Part, Item>, NimbrelPlayFabErrorCode>> answer;
    if (_playFabCrafting)
        Kind::Upgrade(
            *_playFabCrafting, item,
            [done = answer.Callback()](const Part& p, const Item& i) { done(std::pair<Part, Item>(p, i)); },
            [done = answer.Callback()](NimbrelPlayFabErrorCode code) { done(code); });
    else
        answer.Complete(NimbrelPlayFabErrorCode::GenericError);
    auto result = co_await answer;
    if (auto* code = std::get_if<NimbrelPlayFabErrorCode>(&result)) {
        if (_loadingViewHandler)
            _loadingViewHandler->Hide();
        ShowPlayfabErrorMessage(*code);
        ResyncAfterFailure();
        co_return;
    }
    auto [updatedPart, upgraded] = std::get<std::pair<Part, Item>>(result);
    // If the item is fitted in the slot on screen, the views are filled again from the nimbrel
    // that carries it. A free item has slot -1 and skips this.
    if (upgraded.EquippedSlot == _currentSlotIndex)
        if (auto carrier = _userDeck->GetNimbrelInstanceByEquippedInstanceId(upgraded.ItemInstanceId))
            SetSelectedNimbrel(*carrier);
    AfterCraftOrUpgrade<Kind>(updatedPart);
    auto* loading = _loadingViewHandler;
    ShowCraftNUpgradeAnimation(
        upgraded.ItemId, ListTypeName(Kind::type), upgraded.Level, true,
        [loading] {
            if (loading)
                loading->Hide();
        },
        [completion, upgraded] {
            if (completion)
                completion(upgraded);
        });
}

void HangarDetails::CraftHull(const MetaHullPartInstance& part,
                              std::function<void(const MetaHullInstance&)> c) {
    // Returns at once; the outcome arrives through the callback, and not at all if the craft
    // fails.
    StartRoutine(Craft<HullKind>(part, std::move(c)));
}
void HangarDetails::CraftSkill(const MetaSkillPartInstance& part,
                               std::function<void(const MetaSkillInstance&)> c) {
    StartRoutine(Craft<SkillKind>(part, std::move(c)));
}
void HangarDetails::CraftMod(const MetaModPartInstance& part, std::function<void(const MetaModInstance&)> c) {
    StartRoutine(Craft<ModKind>(part, std::move(c)));
}
void HangarDetails::UpgradeHull(const MetaHullInstance& item,
                                std::function<void(const MetaHullInstance&)> c) {
    StartRoutine(Upgrade<HullKind>(item, std::move(c)));
}
void HangarDetails::UpgradeSkill(const MetaSkillInstance& item,
                                 std::function<void(const MetaSkillInstance&)> c) {
    StartRoutine(Upgrade<SkillKind>(item, std::move(c)));
}
void HangarDetails::UpgradeMod(const MetaModInstance& item, std::function<void(const MetaModInstance&)> c) {
    StartRoutine(Upgrade<ModKind>(item, std::move(c)));
}

void HangarDetails::ShowCraftNUpgradeAnimation(const std::string& itemId, const std::string& type, int level,
                                               bool isUpgrade, std::function<void()> onLoaded,
                                               std::function<void()> onCollectClick) {
    // Shared ownership keeps the context alive after this method returns, while the popup scene
    // uses it.
    auto shown = std::make_shared<CraftAnimationContext>();
    shown->itemId = itemId;
    shown->type = type;
    shown->itemLevel = level;
    shown->isUpgrade = isUpgrade;
    std::weak_ptr<int> alive = _alive;
    shown->OnCollectClick = [this, alive, onCollectClick] {
        // This test must come before any member is used: the animation is a scene of its own and
        // can outlast this one.
        if (alive.expired())
            return;
        // The top bar counts down to what the craft or upgrade left, then shows the real balance.
        if (_profile)
            _profile->UpdateGold(Balance(_playerInfo->uiCurrencies(), "GO"),
                                 Balance(_playerInfo->currencies(), "GO"), nullptr);
        // Must follow the top bar's update, which needs the old displayed balance as its start.
        // With 500 shown and 380 left it counts from 500 to 380; in the reverse order both ends
        // would be 380.
        _playerInfo->UpdateUiCurrency("GO");
        // The animation is closed before onCollectClick opens the item popup again.
        if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
            control->UnloadPopupScene(SceneName::CRAFT_ANIMATION);
        if (onCollectClick)
            onCollectClick();
    };
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->LoadPopupScene(SceneName::CRAFT_ANIMATION, shown, std::move(onLoaded));
}

void HangarDetails::ShowPlayfabErrorMessage(NimbrelPlayFabErrorCode code) {
    if (!_feedbackView)
        return;
    // Three refusals have a message that tells the player what is lacking or full. Any other code,
    // GenericError included, is shown as a connection error.
    switch (code) {
    case NimbrelPlayFabErrorCode::ItemExceededLimit:
        _feedbackView->ShowAutoHideMessage(kAlert, "hangar_alert-max-crafted", 3, true);
        return;
    case NimbrelPlayFabErrorCode::InsufficientResources:
        _feedbackView->ShowAutoHideMessage(kAlert, "feedback-lack-of-parts", 3, true);
        return;
    case NimbrelPlayFabErrorCode::InsufficientGold:
        _feedbackView->ShowAutoHideMessage(kAlert, "NOT_ENOUGH_GOLD", 3, true);
        return;
    default:
        _feedbackView->ShowAutoHideMessage("feedback_error", "ERROR_COULDNT_CONNECT_TO_SERVER", 3, true);
    }
}

} // namespace Nimbrel::Hangar

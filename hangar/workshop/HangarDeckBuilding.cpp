/*
 * Runs the deck-building popup: it walks the player through choosing a hull, a balloon and mods,
 * saves the result as a deck entry and keeps the cached deck in step. Picking a listed item opens
 * a part popup, whose use button puts the part in the creation zone, copies it to the deploy
 * zone's hidden draft card and moves on to the next list. The list of instance ids in use ties it
 * together, since the item lists and the hull check leave out whatever is on it. Code that takes
 * or frees a part must therefore update that list before the item list is rebuilt. Deck changes go
 * to the cached deck first, and the deck statistics are worked out from it afterwards.
 */
#include "hangar/workshop/HangarDeckBuilding.h"

#include "backend/PlayFabInventory.h"
#include "backend/PlayFabProfile.h"
#include "data/UserDeck.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "hangar/workshop/CreationZone.h"
#include "hangar/workshop/DeployZone.h"
#include "hangar/workshop/NimbFactory.h"
#include "hangar/workshop/PopupBalloon.h"
#include "hangar/workshop/PopupHull.h"
#include "hangar/workshop/PopupModifier.h"
#include "hangar/workshop/TweenSteps.h"
#include "hangar/workshop/WorkshopItems.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/ui/FeedbackView.h"
#include "shell/ui/LoadingViewHandler.h"

#include <algorithm>

namespace Nimbrel::Workshop {

using Hangar::LIST_TYPE;

namespace {
constexpr float kMessageSeconds = 3;

// A button that is not assigned is skipped, so callers can switch buttons without testing each
// one.
void Show(Engine::Button* button, bool shown) {
    if (button)
        button->gameObject().SetActive(shown);
}
} // namespace

void HangarDeckBuilding::Awake() {
    auto& runtime = Engine::Runtime::Current();
    if (auto* object = runtime.FindWithTag(Common::LoadingViewHandler::Tag))
        _loadingViewHandler = object->GetComponent<Common::LoadingViewHandler>();
    if (auto* object = runtime.FindWithTag(Feedback::FeedbackView::Tag))
        _feedbackView = object->GetComponent<Feedback::FeedbackView>();
    // Start refills this list from the saved deck through MountDeck, so it has to begin empty.
    _instancesInUse.clear();
}

void HangarDeckBuilding::Start() {
    Engine::RequireReference(*this, _nimbFactory, "_nimbFactory");
    Engine::RequireReference(*this, _cachedUserDeck, "_cachedUserDeck");
    Engine::RequireReference(*this, _deployZone, "_deployZone");
    Engine::RequireReference(*this, _creationZone, "_creationZone");
    Engine::RequireReference(*this, _popupHull, "_popupHull");
    Engine::RequireReference(*this, _popupBalloon, "_popupBalloon");
    Engine::RequireReference(*this, _popupMod, "_popupMod");
    Engine::RequireReference(*this, _feedbackView, "_feedbackView");

    Show(_buttonPrevious, false);
    Show(_buttonNext, false);
    Show(_buttonDone, false);
    // The current list type is read at click time, so the same two listeners serve whichever list
    // is open.
    if (_buttonPrevious)
        _buttonPrevious->onClick.AddListener(
            [this] { ShowList(_nimbFactory ? _nimbFactory->currentListType : LIST_TYPE::NONE, false); },
            this);
    if (_buttonNext)
        _buttonNext->onClick.AddListener(
            [this] { ShowList(_nimbFactory ? _nimbFactory->currentListType : LIST_TYPE::NONE, true); }, this);
    // DeploySlot comes first because the draft is dropped right after it. The draft is removed
    // through the zone's own method, not this class's RemoveDeployableSlot, so the parts keep
    // their in-use marks while the deck is being saved.
    if (_buttonDone)
        _buttonDone->onClick.AddListener(
            [this] {
                if (_creationZone)
                    _creationZone->DeploySlot();
                if (_deployZone)
                    _deployZone->RemoveDeployableSlot();
            },
            this);
    if (_buttonBack)
        _buttonBack->onClick.AddListener([this] { NavBack(); }, this);
    if (_buttonNewNimbrel)
        if (auto* button = _buttonNewNimbrel->GetComponent<Engine::Button>())
            button->onClick.AddListener([this] { OnNimbCreate(); }, this);
    if (_bgLists)
        _bgLists->SetActive(false);

    if (auto* object = Engine::Runtime::Current().FindWithTag("PlayFab")) {
        _playFabInventory = object->GetComponent<PlayFab::PlayFabInventory>();
        _playFabProfile = object->GetComponent<PlayFab::PlayFabProfile>();
    }
    Engine::RequireReference(*this, _playFabInventory, "_playFabInventory");
    Engine::RequireReference(*this, _playFabProfile, "_playFabProfile");
    // The lambdas below write to locals by reference, which works only because the queries finish
    // before returning.
    if (_playFabInventory && _deployZone && _cachedUserDeck) {
        // Both cached queries answer before they return.
        std::vector<ItemInstance> ownedSlots;
        _playFabInventory->GetInstancesByClasses(
            {"deck-slot"}, [&](const PlayFab::PlayFabInventory::Instances& found) { ownedSlots = found; },
            [] {}, true);
        _numOfSlots = static_cast<int>(ownedSlots.size());
        std::vector<CatalogItem> catalogSlots;
        _playFabInventory->GetItemsByClasses(
            {"deck-slot"},
            [&](const PlayFab::PlayFabInventory::CatalogItems& found) { catalogSlots = found; }, [] {});
        // The order inside this handler matters. RemoveDeployableSlot reads the selected card's
        // ids, so it runs while that card can still be reached, and the entry leaves the cached
        // deck before OnNimbRemove recounts the deck statistics from it.
        _deployZone->OnNimbRemove = [this](const std::string& hull, const std::string& balloon,
                                           const std::vector<std::string>& modIds) {
            HideLists();
            RemoveDeployableSlot();
            RemoveNimbFromCachedDeck(hull);
            OnNimbRemove(hull, balloon, modIds);
        };
        // Slots are mounted before the deck cards. MountDeck also marks the parts of the saved
        // nimbrels as in use, so it has to be done before a list is first shown.
        _deployZone->MountSlots(ownedSlots, catalogSlots);
        MountDeck(*_cachedUserDeck);
    }
    if (_nimbFactory)
        _nimbFactory->OnItemSelect = [this](const std::string& id) { OnItemSelect(id); };
    if (_creationZone) {
        _creationZone->OnNimbDeployed = [this](const std::string& hull, const std::string& balloon,
                                               const std::vector<std::string>& modIds) {
            OnNimbDeployed(hull, balloon, modIds);
        };
        _creationZone->OnModRemove = [this](const std::string& id) { OnModRemove(id); };
    }
    // The casts give the braced list a single element type, which the three different popup
    // classes would not provide. Each lambda captures popup by value and compares it with the
    // members when the button is used, to decide which kind of part was chosen.
    for (PopupPart* popup : {static_cast<PopupPart*>(_popupHull), static_cast<PopupPart*>(_popupBalloon),
                             static_cast<PopupPart*>(_popupMod)}) {
        if (!popup)
            continue;
        popup->OnHide = [this](PopupPart& hidden) { ActivePopup(hidden, false); };
        popup->OnUse = [this, popup](const std::string& instanceId, const std::string&) {
            ActivePopup(*popup, false);
            if (popup == _popupHull)
                UseHull(instanceId);
            else if (popup == _popupBalloon)
                UseBalloon(instanceId);
            else
                UseMod(instanceId);
            // Runs last because the Use methods change the hull and mods that these statistics are
            // calculated from.
            UpdateCardStats();
        };
    }
}

void HangarDeckBuilding::ShowAlert(const std::string& text) {
    if (_feedbackView)
        _feedbackView->ShowAutoHideMessage("feedback_alert", text, kMessageSeconds, true);
}

// Starts a new nimbrel if there is a free slot and a free hull. The slot test comes first, so a
// full deck is reported as lack of slots even when hulls are missing as well: three entries with
// three slots gives the slots message, and two entries with no free hull gives the hulls one.
void HangarDeckBuilding::OnNimbCreate() {
    if (!_cachedUserDeck)
        return;
    const int entries = static_cast<int>(_cachedUserDeck->deck.nimbs.size());
    if (entries >= _numOfSlots || !CheckItemsAvailabilityByType(LIST_TYPE::HULL)) {
        ShowAlert(entries < _numOfSlots ? "feedback-lack-of-hulls" : "feedback-lack-of-slots");
        return;
    }
    SwapCreationAndDeploy(false);
    // The draft card must exist before the first part is used, because UpdateDeploySlot writes to
    // the selected card and does nothing without one.
    if (_deployZone)
        _deployZone->CreateDeployableSlot();
    if (_creationZone)
        _creationZone->ClearAll();
    ShowList(LIST_TYPE::HULL);
}

// Going back while building abandons the draft and returns its parts to the lists, but stays in
// the popup. Only outside creation mode does it close the popup.
void HangarDeckBuilding::NavBack() {
    if (_creationMode) {
        HideLists();
        RemoveDeployableSlot();
        SwapCreationAndDeploy(true);
        return;
    }
    GoToHangarHome();
}

void HangarDeckBuilding::GoToHangarHome() {
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->UnloadPopupScene(SceneManagement::SceneName::HANGAR_DETAILS);
    if (context && context->OnClose)
        context->OnClose();
}

// Rebuilds one list from the inventory each time it is opened, so parts taken or freed since the
// last visit are reflected. Nothing is shown unless the factory, creation zone and inventory are
// all present.
void HangarDeckBuilding::ShowList(LIST_TYPE listType) {
    if (!_nimbFactory || !_creationZone || !_playFabInventory)
        return;
    const std::string itemClass = Hangar::ListTypeItemClass(listType);
    if (_bgLists)
        _bgLists->SetActive(true);
    if (_bgListsTitle)
        _bgListsTitle->SetTerm("choose-" + itemClass);
    _nimbFactory->ClearList(listType);
    _creationZone->ClearTempWeight();
    _creationZone->SetStep(listType);
    // Comes after ClearTempWeight and before the items are added, and recounts the weight from the
    // parts actually equipped.
    UpdateWeightBar();

    std::vector<ItemInstance> owned;
    _playFabInventory->GetInstancesByClasses(
        {itemClass}, [&](const PlayFab::PlayFabInventory::Instances& found) { owned = found; }, [] {}, true);
    // Sorting by item id puts equal items next to each other, which the run grouping below depends
    // on. The stable sort keeps instances of the same item in the order the inventory gave them.
    std::stable_sort(owned.begin(), owned.end(),
                     [](const ItemInstance& a, const ItemInstance& b) { return a.ItemId < b.ItemId; });
    std::vector<ItemInstance> run;
    // Passes the collected run on as one group and starts a new one. For item ids a, a, b the
    // change to b flushes the two a's, and the call after the loop flushes the single b, which no
    // later change would trigger. The empty check covers a list with nothing free in it.
    auto flush = [&] {
        if (!run.empty())
            _nimbFactory->AddGroup(run, listType, KindColor(itemClass));
        run.clear();
    };
    for (const auto& instance : owned) {
        // Skipped instances never reach the run, so a group holds only free ones, and an item
        // whose instances are all in use gets no group.
        if (std::find(_instancesInUse.begin(), _instancesInUse.end(), instance.ItemInstanceId) !=
            _instancesInUse.end())
            continue;
        if (!run.empty() && run.front().ItemId != instance.ItemId)
            flush();
        run.push_back(instance);
    }
    flush();

    // These comparisons rely on the order in which LIST_TYPE declares its values. Next needs a
    // chosen hull as well, so the player cannot move past the hull list without one, while Done
    // appears only on the mod list.
    Show(_buttonPrevious, listType > LIST_TYPE::NONE);
    Show(_buttonNext, !_creationZone->hullInUse().empty() && listType < LIST_TYPE::MOD);
    Show(_buttonDone, listType == LIST_TYPE::MOD);
    _nimbFactory->GoToList(listType, false);
}

// Steps along hull, skill, mod and stops at both ends: next from the mod list reopens the mod
// list, and previous from the hull list reopens the hull list. NONE stays NONE.
void HangarDeckBuilding::ShowList(LIST_TYPE currentType, bool showNext) {
    LIST_TYPE target = currentType;
    switch (currentType) {
    case LIST_TYPE::HULL:
        target = showNext ? LIST_TYPE::SKILL : LIST_TYPE::HULL;
        break;
    case LIST_TYPE::SKILL:
        target = showNext ? LIST_TYPE::MOD : LIST_TYPE::HULL;
        break;
    case LIST_TYPE::MOD:
        target = showNext ? LIST_TYPE::MOD : LIST_TYPE::SKILL;
        break;
    case LIST_TYPE::NONE:
        break;
    }
    ShowList(target);
}

void HangarDeckBuilding::OnItemSelect(const std::string& instanceId) {
    const ItemInstance* instance = GetItemInstance(instanceId);
    if (!instance || !_playFabInventory)
        return;
    // Works on a copy, so the calls below do not depend on the inventory keeping the pointed-to
    // instance in place.
    const ItemInstance item = *instance;
    const int level = InstanceLevel(item);
    std::string itemClass;
    bool known = false;
    // The answer is used as soon as the call returns, so the lookup has to be synchronous. The
    // known flag separates an item missing from the catalog from one whose class is empty.
    _playFabInventory->GetItemById(
        item.ItemId,
        [&](const CatalogItem& catalogItem) {
            known = true;
            itemClass = catalogItem.ItemClass;
        },
        [] {});
    if (!known) {
        Engine::Log::Error("There is no catalog item for this item id: " + item.ItemId);
        return;
    }
    // Levels count from 1 and the cached tables from 0, so a level 3 item reads index 2. When a
    // table or entry is missing, the popup is filled with a default-constructed info instead of
    // staying closed.
    const int index = level - 1;
    if (itemClass == "hull" && _popupHull) {
        ActivePopup(*_popupHull, true);
        const auto* info = _cachedLevelMetaHull ? _cachedLevelMetaHull->Find(index, item.ItemId) : nullptr;
        _popupHull->Populate(item.ItemInstanceId, item.ItemId, level,
                             info ? *info : DataModels::MetaShapeInfo{}, KindColor("hull"), false, true, true,
                             -1, std::nullopt);
    } else if (itemClass == "skill" && _popupBalloon) {
        ActivePopup(*_popupBalloon, true);
        const auto* skill = _cachedLevelGameSkill ? _cachedLevelGameSkill->Find(index, item.ItemId) : nullptr;
        const auto* balloon =
            _cachedLevelMetaSkill ? _cachedLevelMetaSkill->Find(index, item.ItemId) : nullptr;
        _popupBalloon->Populate(item.ItemInstanceId, item.ItemId, level,
                                skill ? *skill : NimbrelServer::CommandData::Incoming::SkillInfo{},
                                balloon ? *balloon : DataModels::MetaBalloonInfo{}, KindColor("skill"), false,
                                true, true, -1, std::nullopt);
    } else if (itemClass == "mod" && _popupMod) {
        ActivePopup(*_popupMod, true);
        const auto* info = _cachedLevelMetaMod ? _cachedLevelMetaMod->Find(index, item.ItemId) : nullptr;
        _popupMod->Populate(item.ItemInstanceId, item.ItemId, level, info ? *info : DataModels::MetaModInfo{},
                            KindColor("mod"), false, true, true, -1, std::nullopt);
    }
}

// A new hull restarts the build: the mods and balloon are cleared, because the slots and weight
// limit come from the hull. The hull itself is not put on the in-use list here, so it stays
// selectable until the nimbrel is deployed.
void HangarDeckBuilding::UseHull(const std::string& instanceId) {
    const ItemInstance* hull = GetItemInstance(instanceId);
    if (!_creationZone || !hull)
        return;
    const ItemInstance item = *hull;
    // The mod ids are read before ClearMods runs, so that each mod is released and shows up again
    // in the mod list.
    RemoveInstancesFromInUseList(_creationZone->GetModifiersInUse());
    _creationZone->ClearMods(true);
    _creationZone->ClearBalloon();
    _creationZone->AddModSlots(GetHullSlots(instanceId));
    _creationZone->SetHull("", item.ItemId, InstanceLevel(item), instanceId);
    _creationZone->ActiveBalloonSlot(true);
    UpdateDeploySlot(instanceId, LIST_TYPE::HULL);
    // Opens the next list last, since ShowList recalculates the weight bar from the new hull and
    // offers Next only when a hull is set.
    ShowList(LIST_TYPE::SKILL);
}

// Changing the balloon keeps the hull but drops the mods, which are released first for the same
// reason as in UseHull. Like the hull, the balloon is marked as in use only on deployment.
void HangarDeckBuilding::UseBalloon(const std::string& instanceId) {
    const ItemInstance* balloon = GetItemInstance(instanceId);
    if (!_creationZone || !balloon)
        return;
    const ItemInstance item = *balloon;
    RemoveInstancesFromInUseList(_creationZone->GetModifiersInUse());
    _creationZone->ClearMods(false);
    _creationZone->SetBalloon("", item.ItemId, InstanceLevel(item), instanceId);
    UpdateDeploySlot(instanceId, LIST_TYPE::SKILL);
    ShowList(LIST_TYPE::MOD);
}

void HangarDeckBuilding::UseMod(const std::string& instanceId) {
    const ItemInstance* mod = GetItemInstance(instanceId);
    if (!_creationZone || !mod)
        return;
    const std::string itemId = mod->ItemId;
    const int weight = GetModWeight(instanceId);
    // The weight, draft card, visible list and in-use list change only if the creation zone
    // accepts the mod, so a refusal leaves them all as they were. Unlike a hull or balloon, a mod
    // is marked at once, because several can be equipped and the same instance must not be offered
    // twice.
    if (_creationZone->AddMod(instanceId, itemId, weight)) {
        _creationZone->AddWeight(weight);
        UpdateDeploySlot(instanceId, _nimbFactory ? _nimbFactory->currentListType : LIST_TYPE::MOD);
        if (_nimbFactory)
            _nimbFactory->RemoveModFromList(itemId, instanceId);
        AddInstanceToInUseList(instanceId);
        return;
    }
    // A refusal while slots remain is put down to weight. With two of three slots filled the
    // player sees the overweight message, and with three of three the no-slots one.
    ShowAlert(_creationZone->currentSlots() < _creationZone->maxSlots() ? "feedback_equip_overweight"
                                                                        : "feedback_equip_no-slots");
}

void HangarDeckBuilding::OnModRemove(const std::string& instanceId) {
    if (!_feedbackView)
        return;
    // The dialog may be answered after this popup has gone, so the callback holds a Ref and does
    // nothing in that case.
    Engine::Ref<HangarDeckBuilding> self(this);
    _feedbackView->ShowYesOrNoMessage(
        "feedback_alert", "confirm-mod-removal", "OK", "NO",
        [self, instanceId] {
            if (auto* popup = self.get())
                popup->OnRemoveModDialogConfirm(instanceId);
        },
        nullptr, false);
}

void HangarDeckBuilding::OnRemoveModDialogConfirm(const std::string& instanceId) {
    if (!_creationZone)
        return;
    _creationZone->RemoveWeight(GetModWeight(instanceId));
    _creationZone->RemoveModInstance(instanceId);
    if (_deployZone)
        _deployZone->RemoveFromModList(instanceId);
    // The mod is released before ShowList rebuilds the mod list, otherwise it would still be left
    // out. The statistics follow RemoveModInstance so that its effect is no longer counted.
    RemoveInstanceFromInUseList(instanceId);
    UpdateCardStats();
    ShowList(LIST_TYPE::MOD);
}

void HangarDeckBuilding::OnNimbDeployed(const std::string& shapeInstanceId,
                                        const std::string& balloonInstanceId,
                                        const std::vector<std::string>& modifiers) {
    if (!_cachedUserDeck || !_playFabProfile)
        return;
    NimbrelServer::Nimbrel entry;
    entry.equipedSlot = 0;
    entry.hex = Hexagon::Hex(0, 0, 0);
    entry.direction = 0;
    entry.modifiers = modifiers;
    entry.shapeInstanceId = shapeInstanceId;
    entry.balloonInstanceId = balloonInstanceId;
    // Added to the back before saving, so that ToJson includes it. The failure callback relies on
    // this position when it takes the entry off the back again.
    _cachedUserDeck->deck.nimbs.push_back(entry);
    if (_loadingViewHandler)
        _loadingViewHandler->Show();

    Engine::Ref<HangarDeckBuilding> self(this);
    // Deck and loading view are captured as separate pointers, not through the popup, so a failure
    // can undo the entry and hide the loading view even after the popup has closed. Both must
    // therefore outlive the save request.
    UserDeck* deck = _cachedUserDeck;
    Common::LoadingViewHandler* loading = _loadingViewHandler;
    const bool isTutorial = context && context->isTutorial;
    _playFabProfile->SaveDeck(
        deck->deck.ToJson(),
        [self, shapeInstanceId, balloonInstanceId, modifiers] {
            auto* popup = self.get();
            if (!popup)
                return;
            popup->HideLists();
            // Has to come before the ids are marked, because it unmarks whatever the draft still
            // holds, which can be the same parts that were just deployed. If Done has already
            // dropped the draft, the getters return nothing and no marks are lost.
            popup->RemoveDeployableSlot();
            popup->AddCardFromInstances(shapeInstanceId, balloonInstanceId, modifiers);
            // AddCardFromInstances marks the same ids, but only if the hull is found and the
            // deploy zone exists. Repeating it is harmless, since an id already listed is not
            // added again.
            popup->AddInstanceToInUseList(shapeInstanceId);
            popup->AddInstanceToInUseList(balloonInstanceId);
            popup->AddInstancesToInUseList(modifiers);
            popup->SwapCreationAndDeploy(true);
            popup->UpdateDeckStats();
            if (popup->context && popup->context->OnNimbrelDeploy)
                popup->context->OnNimbrelDeploy();
            if (popup->_loadingViewHandler)
                popup->_loadingViewHandler->Hide();
        },
        [self, deck, loading](PlayFab::NimbrelPlayFabErrorCode) {
            // The refused entry leaves the deck even when the popup has gone meanwhile.
            if (!deck->deck.nimbs.empty())
                deck->deck.nimbs.pop_back();
            auto* popup = self.get();
            if (popup) {
                if (popup->context && popup->context->OnNimbrelDeployError)
                    popup->context->OnNimbrelDeployError();
                if (popup->_feedbackView)
                    popup->_feedbackView->ShowAutoHideMessage(
                        "feedback_error", "ERROR_COULDNT_CONNECT_TO_SERVER", kMessageSeconds, true);
            }
            if (loading)
                loading->Hide();
        },
        isTutorial);
}

// Frees the parts of a removed nimbrel. The cached deck must already be without the entry, or
// UpdateDeckStats would still count it.
void HangarDeckBuilding::OnNimbRemove(const std::string& shapeInstanceId,
                                      const std::string& balloonInstanceId,
                                      const std::vector<std::string>& modifiers) {
    RemoveInstanceFromInUseList(shapeInstanceId);
    RemoveInstanceFromInUseList(balloonInstanceId);
    RemoveInstancesFromInUseList(modifiers);
    if (_buttonNewNimbrel)
        TweenSteps::Scale(*_buttonNewNimbrel, {1, 1, 1}, 0.2f, Engine::Ease::Default);
    UpdateDeckStats();
}

void HangarDeckBuilding::MountDeck(const UserDeck& deck) {
    // An entry with no hull gets no card, and UpdateDeckStats leaves it out of the totals in the
    // same way.
    for (const auto& entry : deck.deck.nimbs)
        if (!entry.shapeInstanceId.empty())
            AddCardFromInstances(entry.shapeInstanceId, entry.balloonInstanceId, entry.modifiers);
    UpdateDeckStats();
}

// Without a known hull no card is made and nothing is marked. An unknown balloon is tolerated: the
// card is still added, with an empty balloon item id and level 1.
void HangarDeckBuilding::AddCardFromInstances(const std::string& hullId, const std::string& balloonId,
                                              const std::vector<std::string>& modIds) {
    const ItemInstance* hull = GetItemInstance(hullId);
    if (!hull || !_deployZone)
        return;
    // The hull's values are copied out before the second lookup, so they do not depend on the
    // first pointer staying valid.
    const std::string hullItemId = hull->ItemId;
    const int hullLevel = InstanceLevel(*hull);
    const ItemInstance* balloon = GetItemInstance(balloonId);
    const std::string balloonItemId = balloon ? balloon->ItemId : std::string();
    const int balloonLevel = balloon ? InstanceLevel(*balloon) : 1;
    _deployZone->AddCardToDeck("", hullItemId, hullLevel, hullId, balloonItemId, balloonLevel, balloonId,
                               modIds);
    AddInstanceToInUseList(hullId);
    AddInstanceToInUseList(balloonId);
    AddInstancesToInUseList(modIds);
}

// Returns speed at index 0 and tiles at index 1. The hull gives the base values and only the two
// named mods change them: a hull with speed 4 and tiles 6, plus a mod-speed with effect 2, gives
// {6, 6}. Parts that cannot be found add nothing.
std::array<int, 2> HangarDeckBuilding::GetCardStats(const std::string& hullId,
                                                    const std::vector<std::string>& modIds) const {
    std::array<int, 2> stats{0, 0};
    if (const ItemInstance* hull = GetItemInstance(hullId); hull && _cachedLevelMetaHull)
        if (const auto* info = _cachedLevelMetaHull->Find(InstanceLevel(*hull) - 1, hull->ItemId)) {
            stats[0] = info->speed;
            stats[1] = info->tiles;
        }
    for (const auto& modId : modIds) {
        const ItemInstance* mod = GetItemInstance(modId);
        if (!mod || (mod->ItemId != "mod-speed" && mod->ItemId != "mod-tiles") || !_cachedLevelMetaMod)
            continue;
        if (const auto* info = _cachedLevelMetaMod->Find(InstanceLevel(*mod) - 1, mod->ItemId))
            stats[mod->ItemId == "mod-speed" ? 0 : 1] += info->effect;
    }
    return stats;
}

// Adds the statistics of each entry with a hull to the starting values. Two nimbrels with {4, 6}
// and {3, 5} show speed 7 and tiles 37 + 11 = 48. With no such entry the panel is hidden, so the
// bare 37 is never displayed.
void HangarDeckBuilding::UpdateDeckStats() {
    if (!_cachedUserDeck || !_deployZone)
        return;
    int speed = 0;
    int tiles = 37; // the board every fleet starts from
    bool any = false;
    for (const auto& entry : _cachedUserDeck->deck.nimbs) {
        if (entry.shapeInstanceId.empty())
            continue;
        any = true;
        const auto stats = GetCardStats(entry.shapeInstanceId, entry.modifiers);
        speed += stats[0];
        tiles += stats[1];
    }
    if (any)
        _deployZone->UpdateStats(speed, tiles);
    else
        _deployZone->ActiveStats(false);
}

void HangarDeckBuilding::UpdateCardStats() {
    if (!_creationZone)
        return;
    const auto stats = GetCardStats(_creationZone->hullInUse(), _creationZone->GetModifiersInUse());
    _creationZone->UpdateStats(stats[0], stats[1]);
}

// Recalculates the bar from the equipped parts instead of adjusting the old value, which corrects
// any drift from single additions and removals. Negative weights count as 0, and without a hull
// the maximum is 0.
void HangarDeckBuilding::UpdateWeightBar() {
    if (!_creationZone)
        return;
    const std::string& hull = _creationZone->hullInUse();
    const int maximum = hull.empty() ? 0 : GetHullMaxWeight(hull);
    const std::string& balloon = _creationZone->balloonInUse();
    int current = balloon.empty() ? 0 : std::max(0, GetSkillWeight(balloon));
    for (const auto& mod : _creationZone->GetModifiersInUse())
        current += std::max(0, GetModWeight(mod));
    _creationZone->SetMaxWeight(maximum);
    _creationZone->SetCurrentWeight(current);
}

// True if at least one owned instance of the class is not in use. The lambda sets a local, so the
// query must answer before it returns. Without an inventory the result is false, which blocks
// creating a nimbrel.
bool HangarDeckBuilding::CheckItemsAvailabilityByType(LIST_TYPE listType) const {
    if (!_playFabInventory)
        return false;
    bool available = false;
    _playFabInventory->GetInstancesByClasses(
        {Hangar::ListTypeItemClass(listType)},
        [&](const PlayFab::PlayFabInventory::Instances& found) {
            for (const auto& instance : found)
                if (std::find(_instancesInUse.begin(), _instancesInUse.end(), instance.ItemInstanceId) ==
                    _instancesInUse.end())
                    available = true;
        },
        [] {}, true);
    return available;
}

void HangarDeckBuilding::UpdateDeploySlot(const std::string& instanceId, LIST_TYPE listType) {
    const ItemInstance* instance = GetItemInstance(instanceId);
    if (!instance || !_deployZone)
        return;
    _deployZone->UpdateDeployableSlot(instanceId, instance->ItemId, InstanceLevel(*instance), listType);
}

// The ids are released before the zone drops the card, because its getters return empty values
// once the selection is reset. With no card selected this changes nothing, so it can be called
// repeatedly.
void HangarDeckBuilding::RemoveDeployableSlot() {
    if (!_deployZone)
        return;
    RemoveInstanceFromInUseList(_deployZone->GetHullInUse());
    RemoveInstanceFromInUseList(_deployZone->GetSkillInUse());
    RemoveInstancesFromInUseList(_deployZone->GetModifiersInUse());
    _deployZone->RemoveDeployableSlot();
}

// The hull's instance id identifies the nimbrel, since an instance on the in-use list is not
// offered for another one. The remaining entries keep their order.
void HangarDeckBuilding::RemoveNimbFromCachedDeck(const std::string& shapeInstanceId) {
    if (!_cachedUserDeck)
        return;
    std::vector<NimbrelServer::Nimbrel> kept;
    for (const auto& entry : _cachedUserDeck->deck.nimbs)
        if (entry.shapeInstanceId != shapeInstanceId)
            kept.push_back(entry);
    _cachedUserDeck->deck.nimbs = std::move(kept);
}

// Shows exactly one of the two zones and shrinks the new-nimbrel button to nothing while building.
// The flag set at the end is what NavBack uses to choose between leaving the build and closing the
// popup.
void HangarDeckBuilding::SwapCreationAndDeploy(bool showDeploy) {
    if (_deployZone)
        _deployZone->gameObject().SetActive(showDeploy);
    if (_creationZone)
        _creationZone->gameObject().SetActive(!showDeploy);
    if (_buttonNewNimbrel) {
        const float scale = showDeploy ? 1.0f : 0.0f;
        TweenSteps::Scale(*_buttonNewNimbrel, {scale, scale, scale}, 0.2f, Engine::Ease::Default);
    }
    _creationMode = !showDeploy;
}

void HangarDeckBuilding::HideLists() {
    if (_bgLists)
        _bgLists->SetActive(false);
    Show(_buttonPrevious, false);
    Show(_buttonNext, false);
    Show(_buttonDone, false);
    if (_nimbFactory) {
        _nimbFactory->HideLists();
        _nimbFactory->HideProgressHeader();
    }
}

// The part popups share one background, so hiding a popup hides the background too. That suits
// showing one popup at a time.
void HangarDeckBuilding::ActivePopup(PopupPart& popup, bool active) {
    popup.gameObject().SetActive(active);
    if (_popupBG)
        _popupBG->SetActive(active);
}

// Empty ids, such as a missing balloon, are ignored and duplicates are not stored. That is why a
// single removal is enough to free an instance, however often it was marked.
void HangarDeckBuilding::AddInstanceToInUseList(const std::string& id) {
    if (!id.empty() && std::find(_instancesInUse.begin(), _instancesInUse.end(), id) == _instancesInUse.end())
        _instancesInUse.push_back(id);
}

void HangarDeckBuilding::AddInstancesToInUseList(const std::vector<std::string>& ids) {
    for (const auto& id : ids)
        AddInstanceToInUseList(id);
}

// An id that is not on the list, including an empty one, is simply not found, so callers need not
// check first.
void HangarDeckBuilding::RemoveInstanceFromInUseList(const std::string& id) {
    _instancesInUse.erase(std::remove(_instancesInUse.begin(), _instancesInUse.end(), id),
                          _instancesInUse.end());
}

void HangarDeckBuilding::RemoveInstancesFromInUseList(const std::vector<std::string>& ids) {
    for (const auto& id : ids)
        RemoveInstanceFromInUseList(id);
}

// The lookups in this class go through here, so a missing inventory and an empty id look the same
// to callers as an unknown instance: null.
const ItemInstance* HangarDeckBuilding::GetItemInstance(const std::string& instanceId) const {
    return _playFabInventory && !instanceId.empty() ? _playFabInventory->GetItemInstance(instanceId)
                                                    : nullptr;
}

// 0 stands for an unknown instance. The callers below look up the instance first and use the level
// only if it exists, so they never turn this 0 into index -1.
int HangarDeckBuilding::GetInstanceLevel(const std::string& instanceId) const {
    const ItemInstance* instance = GetItemInstance(instanceId);
    return instance ? InstanceLevel(*instance) : 0;
}

// Falls back to 0 when the hull, its table or its level entry is missing, so UseHull then asks for
// no mod slots.
int HangarDeckBuilding::GetHullSlots(const std::string& instanceId) const {
    const ItemInstance* hull = GetItemInstance(instanceId);
    const auto* info = hull && _cachedLevelMetaHull
                           ? _cachedLevelMetaHull->Find(GetInstanceLevel(instanceId) - 1, hull->ItemId)
                           : nullptr;
    return info ? info->slots : 0;
}

int HangarDeckBuilding::GetHullMaxWeight(const std::string& instanceId) const {
    const ItemInstance* hull = GetItemInstance(instanceId);
    const auto* info = hull && _cachedLevelMetaHull
                           ? _cachedLevelMetaHull->Find(GetInstanceLevel(instanceId) - 1, hull->ItemId)
                           : nullptr;
    return info ? info->maxWeight : 0;
}

int HangarDeckBuilding::GetSkillWeight(const std::string& instanceId) const {
    const ItemInstance* balloon = GetItemInstance(instanceId);
    const auto* info = balloon && _cachedLevelMetaSkill
                           ? _cachedLevelMetaSkill->Find(GetInstanceLevel(instanceId) - 1, balloon->ItemId)
                           : nullptr;
    return info ? info->weight : 0;
}

// 0 also covers a mod without data, so such a mod adds nothing to the weight bar. UseMod and the
// removal path both take the weight from here, so what was added is what gets subtracted.
int HangarDeckBuilding::GetModWeight(const std::string& instanceId) const {
    const ItemInstance* mod = GetItemInstance(instanceId);
    const auto* info = mod && _cachedLevelMetaMod
                           ? _cachedLevelMetaMod->Find(GetInstanceLevel(instanceId) - 1, mod->ItemId)
                           : nullptr;
    return info ? info->weight : 0;
}

} // namespace Nimbrel::Workshop

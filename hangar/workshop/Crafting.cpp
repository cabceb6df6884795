/*
 * Runs the crafting screen: a tab picks a kind, ShowList rebuilds its groups from the inventory, a
 * card opens a popup, and the popup's confirmation sends a craft or an upgrade. Cost row N holds
 * the price of going from level N to N+1, and row 0 that of crafting. On success the local copies
 * are brought up to date and the list is redrawn; on failure they are resynced from the server.
 * _playfabItems and _groupsDict describe only the list now shown, and an id missing from
 * _playfabItems means a craft.
 */
#include "hangar/workshop/Crafting.h"

#include "backend/PlayFabCrafting.h"
#include "backend/PlayFabInventory.h"
#include "data/DiffCalculator.h"
#include "data/PlayerInfo.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/ScrollRect.h"
#include "hangar/workshop/ItemInstanceGroup.h"
#include "hangar/workshop/PopupBalloon.h"
#include "hangar/workshop/PopupHull.h"
#include "hangar/workshop/PopupModifier.h"
#include "hangar/workshop/WorkshopItems.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/SceneControl.h"
#include "shell/ui/FeedbackView.h"
#include "shell/ui/LoadingViewHandler.h"

#include <algorithm>
#include <climits>

namespace Nimbrel::Workshop {

using Hangar::LIST_TYPE;
using PlayFab::NimbrelPlayFabErrorCode;
using SceneManagement::SceneName;

namespace {
constexpr float kMessageSeconds = 3;

// Passed to a group when it is made, and also the count of cards at which ShowList stops offering
// a craft.
int CraftLimit(LIST_TYPE type) {
    return type == LIST_TYPE::MOD ? 10 : 5;
}

// Does nothing without a SceneControl, so callers need no test of their own.
void UnloadPopup(SceneName name) {
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->UnloadPopupScene(name);
}
} // namespace

// Finds the shared services by tag. The loading and feedback views may be missing and are tested
// at each use; the two PlayFab parts are checked in Start.
void Crafting::Awake() {
    auto& runtime = Engine::Runtime::Current();
    if (auto* object = runtime.FindWithTag(Common::LoadingViewHandler::Tag))
        _loadingViewHandler = object->GetComponent<Common::LoadingViewHandler>();
    if (auto* object = runtime.FindWithTag(Feedback::FeedbackView::Tag))
        _feedbackView = object->GetComponent<Feedback::FeedbackView>();
    if (auto* object = runtime.FindWithTag("PlayFab")) {
        _playFabInventory = object->GetComponent<PlayFab::PlayFabInventory>();
        _playFabCrafting = object->GetComponent<PlayFab::PlayFabCrafting>();
    }
}

void Crafting::Start() {
    Engine::RequireReference(*this, _playFabInventory, "_playFabInventory");
    Engine::RequireReference(*this, _playFabCrafting, "_playFabCrafting");
    Engine::RequireReference(*this, _groupContainer, "_groupContainer");
    Engine::RequireReference(*this, _cachedCraftInfo, "_cachedCraftInfo");
    Engine::RequireReference(*this, _playerInfo, "_playerInfo");
    // An empty std::function is turned into a null pointer, so it goes through the same check as
    // the real pointers.
    Engine::RequireReference(*this, _openCraftResult ? &_openCraftResult : nullptr, "_openCraftResult");
    // One pair of hooks serves the three popups: hiding comes back through PopUpActivation, and
    // using comes back as ids that OnPopupConfirmation looks up again.
    for (LIST_TYPE type : {LIST_TYPE::HULL, LIST_TYPE::SKILL, LIST_TYPE::MOD})
        if (PopupPart* popup = PopupOf(type)) {
            popup->OnHide = [this](PopupPart& hidden) { PopUpActivation(hidden, false); };
            popup->OnUse = [this](const std::string& instanceId, const std::string& itemId) {
                OnPopupConfirmation(instanceId, itemId);
            };
        }
}

void Crafting::OnDestroy() {
    for (LIST_TYPE type : {LIST_TYPE::HULL, LIST_TYPE::SKILL, LIST_TYPE::MOD})
        if (PopupPart* popup = PopupOf(type))
            popup->OnHide = nullptr;
}

// The result is null for a popup that isn't wired as well as for NONE, so callers must test it.
PopupPart* Crafting::PopupOf(LIST_TYPE type) const {
    switch (type) {
    case LIST_TYPE::HULL:
        return _popupHull;
    case LIST_TYPE::SKILL:
        return _popupBalloon;
    case LIST_TYPE::MOD:
        return _popupMod;
    case LIST_TYPE::NONE:
        break;
    }
    return nullptr;
}

// Every new context starts the screen on the hull tab, whatever tab was shown before.
void Crafting::OnSceneContext(std::shared_ptr<CraftingContext> /*context*/) {
    ShowList(LIST_TYPE::HULL);
    UpdateTabs(LIST_TYPE::HULL);
}

void Crafting::OnHullTabClick() {
    ShowList(LIST_TYPE::HULL);
    UpdateTabs(LIST_TYPE::HULL);
}

void Crafting::OnSkillTabClick() {
    ShowList(LIST_TYPE::SKILL);
    UpdateTabs(LIST_TYPE::SKILL);
}

void Crafting::OnModTabClick() {
    ShowList(LIST_TYPE::MOD);
    UpdateTabs(LIST_TYPE::MOD);
}

void Crafting::GoToHangarHome() {
    UnloadPopup(SceneName::CRAFTING);
    if (context && context->OnClose)
        context->OnClose();
}

// Only the chosen tab shows its label, and its canvas gets order 3 against 1, which draws it over
// its neighbours. The tintables take the colour of the kind.
void Crafting::UpdateTabs(LIST_TYPE type) {
    const std::pair<LIST_TYPE, std::pair<Engine::GameObject*, Engine::Canvas*>> tabs[] = {
        {LIST_TYPE::HULL, {_hullTabLable, _hullTabCanvas}},
        {LIST_TYPE::SKILL, {_skillTabLable, _skillTabCanvas}},
        {LIST_TYPE::MOD, {_modTabLable, _modTabTabCanvas}}};
    for (const auto& [tab, parts] : tabs) {
        if (parts.first)
            parts.first->SetActive(tab == type);
        if (parts.second)
            parts.second->sortingOrder = tab == type ? 3 : 1;
    }
    for (auto* image : _tintables)
        if (image)
            image->color = KindColor(Hangar::ListTypeItemClass(type));
}

// Null when there is no cache or no entry is found, so callers test it or call IsMaxLevel first.
const DataModels::CraftInfo* Crafting::Cost(const std::string& itemId, int index) const {
    return _cachedCraftInfo ? _cachedCraftInfo->Find(index, itemId) : nullptr;
}

int Crafting::LevelOf(const ItemInstance& instance) const {
    return InstanceLevel(instance);
}

// With five rows, level 5 is the maximum, and so is level 3 if row 3 has no entry for the item. A
// false answer guarantees that Cost gives a non-null result, which the callers below rely on.
bool Crafting::IsMaxLevel(const std::string& itemId, int level) const {
    const int length = _cachedCraftInfo ? static_cast<int>(_cachedCraftInfo->map.size()) : 0;
    return level >= length || !Cost(itemId, level);
}

// The part an item uses is the first resource of its crafting row; the later rows are taken to
// need the same part.
std::string Crafting::PartsItemOf(const std::string& itemId) const {
    const auto* cost = Cost(itemId, 0);
    return cost && !cost->resources.empty() ? cost->resources.front().itemId : std::string();
}

// The callback writes to a local through a reference, so it has to run before this returns. No
// match, a failed query or a stack without a remaining count all give 0, and only the first stack
// found is read.
int Crafting::GetNumberOfParts(const std::string& itemId) const {
    const std::string parts = PartsItemOf(itemId);
    if (parts.empty() || !_playFabInventory)
        return 0;
    int count = 0;
    _playFabInventory->GetInstancesById(
        {parts},
        [&](const PlayFab::PlayFabInventory::Instances& found) {
            if (!found.empty())
                count = found.front().RemainingUses.value_or(0);
        },
        [] {}, true);
    return count;
}

// IsMaxLevel is asked first, as it keeps the pointer below from being null. A maxed item is never
// affordable.
bool Crafting::HasEnoughGold(const std::string& itemId, int level) const {
    if (IsMaxLevel(itemId, level) || !_playerInfo)
        return false;
    return _playerInfo->Currency("GO") >= Cost(itemId, level)->gold;
}

bool Crafting::HasEnoughParts(const std::string& itemId, int level) const {
    if (IsMaxLevel(itemId, level))
        return false;
    const auto* cost = Cost(itemId, level);
    // Only the first resource is weighed; a row without resources needs 0 parts, which any count
    // meets.
    const int needed = cost->resources.empty() ? 0 : cost->resources.front().amount;
    return GetNumberOfParts(itemId) >= needed;
}

// Makes the group on first demand and hands out the same one until ShowList clears the dictionary,
// so items of one id share a group. The parts count is read once, at creation. Null comes back
// without a container or when the template lacks the component.
ItemInstanceGroup* Crafting::GetInstanceGroup(const std::string& itemId, LIST_TYPE type) {
    if (auto it = _groupsDict.find(itemId); it != _groupsDict.end())
        return it->second;
    if (!_groupContainer)
        return nullptr;
    const int parts = GetNumberOfParts(itemId);
    auto* object = Engine::Runtime::Current().Instantiate(_groupTemplate, _groupContainer);
    auto* group = object ? object->GetComponent<ItemInstanceGroup>() : nullptr;
    if (!group)
        return nullptr;
    object->SetName(Hangar::ListTypeName(type) + "--" + itemId);
    group->SetGroupInfo(itemId, KindColor(Hangar::ListTypeItemClass(type)), CraftLimit(type), parts);
    group->OnCardSelect = [this](const std::string& instanceId, const std::string& id) {
        OpenPopup(instanceId, id);
    };
    group->parentScrollRect = _groupScrollRect;
    _groupsDict[itemId] = group;
    return group;
}

// Rebuilds everything rather than patching. The dictionary is cleared together with the destroyed
// children, as its pointers would otherwise lead to dead groups. Owned items come first, then a
// craft card where one is due.
void Crafting::ShowList(LIST_TYPE type) {
    if (_groupContainer)
        DestroyChildren(*_groupContainer);
    _groupsDict.clear();
    _playfabItems.clear();
    _currentType = type;
    if (!_playFabInventory)
        return;
    const std::string itemClass = Hangar::ListTypeItemClass(type);
    std::vector<ItemInstance> owned;
    // The list is copied out of the callback and used right after, so the answer has to come
    // within the call.
    _playFabInventory->GetInstancesByClasses(
        {itemClass}, [&](const PlayFab::PlayFabInventory::Instances& found) { owned = found; }, [] {}, true);
    // Sorts by item id, then by level from high to low: a at 3, a at 1, b at 2. As groups are made
    // on first sight, this also sets the order in which they are created.
    std::stable_sort(owned.begin(), owned.end(), [this](const ItemInstance& a, const ItemInstance& b) {
        if (a.ItemId != b.ItemId)
            return a.ItemId < b.ItemId;
        return LevelOf(a) > LevelOf(b);
    });
    for (const auto& instance : owned) {
        _playfabItems[instance.ItemInstanceId] = instance;
        auto* group = GetInstanceGroup(instance.ItemId, type);
        if (!group)
            continue;
        const int level = LevelOf(instance);
        const bool isMax = IsMaxLevel(instance.ItemId, level);
        // INT_MAX stands for a maxed item, a need that no smaller count of parts reaches.
        int partsNeeded = INT_MAX;
        if (!isMax) {
            const auto* cost = Cost(instance.ItemId, level);
            partsNeeded = cost->resources.empty() ? 0 : cost->resources.front().amount;
        }
        group->Populate(instance, level, isMax, partsNeeded, HasEnoughGold(instance.ItemId, level));
    }
    // Row 0 lists what can be crafted. An item gets a craft card if the player has parts for it or
    // already owns one, and its group has room: a hull group with a count of 5 gets no card, one
    // with 4 does.
    if (_cachedCraftInfo && !_cachedCraftInfo->map.empty())
        for (const auto& [itemId, cost] : _cachedCraftInfo->map.front()) {
            if (cost.itemClass != itemClass)
                continue;
            if (GetNumberOfParts(itemId) <= 0 && !_groupsDict.count(itemId))
                continue;
            auto* group = GetInstanceGroup(itemId, type);
            if (!group || group->ItemsCount() >= CraftLimit(type))
                continue;
            const int partsNeeded = cost.resources.empty() ? 0 : cost.resources.front().amount;
            group->Populate(CraftableItem{itemId, itemId}, partsNeeded, HasEnoughGold(itemId, 0), true);
        }
    if (_groupScrollRect)
        _groupScrollRect->SetVerticalNormalizedPosition(1);
}

// Also called when a popup hides itself, through OnHide, so the fade and the popup go on and off
// together. The context hears only of closing.
void Crafting::PopUpActivation(PopupPart& popup, bool active) {
    popup.gameObject().SetActive(active);
    if (_popupsFade)
        _popupsFade->SetActive(active);
    if (!active && context && context->OnClosePopup)
        context->OnClosePopup();
}

// An id not found among the owned items is a craft: it is priced at row 0 and compared with
// nothing.
void Crafting::OpenPopup(const std::string& itemInstanceId, const std::string& itemId) {
    auto owned = _playfabItems.find(itemInstanceId);
    const bool isOwned = owned != _playfabItems.end();
    const int level = isOwned ? LevelOf(owned->second) : 0;
    const bool parts = HasEnoughParts(itemId, level);
    const bool gold = HasEnoughGold(itemId, level);
    PopupPart* popup = PopupOf(_currentType);
    if (!popup)
        return;
    PopUpActivation(*popup, true);
    const Engine::Color color = KindColor(Hangar::ListTypeItemClass(_currentType));
    const bool isMax = isOwned && IsMaxLevel(itemId, level);
    // A craft shows level 1; an owned item its level, with the difference to the next one.
    const int shown = isOwned ? level : 1;
    // A price of -1 is passed at the maximum level or when the cost isn't known.
    const int price = isMax ? -1 : Cost(itemId, level) ? Cost(itemId, level)->gold : -1;
    const std::string id = isOwned ? itemInstanceId : "craft";
    // Info rows start at 0, so level N is in row N-1 and the next level in row N. An item at level
    // 3 reads rows 2 and 3; a craft reads row 0 and has no diff.
    const bool withDiff = isOwned && !isMax;
    switch (_currentType) {
    case LIST_TYPE::HULL: {
        const auto* now = _cachedMetaShapeInfo ? _cachedMetaShapeInfo->Find(shown - 1, itemId) : nullptr;
        const auto* next =
            withDiff && _cachedMetaShapeInfo ? _cachedMetaShapeInfo->Find(shown, itemId) : nullptr;
        std::optional<Nimbrel::Crafting::HullDiff> diff;
        if (now && next)
            diff = Nimbrel::Crafting::DiffCalculator::CalculateHullDiff(*now, *next);
        _popupHull->Populate(id, itemId, shown, now ? *now : DataModels::MetaShapeInfo{}, color, isMax, gold,
                             parts, price, diff);
        break;
    }
    case LIST_TYPE::SKILL: {
        const auto* skill =
            _cachedGameBalloonInfo ? _cachedGameBalloonInfo->Find(shown - 1, itemId) : nullptr;
        const auto* balloon =
            _cachedMetaBalloonInfo ? _cachedMetaBalloonInfo->Find(shown - 1, itemId) : nullptr;
        // The skill diff takes game and balloon data of both levels, so any gap among the four, or
        // a failed calculation, leaves it empty.
        std::optional<Nimbrel::Crafting::SkillDiff> diff;
        if (withDiff && skill && balloon && _cachedGameBalloonInfo && _cachedMetaBalloonInfo) {
            const auto* nextSkill = _cachedGameBalloonInfo->Find(shown, itemId);
            const auto* nextBalloon = _cachedMetaBalloonInfo->Find(shown, itemId);
            if (nextSkill && nextBalloon)
                if (auto calculated = Nimbrel::Crafting::DiffCalculator::CalculateSkillDiff(
                        *skill, *balloon, *nextSkill, *nextBalloon))
                    diff = *calculated;
        }
        _popupBalloon->Populate(
            id, itemId, shown, skill ? *skill : NimbrelServer::CommandData::Incoming::SkillInfo{},
            balloon ? *balloon : DataModels::MetaBalloonInfo{}, color, isMax, gold, parts, price, diff);
        break;
    }
    case LIST_TYPE::MOD: {
        const auto* now = _cachedMetaModInfo ? _cachedMetaModInfo->Find(shown - 1, itemId) : nullptr;
        const auto* next = withDiff && _cachedMetaModInfo ? _cachedMetaModInfo->Find(shown, itemId) : nullptr;
        std::optional<Nimbrel::Crafting::ModDiff> diff;
        if (now && next)
            diff = Nimbrel::Crafting::DiffCalculator::CalculateModDiff(*now, *next);
        _popupMod->Populate(id, itemId, shown, now ? *now : DataModels::MetaModInfo{}, color, isMax, gold,
                            parts, price, diff);
        break;
    }
    case LIST_TYPE::NONE:
        break;
    }
}

// Looks everything up again instead of using what the popup was opened with, since gold, parts or
// the list may have changed in between.
void Crafting::OnPopupConfirmation(const std::string& itemInstanceId, const std::string& itemId) {
    auto owned = _playfabItems.find(itemInstanceId);
    const bool isOwned = owned != _playfabItems.end();
    const int level = isOwned ? LevelOf(owned->second) : 0;
    const bool parts = HasEnoughParts(itemId, level);
    const bool gold = HasEnoughGold(itemId, level);
    if (parts && gold) {
        if (isOwned)
            UpgradeItem(owned->second, _currentType);
        else
            CraftItem(itemId, _currentType);
        return;
    }
    // Reached only when at least one test failed, so the last choice means parts alone.
    ShowMessage("feedback_alert", !gold && !parts ? "feedback-lack-of-gold-and-parts"
                                  : !gold         ? "feedback-lack-of-gold"
                                                  : "feedback-lack-of-parts");
}

void Crafting::ShowMessage(const std::string& title, const std::string& text) {
    if (_feedbackView)
        _feedbackView->ShowAutoHideMessage(title, text, kMessageSeconds, true);
}

// Two refusals have a text of their own; the other codes are reported as a failed connection.
void Crafting::ShowPlayfabErrorMessage(NimbrelPlayFabErrorCode code) {
    switch (code) {
    case NimbrelPlayFabErrorCode::InsufficientGold:
        ShowMessage("feedback_alert", "NOT_ENOUGH_GOLD");
        break;
    case NimbrelPlayFabErrorCode::InsufficientResources:
        ShowMessage("feedback_alert", "feedback-lack-of-parts");
        break;
    default:
        ShowMessage("feedback_error", "ERROR_COULDNT_CONNECT_TO_SERVER");
        break;
    }
}

// A craft or upgrade whose answer was lost or late may be done on the server: the copies and the
// list take what the server holds, so a retry is priced and refused as the server will.
void Crafting::ResyncAfterFailure(LIST_TYPE type) {
    if (!_playFabInventory)
        return;
    // The answer may come after the screen is gone, so the callback holds a Ref and asks it again
    // instead of capturing this.
    Engine::Ref<Crafting> self(this);
    _playFabInventory->ResyncWithServer([self, type] {
        if (auto* popup = self.get())
            popup->ShowList(type);
    });
}

void Crafting::CraftItem(const std::string& itemId, LIST_TYPE type) {
    if (!_playFabCrafting)
        return;
    if (_loadingViewHandler)
        _loadingViewHandler->Show();
    // Without a player or a list this is an empty temporary, kept alive by the const reference.
    // The flag is true until TutorialCraft is among the completed ones, so in that case too.
    const auto& done = _playerInfo && _playerInfo->tutorialsCompleted ? *_playerInfo->tutorialsCompleted
                                                                      : std::vector<std::string>{};
    const bool tutorial = std::find(done.begin(), done.end(), "TutorialCraft") == done.end();
    Engine::Ref<Crafting> self(this);
    _playFabCrafting->CraftItem(
        itemId,
        [self, itemId, type](const std::vector<ItemInstance>& crafted) {
            auto* popup = self.get();
            if (!popup)
                return;
            if (popup->_loadingViewHandler)
                popup->_loadingViewHandler->Hide();
            if (popup->_playerInfo)
                popup->_playerInfo->AddCompletedTutorial("TutorialCraft");
            // A tutorial craft's answer given again after a lost one may find the item in the
            // copies already, taken from the server with what it cost: it is not paid twice.
            const bool held = !crafted.empty() && popup->_playFabInventory &&
                              popup->_playFabInventory->HasItem(crafted.front().ItemInstanceId);
            // The held test has to come before AddOrUpdateItem, after which the new item would be
            // found every time. Crafting makes level 1, whose cost is row 0.
            if (!held)
                popup->ConsumeCraftAndUpgradeResources(itemId, 1, false);
            if (!crafted.empty() && popup->_playFabInventory)
                popup->_playFabInventory->AddOrUpdateItem(crafted.front());
            // Comes after the copies are updated, as the list reads items, parts and gold from
            // them.
            popup->ShowList(type);
            // The callback passed here may run much later than this answer, so it asks the Ref
            // once more.
            if (popup->_openCraftResult)
                popup->_openCraftResult(itemId, Hangar::ListTypeName(type), 1, false, [self, type] {
                    auto* p = self.get();
                    if (!p)
                        return;
                    if (p->context && p->context->OnCraftCollect)
                        p->context->OnCraftCollect();
                    UnloadPopup(SceneName::CRAFT_ANIMATION);
                    if (PopupPart* part = p->PopupOf(type))
                        part->DisableUseButton();
                });
            if (popup->context && popup->context->OnCraftComplete)
                popup->context->OnCraftComplete();
        },
        [self, type](NimbrelPlayFabErrorCode code) {
            auto* popup = self.get();
            if (!popup)
                return;
            popup->ResyncAfterFailure(type);
            if (popup->context && popup->context->OnCraftError)
                popup->context->OnCraftError();
            popup->ShowPlayfabErrorMessage(code);
            // The loading view has to be hidden on the failure paths too, or it would stay over
            // the screen.
            if (popup->_loadingViewHandler)
                popup->_loadingViewHandler->Hide();
        },
        [self, type](const std::string&) {
            auto* popup = self.get();
            if (!popup)
                return;
            popup->ResyncAfterFailure(type);
            if (popup->context && popup->context->OnCraftError)
                popup->context->OnCraftError();
            popup->ShowMessage("feedback_error", "ERROR_COULDNT_CONNECT_TO_SERVER");
            if (popup->_loadingViewHandler)
                popup->_loadingViewHandler->Hide();
        },
        tutorial);
}

void Crafting::UpgradeItem(const ItemInstance& instance, LIST_TYPE type) {
    if (!_playFabCrafting)
        return;
    if (_loadingViewHandler)
        _loadingViewHandler->Show();
    Engine::Ref<Crafting> self(this);
    // Copied because instance refers into _playfabItems, which ShowList clears before the callback
    // is done with the id.
    const std::string itemId = instance.ItemId;
    _playFabCrafting->UpgradeItem(
        instance.ItemInstanceId,
        [self, itemId, type](const ItemInstance& upgraded) {
            auto* popup = self.get();
            if (!popup)
                return;
            if (popup->_loadingViewHandler)
                popup->_loadingViewHandler->Hide();
            const int level = InstanceLevel(upgraded);
            // The level is the one reached, so an upgrade from 2 to 3 pays row 2, the same row the
            // popup priced.
            popup->ConsumeCraftAndUpgradeResources(itemId, level, true);
            if (popup->_playFabInventory)
                popup->_playFabInventory->AddOrUpdateItem(upgraded);
            popup->ShowList(type);
            if (popup->_openCraftResult)
                popup->_openCraftResult(
                    itemId, Hangar::ListTypeName(type), level, true, [self, itemId, type, level] {
                        auto* p = self.get();
                        if (!p)
                            return;
                        UnloadPopup(SceneName::CRAFT_ANIMATION);
                        // Info rows again start at 0: reaching level 3 animates with row 2.
                        const int index = level - 1;
                        if (type == LIST_TYPE::MOD && p->_popupMod) {
                            const auto* mod =
                                p->_cachedMetaModInfo ? p->_cachedMetaModInfo->Find(index, itemId) : nullptr;
                            p->_popupMod->PlayAnimation(itemId, mod ? *mod : DataModels::MetaModInfo{});
                        } else if (type == LIST_TYPE::SKILL && p->_popupBalloon) {
                            const auto* skill = p->_cachedGameBalloonInfo
                                                    ? p->_cachedGameBalloonInfo->Find(index, itemId)
                                                    : nullptr;
                            const auto* balloon = p->_cachedMetaBalloonInfo
                                                      ? p->_cachedMetaBalloonInfo->Find(index, itemId)
                                                      : nullptr;
                            p->_popupBalloon->PlayAnimation(
                                itemId, skill ? *skill : NimbrelServer::CommandData::Incoming::SkillInfo{},
                                balloon ? *balloon : DataModels::MetaBalloonInfo{});
                        } else if (type == LIST_TYPE::HULL && p->_popupHull) {
                            p->_popupHull->PlayAnimation();
                        }
                        if (PopupPart* part = p->PopupOf(type))
                            part->DisableUseButton();
                    });
        },
        [self, type](NimbrelPlayFabErrorCode code) {
            auto* popup = self.get();
            if (!popup)
                return;
            popup->ResyncAfterFailure(type);
            popup->ShowPlayfabErrorMessage(code);
            if (popup->_loadingViewHandler)
                popup->_loadingViewHandler->Hide();
        },
        [self, type](const std::string&) {
            auto* popup = self.get();
            if (!popup)
                return;
            popup->ResyncAfterFailure(type);
            popup->ShowMessage("feedback_error", "ERROR_COULDNT_CONNECT_TO_SERVER");
            if (popup->_loadingViewHandler)
                popup->_loadingViewHandler->Hide();
        });
}

// Repeats on the local copies what the server charged. Without a cost, a player or an inventory it
// changes nothing and sends no events.
void Crafting::ConsumeCraftAndUpgradeResources(const std::string& itemId, int level, bool isUpgrade) {
    const auto* found = Cost(itemId, level - 1);
    if (!found || !_playerInfo || !_playFabInventory)
        return;
    const DataModels::CraftInfo cost = *found;
    // The server has already taken the cost; the caches follow until the next login.
    _playerInfo->SubtractCurrency("GO", cost.gold, false);
    // A craft adds 1 to the total because the new item goes into the inventory only after this
    // call; an upgrade leaves the count as it is.
    EventBroadcaster::Broadcast(
        "game_resource_update",
        {{"name", itemId},
         {"type", "equipable"},
         {"subtype", cost.itemClass},
         {"amount", "1"},
         {"new_total",
          std::to_string(_playFabInventory->GetItemAmountByItemId(itemId) + (isUpgrade ? 0 : 1))},
         {"context", "undefined"},
         {"location", "undefined"},
         {"value", "level-" + std::to_string(level)}});
    // Removal comes before the event, which reads its total afterwards; the amount is negated, so
    // a cost of 20 is sent as -20.
    for (const auto& resource : cost.resources) {
        _playFabInventory->RemoveItemQuantity(resource.itemId, resource.amount);
        EventBroadcaster::Broadcast("game_resource_update",
                                    {{"name", resource.itemId},
                                     {"type", "material"},
                                     {"subtype", "part-" + cost.itemClass},
                                     {"amount", std::to_string(-resource.amount)},
                                     {"new_total", std::to_string(GetNumberOfParts(itemId))},
                                     {"context", "undefined"},
                                     {"location", "undefined"},
                                     {"value", "null"}});
    }
}

} // namespace Nimbrel::Workshop

/*
 * Builds the pick lists of a creation and moves between their pages. AddGroup makes one named
 * group of cards per item id inside the container of its list type, and RemoveItemFromList later
 * finds the group again by that name. GoToList slides the shared lists container to a page and
 * passes the step on to the progress bar. A tap on a card travels from the group's OnCardSelect to
 * OnItemSelect, with the instance id alone.
 */
#include "hangar/workshop/NimbFactory.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/TweenManager.h"
#include "hangar/workshop/ItemInstanceGroup.h"
#include "hangar/workshop/NimbProgressBar.h"
#include "hangar/workshop/TweenSteps.h"
#include "hangar/workshop/WorkshopItems.h"

namespace Nimbrel::Workshop {

namespace {
// This name is the key that ties a group to its item: AddGroup sets it and RemoveItemFromList
// compares against it, so both must build it here.
std::string GroupName(Hangar::LIST_TYPE type, const std::string& itemId) {
    return Hangar::ListTypeName(type) + "--" + itemId;
}
} // namespace

void NimbFactory::Start() {
    Engine::RequireReference(*this, _listsContainer, "_listsContainer");
    Engine::RequireReference(*this, _groupTemplate.empty() ? nullptr : &_groupTemplate, "_groupTemplate");
}

Engine::GameObject* NimbFactory::ListContainer(Hangar::LIST_TYPE listType) const {
    const auto index = static_cast<std::size_t>(listType);
    // A type beyond the vector gives null, just like an unset entry; callers take either as
    // nothing to do.
    return index < _listContainers.size() ? _listContainers[index] : nullptr;
}

void NimbFactory::AddGroup(const std::vector<ItemInstance>& instances, Hangar::LIST_TYPE listType,
                           Engine::Color baseColor) {
    auto* container = ListContainer(listType);
    // The empty check also guards the front() call below.
    if (instances.empty() || !container)
        return;
    auto* object = Engine::Runtime::Current().Instantiate(_groupTemplate, container);
    auto* group = object ? object->GetComponent<ItemInstanceGroup>() : nullptr;
    if (!group)
        return;
    // The first instance names the whole group, so instances must share one item id.
    const std::string& itemId = instances.front().ItemId;
    object->SetName(GroupName(listType, itemId));
    group->SetGroupInfo(itemId, baseColor, listType == Hangar::LIST_TYPE::MOD ? 10 : 5, -1);
    const auto index = static_cast<std::size_t>(listType);
    group->parentScrollRect = index < _listScrollRects.size() ? _listScrollRects[index] : nullptr;
    for (const auto& instance : instances)
        group->Populate(instance, InstanceLevel(instance), false, -1, false);
    group->OnCardSelect = [this](const std::string& instanceId, const std::string&) {
        if (OnItemSelect)
            OnItemSelect(instanceId);
    };
}

void NimbFactory::GoToList(Hangar::LIST_TYPE listType, bool /*forceNextButton*/) {
    // The type changes at once, while the page moves only after the first tween has finished.
    currentListType = listType;
    auto& self = gameObject();
    Engine::GameObject* lists = _listsContainer;
    // A list type of value 2 puts the container at -1140.
    const float x = -kPageWidth * static_cast<float>(listType);
    // The page is switched while the panel is squeezed to 0.8 of its height, and then the panel
    // springs back. The callback outlives this call, so it holds copies of lists and x; self
    // refers to the game object, not to a local.
    TweenSteps::ScaleY(self, 0.8f, 0.15f, Engine::Ease::InBack).OnComplete([&self, lists, x] {
        if (lists) {
            lists->SetActive(true);
            auto& rect = Engine::RectTransform::Ensure(*lists);
            rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
        }
        TweenSteps::ScaleY(self, 1, 0.15f, Engine::Ease::OutBack);
    });
    // Other types map to -1, which BarState ignores, so the bar keeps its last step.
    if (_nimbProgressBar)
        _nimbProgressBar->BarState(listType == Hangar::LIST_TYPE::HULL    ? 0
                                   : listType == Hangar::LIST_TYPE::SKILL ? 1
                                   : listType == Hangar::LIST_TYPE::MOD   ? 2
                                                                          : -1);
}

void NimbFactory::HideLists() {
    currentListType = Hangar::LIST_TYPE::HULL;
    if (!_listsContainer)
        return;
    _listsContainer->SetActive(false);
    Engine::Runtime::Current().tweens().Kill(_listsContainer);
    auto& rect = Engine::RectTransform::Ensure(*_listsContainer);
    // Parks the container one page width to the right of page 0, at 570.
    rect.SetAnchoredPosition({kPageWidth, rect.anchoredPosition().y});
}

void NimbFactory::ClearList(Hangar::LIST_TYPE listType) {
    if (auto* container = ListContainer(listType))
        DestroyChildren(*container);
}

void NimbFactory::RemoveItemFromList(Hangar::LIST_TYPE listType, const std::string& itemId,
                                     const std::string& instanceId) {
    auto* container = ListContainer(listType);
    if (!container)
        return;
    const std::string name = GroupName(listType, itemId);
    // The loop walks a copy, because SelfDestroy may change the container's child list during the
    // pass.
    for (auto* child : std::vector<Engine::GameObject*>(container->children())) {
        if (child->destroyed() || child->name() != name)
            continue;
        // A group goes away with its last card; one that still holds cards stays.
        if (auto* group = child->GetComponent<ItemInstanceGroup>();
            group && group->RemoveItemCountChildren(instanceId) <= 0)
            group->SelfDestroy();
    }
}

void NimbFactory::RemoveModFromList(const std::string& itemId, const std::string& instanceId) {
    RemoveItemFromList(Hangar::LIST_TYPE::MOD, itemId, instanceId);
}

void NimbFactory::ShowProgressHeader() {
    if (_progressHeader)
        TweenSteps::ScaleY(*_progressHeader, 1, 0.3f, Engine::Ease::OutBack);
}

void NimbFactory::HideProgressHeader() {
    if (_progressHeader)
        TweenSteps::ScaleY(*_progressHeader, 0, 0.3f, Engine::Ease::InBack);
}

} // namespace Nimbrel::Workshop

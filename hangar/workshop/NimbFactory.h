#pragma once

#include "data/BackendItems.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "hangar/common/LIST_TYPE.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class ScrollRect;
} // namespace Engine

namespace Nimbrel::Workshop {

class NimbProgressBar;

// The pick lists of a creation: one page per list type of free instances grouped by item id.
class NimbFactory : public Engine::Component {
public:
    // Pages sit side by side this wide; page t shows at -kPageWidth * t.
    static constexpr float kPageWidth = 570;

    std::function<void(const std::string&)> OnItemSelect;
    Hangar::LIST_TYPE currentListType = Hangar::LIST_TYPE::HULL;

    // Set on the template; the lists are indexed by the list type value, NONE to MOD.
    std::string _groupTemplate; // an ItemInstanceGroup
    std::vector<Engine::GameObject*> _listContainers;
    std::vector<Engine::ScrollRect*> _listScrollRects;
    Engine::GameObject* _listsContainer = nullptr;
    Engine::GameObject* _progressHeader = nullptr;
    NimbProgressBar* _nimbProgressBar = nullptr;

    // One group for instances of one item id.
    void AddGroup(const std::vector<ItemInstance>& instances, Hangar::LIST_TYPE listType,
                  Engine::Color baseColor);
    void GoToList(Hangar::LIST_TYPE listType, bool forceNextButton);
    void HideLists();
    void ClearList(Hangar::LIST_TYPE listType);
    void RemoveItemFromList(Hangar::LIST_TYPE listType, const std::string& itemId,
                            const std::string& instanceId);
    void RemoveModFromList(const std::string& itemId, const std::string& instanceId);
    void ShowProgressHeader();
    void HideProgressHeader();

    Engine::GameObject* ListContainer(Hangar::LIST_TYPE listType) const;

protected:
    void Start() override;
};

} // namespace Nimbrel::Workshop

#pragma once

#include "backend/NimbrelPlayFabErrorCode.h"
#include "data/BackendItems.h"
#include "data/LevelTables.h"
#include "hangar/common/LIST_TYPE.h"
#include "hangar/workshop/CraftingContext.h"
#include "shell/scenes/SceneBase.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class PlayerInfo;

namespace Engine {
class Button;
class Canvas;
class GameObject;
class Image;
class ScrollRect;
} // namespace Engine

namespace Nimbrel {
namespace Common {
class LoadingViewHandler;
}
namespace Feedback {
class FeedbackView;
}
namespace PlayFab {
class PlayFabCrafting;
class PlayFabInventory;
} // namespace PlayFab
} // namespace Nimbrel

namespace Nimbrel::Workshop {

class ItemInstanceGroup;
class PopupBalloon;
class PopupHull;
class PopupModifier;
class PopupPart;

// The workshop's crafting popup: a tab per item kind listing the owned items as groups with their
// upgrade cards and, where parts allow, a craft card. Gold and parts are checked here before a
// request; on success the caches lose what the server took and the craft-result popup shows.
class Crafting : public Talvex::SceneManagement::SceneBase<CraftingContext> {
public:
    // Opens the shared craft-result popup (item id, type name, level, upgrade) and runs the given
    // collect step when the player collects; the screen template sets it.
    using OpenCraftResult =
        std::function<void(const std::string&, const std::string&, int, bool, std::function<void()>)>;

    // Set on the template.
    PopupHull* _popupHull = nullptr;
    PopupBalloon* _popupBalloon = nullptr;
    PopupModifier* _popupMod = nullptr;
    Engine::GameObject* _popupsFade = nullptr;
    std::string _groupTemplate; // an ItemInstanceGroup
    Engine::ScrollRect* _groupScrollRect = nullptr;
    Engine::GameObject* _groupContainer = nullptr;
    const LevelMetaShapeInfoDictionary* _cachedMetaShapeInfo = nullptr;
    const LevelMetaBalloonInfoDictionary* _cachedMetaBalloonInfo = nullptr;
    const LevelMetaModInfoDictionary* _cachedMetaModInfo = nullptr;
    const LevelGameBalloonInfoDictionary* _cachedGameBalloonInfo = nullptr;
    const LevelMetaCraftInfoDictionary* _cachedCraftInfo = nullptr;
    PlayerInfo* _playerInfo = nullptr;
    Engine::GameObject* _hullTabLable = nullptr;
    Engine::GameObject* _skillTabLable = nullptr;
    Engine::GameObject* _modTabLable = nullptr;
    Engine::Canvas* _hullTabCanvas = nullptr;
    Engine::Canvas* _skillTabCanvas = nullptr;
    Engine::Canvas* _modTabTabCanvas = nullptr;
    std::vector<Engine::Image*> _tintables;
    OpenCraftResult _openCraftResult;

    void OnSceneContext(std::shared_ptr<CraftingContext> context) override;
    void OnHullTabClick();
    void OnSkillTabClick();
    void OnModTabClick();
    void GoToHangarHome();
    void ShowList(Hangar::LIST_TYPE type);
    void UpdateTabs(Hangar::LIST_TYPE type);
    void OpenPopup(const std::string& itemInstanceId, const std::string& itemId);
    void OnPopupConfirmation(const std::string& itemInstanceId, const std::string& itemId);
    void PopUpActivation(PopupPart& popup, bool active);

    bool IsMaxLevel(const std::string& itemId, int level) const;
    int GetNumberOfParts(const std::string& itemId) const;
    bool HasEnoughGold(const std::string& itemId, int level) const;
    bool HasEnoughParts(const std::string& itemId, int level) const;
    // The parts item of an item: the first resource of its crafting cost.
    std::string PartsItemOf(const std::string& itemId) const;
    // Takes what the server spent from the caches and reports it.
    void ConsumeCraftAndUpgradeResources(const std::string& itemId, int level, bool isUpgrade);

    Hangar::LIST_TYPE currentType() const { return _currentType; }
    const std::map<std::string, ItemInstanceGroup*>& groups() const { return _groupsDict; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const DataModels::CraftInfo* Cost(const std::string& itemId, int index) const;
    int LevelOf(const ItemInstance& instance) const;
    ItemInstanceGroup* GetInstanceGroup(const std::string& itemId, Hangar::LIST_TYPE type);
    PopupPart* PopupOf(Hangar::LIST_TYPE type) const;
    void CraftItem(const std::string& itemId, Hangar::LIST_TYPE type);
    void UpgradeItem(const ItemInstance& instance, Hangar::LIST_TYPE type);
    void ShowPlayfabErrorMessage(PlayFab::NimbrelPlayFabErrorCode code);
    void ResyncAfterFailure(Hangar::LIST_TYPE type);
    void ShowMessage(const std::string& title, const std::string& text);

    Common::LoadingViewHandler* _loadingViewHandler = nullptr;
    Feedback::FeedbackView* _feedbackView = nullptr;
    PlayFab::PlayFabInventory* _playFabInventory = nullptr;
    PlayFab::PlayFabCrafting* _playFabCrafting = nullptr;
    Hangar::LIST_TYPE _currentType = Hangar::LIST_TYPE::HULL;
    std::map<std::string, ItemInstanceGroup*> _groupsDict;
    std::map<std::string, ItemInstance> _playfabItems;
};

} // namespace Nimbrel::Workshop

/*
 * Holds the deck editor's interface and the state its steps share: which instances are taken,
 * whether a nimbrel is being built, and how many slots there are. Items travel through it as
 * instance id strings, and the private getters turn such an id into a level, a weight limit, a
 * weight or a slot count. The context carries results back to the hangar home through callbacks.
 * The level tables are reached through pointers to const, while the deck pointer allows changes.
 */
#pragma once

#include "data/BackendItems.h"
#include "data/LevelTables.h"
#include "hangar/common/LIST_TYPE.h"
#include "hangar/workshop/HangarDeckBuildingContext.h"
#include "shell/scenes/SceneBase.h"

#include <array>
#include <string>
#include <vector>

class PlayerInfo;

namespace Engine {
class Button;
class GameObject;
class LocalizedText;
} // namespace Engine

namespace Nimbrel {
struct UserDeck;
namespace Common {
class LoadingViewHandler;
}
namespace Feedback {
class FeedbackView;
}
namespace PlayFab {
class PlayFabInventory;
class PlayFabProfile;
} // namespace PlayFab
} // namespace Nimbrel

namespace Nimbrel::Workshop {

// Names alone are enough here because the class holds these as pointers or takes them by
// reference. Code that calls into one of them must include its own header.
class CreationZone;
class DeployZone;
class NimbFactory;
class PopupBalloon;
class PopupHull;
class PopupModifier;
class PopupPart;

// The workshop's deck-building popup: the deck over its slots, and a new nimbrel built in three
// steps (hull, balloon, mods) from the instances no deck nimbrel uses. A finished nimbrel joins the
// end of the deck and the whole deck is saved; one taken out changes only the deck in memory,
// which the next whole-deck save stores.
class HangarDeckBuilding : public Talvex::SceneManagement::SceneBase<HangarDeckBuildingContext> {
public:
    // Set on the template.
    NimbFactory* _nimbFactory = nullptr;
    // Not const, unlike the tables below, because the deck is edited in memory between saves. It
    // is a plain pointer, null until set, and this class's destruction does not free it.
    UserDeck* _cachedUserDeck = nullptr;
    const LevelMetaShapeInfoDictionary* _cachedLevelMetaHull = nullptr;
    const LevelMetaBalloonInfoDictionary* _cachedLevelMetaSkill = nullptr;
    const LevelMetaModInfoDictionary* _cachedLevelMetaMod = nullptr;
    const LevelGameBalloonInfoDictionary* _cachedLevelGameSkill = nullptr;
    DeployZone* _deployZone = nullptr;
    Engine::GameObject* _buttonNewNimbrel = nullptr;
    Engine::GameObject* _bgLists = nullptr;
    Engine::LocalizedText* _bgListsTitle = nullptr;
    CreationZone* _creationZone = nullptr;
    Engine::GameObject* _popupBG = nullptr;
    PopupHull* _popupHull = nullptr;
    PopupBalloon* _popupBalloon = nullptr;
    PopupModifier* _popupMod = nullptr;
    Engine::Button* _buttonPrevious = nullptr;
    Engine::Button* _buttonNext = nullptr;
    Engine::Button* _buttonDone = nullptr;
    Engine::Button* _buttonBack = nullptr;

    void OnNimbCreate();
    void NavBack();
    void GoToHangarHome();
    void ShowList(Hangar::LIST_TYPE listType);
    void ShowList(Hangar::LIST_TYPE currentType, bool showNext);
    void UseHull(const std::string& instanceId);
    void UseBalloon(const std::string& instanceId);
    void UseMod(const std::string& instanceId);
    // Outside the tutorial the hangar home leaves the context's OnNimbrelDeploy and
    // OnNimbrelDeployError empty. Calling an empty std::function throws, so each needs a test
    // before it is called.
    void OnNimbDeployed(const std::string& shapeInstanceId, const std::string& balloonInstanceId,
                        const std::vector<std::string>& modifiers);
    void OnModRemove(const std::string& instanceId);
    void OnRemoveModDialogConfirm(const std::string& instanceId);
    void OnNimbRemove(const std::string& shapeInstanceId, const std::string& balloonInstanceId,
                      const std::vector<std::string>& modifiers);
    void MountDeck(const UserDeck& deck);
    void AddCardFromInstances(const std::string& hullId, const std::string& balloonId,
                              const std::vector<std::string>& modIds);
    void UpdateDeckStats();
    void UpdateCardStats();
    // [speed, tiles] of a hull and its mods.
    std::array<int, 2> GetCardStats(const std::string& hullId, const std::vector<std::string>& modIds) const;
    void UpdateWeightBar();
    bool CheckItemsAvailabilityByType(Hangar::LIST_TYPE listType) const;
    void UpdateDeploySlot(const std::string& instanceId, Hangar::LIST_TYPE listType);
    void RemoveDeployableSlot();
    // The hull's id is enough to pick out a nimbrel: a new one is built only from instances no
    // deck nimbrel uses, so a hull belongs to one nimbrel at a time.
    void RemoveNimbFromCachedDeck(const std::string& shapeInstanceId);
    void SwapCreationAndDeploy(bool showDeploy);
    void HideLists();
    void ActivePopup(PopupPart& popup, bool active);

    // Returns the live list, not a copy. A caller that loops over it while ids are added or
    // removed would be left with invalid iterators, so copy it first in that case.
    const std::vector<std::string>& instancesInUse() const { return _instancesInUse; }
    bool creationMode() const { return _creationMode; }
    int numOfSlots() const { return _numOfSlots; }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnItemSelect(const std::string& instanceId);
    // The id comes without its kind, so hulls, balloons and mods can be told apart in the list
    // only by ids that are unique across all three.
    void AddInstanceToInUseList(const std::string& id);
    void AddInstancesToInUseList(const std::vector<std::string>& ids);
    void RemoveInstanceFromInUseList(const std::string& id);
    void RemoveInstancesFromInUseList(const std::vector<std::string>& ids);
    const ItemInstance* GetItemInstance(const std::string& instanceId) const;
    int GetInstanceLevel(const std::string& instanceId) const;
    int GetHullSlots(const std::string& instanceId) const;
    int GetHullMaxWeight(const std::string& instanceId) const;
    int GetSkillWeight(const std::string& instanceId) const;
    int GetModWeight(const std::string& instanceId) const;
    void ShowAlert(const std::string& text);

    PlayFab::PlayFabInventory* _playFabInventory = nullptr;
    PlayFab::PlayFabProfile* _playFabProfile = nullptr;
    Feedback::FeedbackView* _feedbackView = nullptr;
    Common::LoadingViewHandler* _loadingViewHandler = nullptr;
    // The vector itself neither rejects a repeated id nor sorts, and finding an id in it is a
    // linear search.
    std::vector<std::string> _instancesInUse;
    bool _creationMode = false;
    int _numOfSlots = 0;
};

} // namespace Nimbrel::Workshop

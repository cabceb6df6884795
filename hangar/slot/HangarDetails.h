/*
 * Turns card clicks in the slot editor into equip, unequip, craft and upgrade requests for the
 * Nimbrel held in _currentNimbrel. The public entry points take one item kind each, while the
 * private side uses Engine::Routine members and templates written once over a Kind. Craft, upgrade
 * and save report back through callbacks, so a caller must put follow-up work in the callback and
 * not after the call. The slot number, the deck position and the Nimbrel being edited are separate
 * fields that have to be changed together.
 */
#pragma once

#include "backend/NimbrelPlayFabErrorCode.h"
#include "data/MetaNimbrelInstance.h"
#include "engine/Routine.h"
#include "hangar/common/LIST_TYPE.h"
#include "hangar/slot/HangarDetailsContext.h"
#include "shell/scenes/SceneBase.h"

#include <functional>
#include <memory>
#include <string>

// Forward declarations are enough here because the class holds only pointers to these types; a
// source file that dereferences one must include its full header.
class PlayerInfo;

namespace Engine {
class Button;
}

namespace Nimbrel {
struct MetaInstanceDescriptors;
struct UserDeck;
} // namespace Nimbrel

namespace Nimbrel::Feedback {
class FeedbackView;
}

namespace Nimbrel::PlayFab {
class PlayFabCrafting;
class PlayFabInventory;
class PlayFabProfile;
} // namespace Nimbrel::PlayFab

namespace Nimbrel::Scene {
class Profile;
}

namespace Nimbrel::Common {
class LoadingViewHandler;
}

namespace Nimbrel::Hangar {

class HangarNavBarView;
class HangarSkillView;
class HullWeightBarView;
class InventoryView;
class NimbrelView;
class PopupView;

// HANGAR_DETAILS in the slot hangar: the editor of one deck slot. Every equip and unequip is saved
// at once through the deck save, which mirrors the change into the deck and the item records before
// the widgets refresh; crafts and upgrades are paid on the server and shown in CRAFT_ANIMATION.
class HangarDetails : public Talvex::SceneManagement::SceneBase<HangarDetailsContext> {
public:
    // These pointers start as null, so code must not dereference them before they have been
    // assigned.
    MetaInstanceDescriptors* _metaInstanceDescriptors = nullptr;
    UserDeck* _userDeck = nullptr;
    PlayerInfo* _playerInfo = nullptr;
    Scene::Profile* _profile = nullptr;
    HangarNavBarView* _navBarView = nullptr;
    InventoryView* _inventoryView = nullptr;
    HullWeightBarView* _hullWeightBarView = nullptr;
    NimbrelView* _nimbrelView = nullptr;
    HangarSkillView* _skillView = nullptr;
    PopupView* _popupView = nullptr;
    Engine::Button* _buttonBack = nullptr;

    void OnSceneContext(std::shared_ptr<HangarDetailsContext> context) override;

    void PopulateInventory();
    void SetSelectedNimbrel(const DataModels::MetaNimbrelInstance& nimbrel);
    void OnNavBarSlotClick(int slotIndex);

    void CurrentNimbHullClick(const DataModels::MetaHullInstance& hull);
    void CurrentNimbSkillClick(const DataModels::MetaSkillInstance& skill);
    void CurrentNimbModClick(const DataModels::MetaModInstance& mod);
    void CurrentNimbWeightBarClick();
    void InventoryCardHullClick(const DataModels::MetaHullInstance& hull);
    void InventoryCardSkillClick(const DataModels::MetaSkillInstance& skill);
    void InventoryCardModClick(const DataModels::MetaModInstance& mod);
    void InventoryCardHullPartClick(const DataModels::MetaHullPartInstance& part);
    void InventoryCardSkillPartClick(const DataModels::MetaSkillPartInstance& part);
    void InventoryCardModPartClick(const DataModels::MetaModPartInstance& part);

    void EquipHull(const DataModels::MetaHullInstance& hull);
    void EquipSkill(const DataModels::MetaSkillInstance& skill);
    void EquipMod(const DataModels::MetaModInstance& mod);
    void UnequipHull(const DataModels::MetaHullInstance& hull);
    void UnequipSkill(const DataModels::MetaSkillInstance& skill);
    void UnequipMod(const DataModels::MetaModInstance& mod);

    // The part arrives by reference, but Craft takes its own copy, so the caller's object need not
    // outlive this call. The completion receives the crafted item, a different type from the part
    // that was passed in.
    void CraftHull(const DataModels::MetaHullPartInstance& part,
                   std::function<void(const DataModels::MetaHullInstance&)> completion);
    void CraftSkill(const DataModels::MetaSkillPartInstance& part,
                    std::function<void(const DataModels::MetaSkillInstance&)> completion);
    void CraftMod(const DataModels::MetaModPartInstance& part,
                  std::function<void(const DataModels::MetaModInstance&)> completion);
    void UpgradeHull(const DataModels::MetaHullInstance& item,
                     std::function<void(const DataModels::MetaHullInstance&)> completion);
    void UpgradeSkill(const DataModels::MetaSkillInstance& item,
                      std::function<void(const DataModels::MetaSkillInstance&)> completion);
    void UpgradeMod(const DataModels::MetaModInstance& item,
                    std::function<void(const DataModels::MetaModInstance&)> completion);
    void ShowCraftNUpgradeAnimation(const std::string& itemId, const std::string& type, int level,
                                    bool isUpgrade, std::function<void()> onLoaded,
                                    std::function<void()> onCollectClick);
    void ShowPlayfabErrorMessage(PlayFab::NimbrelPlayFabErrorCode code);

    // Returns a reference to the live member, so a caller that keeps it sees the next slot change
    // or edit; copy the value to hold on to a snapshot.
    const DataModels::MetaNimbrelInstance& currentNimbrel() const { return _currentNimbrel; }
    int currentSlotIndex() const { return _currentSlotIndex; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Saves m; onSaved runs once the deck and the records hold it. A failed save changes nothing.
    Engine::Routine Save(DataModels::MetaNimbrelInstance m, std::function<void()> onSaved);
    // Only hulls have dedicated replace and confirm routines; skills and mods have no counterpart
    // here. The hull is taken by value so that the routine owns it for as long as it runs.
    Engine::Routine ReplaceHull(DataModels::MetaHullInstance hull);
    Engine::Routine ConfirmUnequipHull(DataModels::MetaHullInstance hull);
    // Kind is a traits type that must supply nested Part and Item types, which ties each part to
    // the item it yields. An unsuitable Kind fails at compile time.
    template <class Kind>
    Engine::Routine Craft(typename Kind::Part part,
                          std::function<void(const typename Kind::Item&)> completion);
    template <class Kind>
    Engine::Routine Upgrade(typename Kind::Item item,
                            std::function<void(const typename Kind::Item&)> completion);
    template <class Kind> void AfterCraftOrUpgrade(const typename Kind::Part& part);
    void ResyncAfterFailure();
    void Alert(const std::string& message);
    DataModels::MetaNimbrelInstance EmptyNimbrel(int slot) const;
    // Hands back a separate object, so a change can be prepared on the result and passed to Save,
    // leaving the deck as it was if the save fails.
    DataModels::MetaNimbrelInstance DeckNimbrelOrEmpty(int slot) const;
    // A slot number is not a position in the deck's list, so convert with this before indexing the
    // deck.
    int DeckIndexOfSlot(int slot) const;
    template <class Item> void RefreshFree(Item item);

    DataModels::MetaNimbrelInstance _currentNimbrel;
    // Starts at -1, which is no valid list position, whereas the slot index below starts at 0, a
    // real slot. Test for a negative value before using it as an index.
    int _currentSlotNimbIndex = -1;
    int _currentSlotIndex = 0;
    Common::LoadingViewHandler* _loadingViewHandler = nullptr;
    Feedback::FeedbackView* _feedbackView = nullptr;
    PlayFab::PlayFabProfile* _playFabProfile = nullptr;
    PlayFab::PlayFabCrafting* _playFabCrafting = nullptr;
    PlayFab::PlayFabInventory* _playFabInventory = nullptr;
    // Callbacks held outside this screen (the craft-result popup's collect) check it still lives.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace Nimbrel::Hangar

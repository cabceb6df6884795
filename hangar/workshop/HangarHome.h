#pragma once

#include "hangar/workshop/HangarHomeContext.h"
#include "shell/scenes/SceneBase.h"

#include <memory>
#include <string>
#include <vector>

class PlayerInfo;

namespace Engine {
class Button;
class GameObject;
} // namespace Engine

namespace Nimbrel::Common {
class LoadingViewHandler;
}

namespace Nimbrel::Scene {
struct MAPsDescriptor;
struct BaseMessagesDescriptor;
class HandHelper;
class Dialog;
} // namespace Nimbrel::Scene

namespace Nimbrel::Workshop {

// The workshop hangar's home: the buttons of the deck-building and crafting popups, each opened
// half a second of real time after its tap with the busy overlay up, and the craft-and-equip
// tutorial a new player meets here.
class HangarHome : public Talvex::SceneManagement::SceneBase<HangarHomeContext> {
public:
    static constexpr const char* HandResource = "HandCanvasHangar";
    static constexpr const char* DialogResource = "DialogCanvasHangar";

    // Set on the template.
    Engine::GameObject* _containerButtons = nullptr;
    Engine::Button* _buttonDeckBuilding = nullptr;
    Engine::Button* _buttonCrafting = nullptr;
    PlayerInfo* _playerInfo = nullptr;
    std::vector<std::shared_ptr<Scene::MAPsDescriptor>> _tutorHandDescriptors;           // 14 entries
    std::vector<std::shared_ptr<Scene::BaseMessagesDescriptor>> _tutorDialogDescriptors; // 6 entries

    std::map<SceneManagement::SceneName, Talvex::SceneManagement::SceneContextPtr> AddonContexts() override;
    void OnSceneContext(std::shared_ptr<HangarHomeContext> context) override;

    void GoToDeckBuilding();
    void GoToCrafting();
    void ShowButtonsAndMenu();
    void HideButtonsAndMenu();
    void TutorialCraftStart();
    void TutorialEquipStart();
    void OnCloseDialog(const std::string& id);
    void OnCloseHand(int id);
    void OnNimbrelDeploy();
    void OnNimbrelDeployError();
    void OnCraftComplete();
    void OnCraftCollect();
    void OnCraftError();
    void OnClosePopup();

    Scene::HandHelper* hand() const { return _hand; }
    Scene::Dialog* dialog() const { return _dialog; }
    bool tutorialCraftCompleted() const { return _tutorialCraftCompleted; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine LoadHelpers();
    bool Completed(const std::string& tutorial) const;
    void ShowHand(int index, bool blocking);
    void CloseHand();
    void ShowDialog(int index);
    void BroadcastStep(const std::string& stepNumber, const std::string& type, const std::string& subtype);

    Common::LoadingViewHandler* _loadingViewHandler = nullptr;
    Scene::HandHelper* _hand = nullptr;
    Scene::Dialog* _dialog = nullptr;
    bool _tutorialCraftCompleted = false;
};

} // namespace Nimbrel::Workshop

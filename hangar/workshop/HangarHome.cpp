/*
 * Opens the deck-building and crafting popups and leads a new player through the tutorial, a chain
 * of dialogs and pointing hands. The scene's context starts LoadHelpers, which loads the two
 * tutorial canvases and opens the first dialog. From there each step is triggered by an event: a
 * closed dialog, a closed hand, or a callback placed in a popup's context. No current step is
 * stored; the chain lives in the dialog ids and hand numbers that the two close handlers compare.
 * The player's completed list and one local flag decide which tutorial runs.
 */
#include "hangar/workshop/HangarHome.h"

#include "data/PlayerInfo.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "hangar/workshop/CraftingContext.h"
#include "hangar/workshop/HangarDeckBuildingContext.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/CameraState.h"
#include "shell/scenes/SceneControl.h"
#include "shell/tutorial/BaseMessagesDescriptor.h"
#include "shell/tutorial/Dialog.h"
#include "shell/tutorial/HandHelper.h"
#include "shell/tutorial/MAPsDescriptor.h"
#include "shell/tutorial/NimbrelTutorialSteps.h"
#include "shell/ui/LoadingViewHandler.h"
#include "shell/ui/MenuBar.h"
#include "shell/ui/MenuBarContext.h"

#include <algorithm>

namespace Nimbrel::Workshop {

using SceneManagement::SceneName;
using Talvex::SceneManagement::SceneControl;

namespace {

// Turns a missing scene control and a SceneError from the lookup alike into null, so callers need
// only one test and the home still works without a menu bar.
Common::MenuBar::MenuBar* FindMenuBar() {
    auto* control = SceneControl::Instance();
    if (!control)
        return nullptr;
    try {
        return control->GetScene<Common::MenuBar::MenuBar>();
    } catch (const Talvex::SceneManagement::SceneError&) {
        return nullptr;
    }
}

// Uses find, not the index operator, because the table is const. An unknown key gives an empty
// string, and the step event is then sent with an empty step number.
std::string Step(const NimbrelTutorialSteps::Table& table, const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

} // namespace

// Both objects are found by tag. If the overlay is not found, the pointer stays null, which is why
// each later use tests it.
void HangarHome::Awake() {
    auto& runtime = Engine::Runtime::Current();
    if (auto* camera = runtime.FindWithTag("MainCamera"))
        if (auto* state = camera->GetComponent<CameraState>())
            state->UpdateCameraState("normal");
    if (auto* object = runtime.FindWithTag(Common::LoadingViewHandler::Tag))
        _loadingViewHandler = object->GetComponent<Common::LoadingViewHandler>();
}

void HangarHome::Start() {
    Engine::RequireReference(*this, _containerButtons, "_containerButtons");
    Engine::RequireReference(*this, _playerInfo, "_playerInfo");
    if (_buttonDeckBuilding)
        _buttonDeckBuilding->onClick.AddListener([this] { GoToDeckBuilding(); }, this);
    if (_buttonCrafting)
        _buttonCrafting->onClick.AddListener([this] { GoToCrafting(); }, this);
}

std::map<SceneName, Talvex::SceneManagement::SceneContextPtr> HangarHome::AddonContexts() {
    return {{SceneName::MENU_BAR, Common::MenuBar::MenuBarContext::Init(SceneName::HANGAR, false)}};
}

// The tutorial starts from here, not from Start, so it begins only once the scene has been given
// its context.
void HangarHome::OnSceneContext(std::shared_ptr<HangarHomeContext> /*context*/) {
    StartRoutine(LoadHelpers());
}

// No player info or no completed list counts as not completed, so in that case the tutorial is
// offered rather than skipped.
bool HangarHome::Completed(const std::string& tutorial) const {
    if (!_playerInfo || !_playerInfo->tutorialsCompleted)
        return false;
    const auto& done = *_playerInfo->tutorialsCompleted;
    return std::find(done.begin(), done.end(), tutorial) != done.end();
}

Engine::Routine HangarHome::LoadHelpers() {
    _tutorialCraftCompleted = Completed("TutorialCraft");
    // With both tutorials done the canvases are never loaded. The hand and dialog pointers then
    // stay null, and ShowHand, CloseHand and ShowDialog quietly do nothing.
    if (_tutorialCraftCompleted && Completed("TutorialEquip"))
        co_return;
    auto& runtime = Engine::Runtime::Current();
    // Both loads start before the wait, so they run side by side and the loop below ends when the
    // slower one is done.
    auto hand = runtime.LoadAsync(HandResource);
    auto dialog = runtime.LoadAsync(DialogResource);
    while (!hand->isDone || !dialog->isDone)
        co_await Engine::NextFrame();
    auto* handObject = runtime.Instantiate(HandResource, &gameObject());
    auto* dialogObject = runtime.Instantiate(DialogResource, &gameObject());
    _hand = handObject ? handObject->GetComponentInChildren<Scene::HandHelper>(true) : nullptr;
    _dialog = dialogObject ? dialogObject->GetComponentInChildren<Scene::Dialog>(true) : nullptr;
    // The tutorial needs both canvases: if either is missing, it logs an error and ends before a
    // listener is added or a step shown.
    if (!_hand || !_dialog) {
        Engine::Log::Error("HangarHome: the tutorial canvases " + std::string(HandResource) + " and " +
                           DialogResource + " are missing");
        co_return;
    }
    // The listeners must be in place before the first dialog opens, since closing that dialog is
    // what moves the tutorial on.
    _hand->OnClick.AddListener([this](int id) { OnCloseHand(id); }, this);
    _dialog->OnClick.AddListener([this](const std::string& id) { OnCloseDialog(id); }, this);
    // Crafting comes first. A player with only "TutorialEquip" on the list still starts with
    // crafting; one with only "TutorialCraft" goes straight to equipping.
    if (_tutorialCraftCompleted)
        TutorialEquipStart();
    else
        TutorialCraftStart();
}

// The index picks the descriptor and is also handed to the helper as the sequence's number;
// OnCloseHand switches on these same numbers. With 14 descriptors 0 to 13 are valid, and an index
// such as 14 shows nothing. Reordering the descriptors would therefore break the chain.
void HangarHome::ShowHand(int index, bool blocking) {
    if (!_hand || index < 0 || static_cast<std::size_t>(index) >= _tutorHandDescriptors.size())
        return;
    _hand->SetSequenceDescriptor(_tutorHandDescriptors[static_cast<std::size_t>(index)], index);
    _hand->ShowHelper(blocking);
}

void HangarHome::CloseHand() {
    if (_hand)
        _hand->CloseDialog();
}

// Dialogs are opened by index but recognised by their string id when they close, so a descriptor's
// position and its id must both agree with OnCloseDialog.
void HangarHome::ShowDialog(int index) {
    if (!_dialog || index < 0 || static_cast<std::size_t>(index) >= _tutorDialogDescriptors.size())
        return;
    _dialog->SetDialogDescriptor(_tutorDialogDescriptors[static_cast<std::size_t>(index)]);
    _dialog->ShowDialog();
}

void HangarHome::BroadcastStep(const std::string& stepNumber, const std::string& type,
                               const std::string& subtype) {
    EventBroadcaster::Broadcast("game_tutorial_step", {{"step_number", stepNumber},
                                                       {"context", "ftue"},
                                                       {"location", "hangar"},
                                                       {"type", type},
                                                       {"subtype", subtype}});
}

void HangarHome::TutorialCraftStart() {
    ShowDialog(0);
    BroadcastStep(Step(NimbrelTutorialSteps::StartSteps, "crafting"), "crafting", "null");
}

void HangarHome::TutorialEquipStart() {
    ShowDialog(1);
    BroadcastStep(Step(NimbrelTutorialSteps::StartSteps, "equiping"), "equiping", "null");
}

// The menu bar is looked up anew on each call instead of being kept, so no pointer to another
// scene's object is held between popups.
void HangarHome::ShowButtonsAndMenu() {
    if (_containerButtons)
        _containerButtons->SetActive(true);
    if (auto* menuBar = FindMenuBar())
        menuBar->Show(nullptr);
}

void HangarHome::HideButtonsAndMenu() {
    if (_containerButtons)
        _containerButtons->SetActive(false);
    if (auto* menuBar = FindMenuBar())
        menuBar->Hide();
}

void HangarHome::GoToDeckBuilding() {
    if (_loadingViewHandler)
        _loadingViewHandler->Show();
    // Read before the wait and passed along, so the context, the callbacks and the first hand all
    // follow the same answer.
    const bool tutorial = !Completed("TutorialEquip");
    // The home and the flag are parameters, not captures. A coroutine copies its parameters into
    // its own frame, whereas captures live in the lambda object, a temporary that is gone by the
    // time the wait ends.
    StartRoutine([](HangarHome* home, bool isTutorial) -> Engine::Routine {
        co_await Engine::WaitRealSeconds(0.5);
        home->HideButtonsAndMenu();
        auto popupContext = std::make_shared<HangarDeckBuildingContext>();
        popupContext->isTutorial = isTutorial;
        // The popup's callbacks may run after the home is gone. They hold this reference instead
        // of a bare pointer and do nothing when it yields null.
        Engine::Ref<HangarHome> self(home);
        popupContext->OnClose = [self] {
            if (auto* h = self.get())
                h->ShowButtonsAndMenu();
        };
        // Only a tutorial run reports deployments back to the home; otherwise the two callbacks
        // stay empty.
        if (isTutorial) {
            popupContext->OnNimbrelDeploy = [self] {
                if (auto* h = self.get())
                    h->OnNimbrelDeploy();
            };
            popupContext->OnNimbrelDeployError = [self] {
                if (auto* h = self.get())
                    h->OnNimbrelDeployError();
            };
        }
        if (auto* control = SceneControl::Instance())
            control->LoadPopupScene(SceneName::HANGAR_DETAILS, popupContext, [self, isTutorial] {
                auto* h = self.get();
                if (!h)
                    return;
                if (h->_loadingViewHandler)
                    h->_loadingViewHandler->Hide();
                // Hand 8 opens the deck-building sequence, and OnCloseHand carries it on. It waits
                // for the load callback so that the popup is there to point at.
                if (isTutorial)
                    h->ShowHand(8, true);
            });
    }(this, tutorial));
}

void HangarHome::GoToCrafting() {
    if (_loadingViewHandler)
        _loadingViewHandler->Show();
    StartRoutine([](HangarHome* home) -> Engine::Routine {
        co_await Engine::WaitRealSeconds(0.5);
        home->HideButtonsAndMenu();
        auto popupContext = std::make_shared<CraftingContext>();
        Engine::Ref<HangarHome> self(home);
        // Wraps a member function in a callback that first checks that the home still exists, so
        // the five hooks below need not repeat the test.
        auto call = [self](void (HangarHome::*hook)()) {
            return [self, hook] {
                if (auto* h = self.get())
                    (h->*hook)();
            };
        };
        popupContext->OnClose = call(&HangarHome::ShowButtonsAndMenu);
        // This test reads the local flag, while the dialog after loading depends on the player's
        // completed list. The two can differ once hand 3 has been closed.
        if (!home->_tutorialCraftCompleted) {
            popupContext->OnCraftComplete = call(&HangarHome::OnCraftComplete);
            popupContext->OnCraftCollect = call(&HangarHome::OnCraftCollect);
            popupContext->OnClosePopup = call(&HangarHome::OnClosePopup);
            popupContext->OnCraftError = call(&HangarHome::OnCraftError);
        }
        if (auto* control = SceneControl::Instance())
            control->LoadPopupScene(SceneName::CRAFTING, popupContext, [self] {
                auto* h = self.get();
                if (!h)
                    return;
                if (h->_loadingViewHandler)
                    h->_loadingViewHandler->Hide();
                if (!h->Completed("TutorialCraft"))
                    h->ShowDialog(2);
            });
    }(this));
}

// Maps each closed dialog to the next step; an id not listed here ends the chain without effect.
// The intro, screen and equip dialogs lead to hands 0, 1 and 7, and the closing dialogs lead on to
// one another.
void HangarHome::OnCloseDialog(const std::string& id) {
    if (id == "tutorial_dialog_craft_ostrevia_intro")
        ShowHand(0, true);
    else if (id == "tutorial_dialog_craft_screen_desc")
        ShowHand(1, true);
    else if (id == "tutorial_dialog_equip_item")
        ShowHand(7, true);
    else if (id == "tutorial_dialog_equip_complete") {
        ShowDialog(4);
        BroadcastStep(Step(NimbrelTutorialSteps::CompletedSteps, "FTUE_completed"), "ftue_completed",
                      "completed");
    } else if (id == "tutorial_dialog_equip_combinations")
        ShowDialog(5);
    else if (id == "tutorial_dialog_equip_bye")
        if (auto* menuBar = FindMenuBar()) {
            menuBar->ChangeScreen(SceneName::ARENA);
            menuBar->Show(nullptr);
        }
}

// The order is not numeric: 1, 2, 3 in crafting, 6 to start equipping, then 8, 9, 12, 10, 13, 11
// in deck building. Hands 0, 4, 5, 7 and 11 have no follower here; after them the next step comes
// from a popup's opening or its callbacks.
void HangarHome::OnCloseHand(int id) {
    switch (id) {
    case 1:
        ShowHand(2, true);
        break;
    case 2:
        ShowHand(3, true);
        break;
    case 3:
        // Changes only this object, not the player's completed list. The hooks already given to
        // the open crafting popup stay in place, so hands 4 to 6 can still follow.
        _tutorialCraftCompleted = true;
        break;
    case 6:
        TutorialEquipStart();
        break;
    case 8:
        ShowHand(9, true);
        break;
    case 9:
        ShowHand(12, true);
        break;
    case 12:
        ShowHand(10, true);
        break;
    case 10:
        ShowHand(13, true);
        break;
    case 13:
        ShowHand(11, true);
        break;
    default:
        break;
    }
}

// The hand does not block, unlike most others, and no earlier hand is closed first.
void HangarHome::OnCraftComplete() {
    ShowHand(4, false);
}

void HangarHome::OnCraftCollect() {
    CloseHand();
    ShowHand(5, false);
}

void HangarHome::OnClosePopup() {
    CloseHand();
    ShowHand(6, true);
}

// Goes back to hand 3 so the player can try the craft again; closing it sets the flag once more,
// which changes nothing.
void HangarHome::OnCraftError() {
    CloseHand();
    ShowHand(3, true);
}

// The completion is recorded before the dialog opens, so the next visit to deck building is no
// longer a tutorial run.
void HangarHome::OnNimbrelDeploy() {
    if (_playerInfo)
        _playerInfo->AddCompletedTutorial("TutorialEquip");
    ShowDialog(3);
}

// Points at hand 11 again, the last of the deck-building sequence, instead of restarting from hand
// 8.
void HangarHome::OnNimbrelDeployError() {
    CloseHand();
    ShowHand(11, true);
}

} // namespace Nimbrel::Workshop

/*
 * Lets a debug button mark a fixed list of tutorials as completed and restart from the intro
 * scene. Awake checks the references and hooks up the click, Start finds the backend profile and
 * decides whether the button is usable, and the click handler sends the list and changes scene.
 * Each reference is tested again before use, so one that is not set drops only its own step.
 */
#include "backend/debug/DebugModeTutorialHandler.h"

#include "backend/PlayFabProfile.h"
#include "data/PlayerInfo.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "shell/debug/DebugModeHandle.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"

#include <algorithm>
#include <optional>

const std::vector<std::string> DebugModeTutorialHandler::SkippedTutorials = {
    "basic_shot", "shoot_shapes", "skill_tease",       "basic_skill",   "cycle_A",
    "cycle_B",    "cycle_C",      "TutorialOpenChest", "TutorialCraft", "TutorialEquip"};

void DebugModeTutorialHandler::Awake() {
    Engine::RequireReference(*this, _playerInfo, "_playerInfo");
    Engine::RequireReference(*this, _button, "_button");
    Engine::RequireReference(*this, _debugCanvas, "_debugCanvas");
    Engine::RequireReference(*this, _handle, "_handle");
    if (_button)
        _button->onClick.AddListener([this] { OnSkipTutorialClicked(); }, this);
}

void DebugModeTutorialHandler::Start() {
    auto* playFab = Engine::Runtime::Current().FindWithTag("PlayFab");
    // Stays null when no object carries the tag; the click then logs an error and still goes to
    // the intro.
    _profile = playFab ? playFab->GetComponent<Nimbrel::PlayFab::PlayFabProfile>() : nullptr;
    if (!_button || !_playerInfo)
        return;
    const auto& done = _playerInfo->tutorialsCompleted;
    // Only "basic_skill" is tested, not the whole list. Without a completed list the button stays
    // usable.
    _button->interactable = !done || std::find(done->begin(), done->end(), "basic_skill") == done->end();
}

void DebugModeTutorialHandler::OnSkipTutorialClicked() {
    // The intro signs in again and reads whatever the backend kept; the change does not wait for it.
    if (_profile)
        _profile->AddCompletedTutorials(SkippedTutorials, nullptr, nullptr);
    else
        Engine::Log::Error("DebugModeTutorialHandler: no backend profile to record the skip");
    if (_handle)
        _handle->Close();
    // Prevents a second click from sending the list again while the intro loads.
    if (_button)
        _button->interactable = false;
    if (_debugCanvas)
        _debugCanvas->SetActive(false);
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->LoadMainScene(Nimbrel::SceneManagement::SceneName::INTRO, nullptr, std::nullopt,
                               std::nullopt, true);
}

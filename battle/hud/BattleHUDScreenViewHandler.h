#pragma once

#include "battle/scene/PlayerType.h"
#include "engine/Component.h"

#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
} // namespace Engine

namespace Nimbrel::Scene {

class FormationBar;
class PlayerHUD;
class SkillBar;
class SkillInfoHUD;
class Timer;
class ToggleBoardButton;

// The front of the battle HUD: the battle controller shows names, energy, skills, the rival's
// formations, the board toggle, the skill confirmation and the turn timer through it.
class BattleHUDScreenViewHandler : public Engine::Component {
public:
    // ---- set on the template
    PlayerHUD* localPlayerHUD = nullptr;
    PlayerHUD* rivalPlayerHUD = nullptr;
    SkillBar* skillBar = nullptr;
    SkillInfoHUD* skillInfoHUD = nullptr;
    FormationBar* formationsBar = nullptr;
    ToggleBoardButton* toggleBoardButton = nullptr;
    Engine::GameObject* _skillConfirmationHUD = nullptr;
    Engine::Button* _skillConfirmButton = nullptr; // on the confirmation panel
    Engine::Button* _skillCancelButton = nullptr;

    int _localTotalEnergy = 0;
    int _localEnergy = 0;
    int _rivalEnergy = 0;
    int _rivalTotalEnergy = 0;

    Engine::AudioSource* _audioSource = nullptr;
    std::vector<std::shared_ptr<const Engine::AudioClip>> _skillConfirmationAudioClips;
    Timer* _timer = nullptr; // may be absent: the counter operations then do nothing

    void UpdatePlayerName(PlayerType type, const std::string& playerName);
    void SetActiveConfirmationHUD(bool active);
    // After delay seconds of game time, lights up the panel of the player to move.
    void SetFocus(bool isLocalPlayer, float delay);
    void SetCounter(int totalCounter);
    void ShowCounter();
    void HideCounter();
    void DisableCounter();
    void UpdatePlayerEnergy(PlayerType type, int current);
    // Grows the pool to total, then shows current.
    void UpdatePlayerEnergy(PlayerType type, int total, int current);
    void EnableSkillInteraction(int energy);
    // With the local player's last known energy.
    void EnableSkillInteraction();
    void PlaySkillActivationSound();
    PlayerHUD* GetHUDForPlayer(PlayerType type) const;
};

} // namespace Nimbrel::Scene

/*
 * Passes the battle's state on to the two player panels, the skill bar, the timer and the
 * confirmation panel, and does nothing for a part that is unset. Energy is also stored here,
 * because the skill bar can be enabled later without the caller naming an amount. Focus changes
 * run as tweens keyed by the image or panel they animate, so a new change replaces the one still
 * running on that object.
 */
#include "battle/hud/BattleHUDScreenViewHandler.h"

#include "battle/hud/NewEnergyBar.h"
#include "battle/hud/PlayerHUD.h"
#include "battle/hud/SkillBar.h"
#include "battle/hud/Timer.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

#include <string>

namespace Nimbrel::Scene {

namespace {
constexpr Engine::Color kUnfocused = Engine::Color::FromBytes(116, 116, 116, 255);
constexpr float kTintSeconds = 0.5f;
constexpr float kScaleSeconds = 0.3f;
constexpr float kUnfocusedScale = 0.85f;

void Tint(PlayerHUD* hud, Engine::Color to, float delay) {
    if (!hud)
        return;
    auto& tweens = Engine::Runtime::Current().tweens();
    for (auto* image : hud->tintedImages) {
        if (!image)
            continue;
        // Without this, an earlier tint still running or waiting on its delay would write the same
        // colour as the new one. It finds that tween through the target set below.
        tweens.Kill(image);
        tweens
            .To<Engine::Color>([image] { return image->color; },
                               [image](Engine::Color c) { image->color = c; }, to, kTintSeconds)
            .SetDelay(delay)
            .SetTarget(image);
    }
}

void ScaleTo(PlayerHUD* hud, float to, float delay) {
    if (!hud)
        return;
    // The panel's game object serves as the tween's target, apart from the images that Tint uses,
    // so killing a scale tween leaves the tints running.
    Engine::GameObject* panel = &hud->gameObject();
    auto& tweens = Engine::Runtime::Current().tweens();
    tweens.Kill(panel);
    tweens
        .To<Engine::Vector3>([panel] { return panel->transform.localScale; },
                             [panel](Engine::Vector3 s) { panel->transform.localScale = s; },
                             Engine::Vector3{to, to, to}, kScaleSeconds)
        .SetDelay(delay)
        .SetTarget(panel);
}
} // namespace

PlayerHUD* BattleHUDScreenViewHandler::GetHUDForPlayer(PlayerType type) const {
    switch (type) {
    case PlayerType::Local:
        return localPlayerHUD;
    case PlayerType::Rival:
        return rivalPlayerHUD;
    }
    // Reached only by a value outside the two cases; callers check for null, which also covers a
    // panel that was never set.
    return nullptr;
}

void BattleHUDScreenViewHandler::UpdatePlayerName(PlayerType type, const std::string& playerName) {
    if (auto* hud = GetHUDForPlayer(type); hud && hud->nameLabel)
        hud->nameLabel->text = playerName;
}

void BattleHUDScreenViewHandler::SetActiveConfirmationHUD(bool active) {
    if (_skillConfirmationHUD)
        _skillConfirmationHUD->SetActive(active);
}

// With isLocalPlayer true and a delay of 1, the local panel goes to white and scale 1 while the
// rival's goes to grey and 0.85. Scaling ends at about 1.3 seconds and tinting at 1.5.
void BattleHUDScreenViewHandler::SetFocus(bool isLocalPlayer, float delay) {
    Tint(localPlayerHUD, isLocalPlayer ? Engine::Color::White() : kUnfocused, delay);
    Tint(rivalPlayerHUD, isLocalPlayer ? kUnfocused : Engine::Color::White(), delay);
    ScaleTo(localPlayerHUD, isLocalPlayer ? 1 : kUnfocusedScale, delay);
    ScaleTo(rivalPlayerHUD, isLocalPlayer ? kUnfocusedScale : 1, delay);
}

void BattleHUDScreenViewHandler::SetCounter(int totalCounter) {
    if (_timer)
        _timer->Set(totalCounter);
}

void BattleHUDScreenViewHandler::ShowCounter() {
    if (_timer)
        _timer->Show();
}

void BattleHUDScreenViewHandler::HideCounter() {
    if (_timer)
        _timer->Hide();
}

void BattleHUDScreenViewHandler::DisableCounter() {
    if (_timer)
        _timer->Disable();
}

// The amount is stored before the panel is looked up, so it is kept even when there is no energy
// bar to show it.
void BattleHUDScreenViewHandler::UpdatePlayerEnergy(PlayerType type, int current) {
    (type == PlayerType::Local ? _localEnergy : _rivalEnergy) = current;
    if (auto* hud = GetHUDForPlayer(type); hud && hud->energyBar)
        hud->energyBar->UpdateEnergy(current);
}

void BattleHUDScreenViewHandler::UpdatePlayerEnergy(PlayerType type, int total, int current) {
    // Any type other than Local is stored as the rival's.
    if (type == PlayerType::Local) {
        _localTotalEnergy = total;
        _localEnergy = current;
    } else {
        _rivalTotalEnergy = total;
        _rivalEnergy = current;
    }
    auto* hud = GetHUDForPlayer(type);
    if (!hud || !hud->energyBar)
        return;
    NewEnergyBar* bar = hud->energyBar;
    // The callback may run after the bar is destroyed, so it holds a Ref and checks it instead of
    // using the raw pointer.
    Engine::Ref<NewEnergyBar> alive(bar);
    // The current energy is passed on in the callback so that the bar gets its new total first.
    bar->IncreaseEnergyPool(total, [alive, current] {
        if (auto* gauge = alive.get())
            gauge->UpdateEnergy(current);
    });
}

void BattleHUDScreenViewHandler::EnableSkillInteraction(int energy) {
    if (skillBar)
        skillBar->EnableInteraction(energy);
}

// Relies on an earlier UpdatePlayerEnergy for the local player; until then the stored energy is 0.
void BattleHUDScreenViewHandler::EnableSkillInteraction() {
    EnableSkillInteraction(_localEnergy);
}

void BattleHUDScreenViewHandler::PlaySkillActivationSound() {
    // An empty list has to stop here, since there would be no valid index to pick below.
    if (!_audioSource || _skillConfirmationAudioClips.empty())
        return;
    int count = static_cast<int>(_skillConfirmationAudioClips.size());
    // Range has to leave out its upper bound for this index to hold: three clips allow only 0, 1
    // and 2.
    auto& clip = _skillConfirmationAudioClips[static_cast<std::size_t>(Engine::Random::Range(0, count))];
    if (clip)
        _audioSource->PlayOneShot(clip);
}

} // namespace Nimbrel::Scene

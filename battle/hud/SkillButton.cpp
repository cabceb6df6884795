/*
 * Combines the bar's switch, enabled, and the skill's state into interactable. State and Enabled
 * each change one of the two, work the result out again and pick the matching look, so they can be
 * called in either order. BlockInteraction works on the engine button instead and leaves that
 * result alone.
 */
#include "battle/hud/SkillButton.h"
#include "battle/hud/DestroyedMark.h"

#include "data/Descriptors.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

namespace Nimbrel::Scene {

namespace {
// Gives null for an unknown id, and the callers then leave the sprite as it is.
const BalloonDescriptor* Find(const std::shared_ptr<const BalloonDescriptors>& descriptors,
                              const std::string& balloonId) {
    if (!descriptors)
        return nullptr;
    auto it = descriptors->map.find(balloonId);
    return it == descriptors->map.end() ? nullptr : &it->second;
}
} // namespace

void SkillButton::Populate(const std::string& skillId, const std::string& balloon, int cost,
                           int activationCount) {
    id = skillId;
    // ShowIcon looks the pictures up by this id on later state changes.
    balloonId = balloon;
    energy = cost;
    activations = activationCount;
    if (skillIcon) {
        if (auto* descriptor = Find(balloonDescriptors, balloonId))
            skillIcon->sprite = descriptor->icon;
        skillIcon->preserveAspect = true;
    }
    if (energyLabel)
        energyLabel->text = std::to_string(energy);
    PopulateAmmoFrame(activations);
}

void SkillButton::PopulateAmmoFrame(int activationCount) {
    // Populating again replaces the marks still listed instead of adding to them.
    ClearAmmoFrame();
    if (!m_bulletParent || bulletTemplate.empty())
        return;
    auto& rt = Engine::Runtime::Current();
    for (int i = 0; i < activationCount; ++i)
        if (auto* mark = rt.Instantiate(bulletTemplate, m_bulletParent))
            m_bulletList.emplace_back(mark);
}

void SkillButton::ClearAmmoFrame() {
    auto& rt = Engine::Runtime::Current();
    for (auto& mark : m_bulletList)
        if (auto* object = mark.get())
            rt.Destroy(object);
    m_bulletList.clear();
}

void SkillButton::State(SkillButtonState value) {
    state = value;
    // A skill in state Enabled whose switch is off gets the disabled look and is not interactable.
    interactable = enabled && value == SkillButtonState::Enabled;
    if (interactable)
        EnableView();
    else
        DisableView();
}

void SkillButton::Enabled(bool value) {
    enabled = value;
    if (value) {
        // The state was kept while the button was off, so switching it on restores the right look.
        interactable = state == SkillButtonState::Enabled;
        if (interactable)
            EnableView();
        else
            DisableView();
    } else {
        interactable = false;
        DisableView();
    }
}

void SkillButton::UpdateActivations(int activationCount) {
    // Going from 3 to 1 uses up one mark and leaves 2 in the list; a higher count adds none.
    if (activationCount < activations && !m_bulletList.empty()) {
        // The spent mark plays its own exit; it stays under the frame but no longer counts.
        if (auto* mark = m_bulletList.front().get())
            if (auto* markAnimator = mark->GetComponent<Engine::Animator>())
                markAnimator->SetTrigger("AmmoUsed");
        m_bulletList.erase(m_bulletList.begin());
    }
    activations = activationCount;
}

void SkillButton::ShowIcon(bool usable) {
    if (!skillIcon)
        return;
    if (auto* descriptor = Find(balloonDescriptors, balloonId))
        skillIcon->sprite = usable ? descriptor->icon : descriptor->iconDisabled;
}

void SkillButton::EnableView() {
    ShowIcon(true);
    if (skillFrame)
        skillFrame->materialName = blueMaterial;
    if (energyIcon)
        energyIcon->materialName = yellowMaterial;
}

void SkillButton::DisableView() {
    ShowIcon(false);
    if (skillFrame)
        skillFrame->materialName = destroyedMaterial;
    if (energyIcon)
        energyIcon->materialName = destroyedMaterial;
}

// Changes only the look; the caller sets the Destroyed state, which is what turns interactable
// off.
void SkillButton::DestroyView() {
    if (destroyedIcon)
        ShowDestroyedMark(*destroyedIcon);
    DisableView();
}

void SkillButton::AnimateIn() {
    if (animator)
        animator->SetTrigger("ClickSkillIn");
}

void SkillButton::AnimateOut() {
    if (animator)
        animator->SetTrigger("ClickSkillOut");
}

// Leaves interactable, state and look alone, so a blocked button still knows whether its skill is
// usable.
void SkillButton::BlockInteraction() {
    if (button)
        button->interactable = false;
}

void SkillButton::UnblockInteraction() {
    if (button)
        button->interactable = true;
}

// Without an engine button the callback is dropped and no tap is reported.
void SkillButton::AddListener(std::function<void()> callback) {
    if (button)
        button->onClick.AddListener(std::move(callback), this);
}

} // namespace Nimbrel::Scene

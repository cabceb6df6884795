/*
 * Lays out skill buttons in slots and runs the selection: a tap on a usable one slides it to the
 * first slot and hides the rest, and RemoveSkillHighlights brings the row back. Whether a skill
 * can be used lives in its button's state, which the energy, activation and destroy calls change.
 * The bar's own switch is separate, so DisableInteraction leaves the states alone. Creation order
 * matters, because a button's index in buttonPositions is also its slot.
 */
#include "battle/hud/SkillBar.h"

#include "battle/hud/SkillButton.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace Nimbrel::Scene {

namespace {
constexpr float kSlideSeconds = 0.2f;
constexpr float kShowDelaySeconds = 0.35f;
} // namespace

SkillButton* SkillBar::CreateButton(const std::string& id, const std::string& balloonId, int energy,
                                    int activations) {
    // A bad fleet must not take the whole bar down: the other skills stay usable.
    if (buttons.contains(id)) {
        Engine::Log::Warning("SkillBar: skill " + id + " already has a button; skipped");
        return nullptr;
    }
    if (buttonPositions.size() >= barPositions.size()) {
        Engine::Log::Warning("SkillBar: no slot left for skill " + id + "; skipped");
        return nullptr;
    }
    auto& rt = Engine::Runtime::Current();
    auto* object = rt.Instantiate(buttonTemplate, Engine::Vector3::Zero());
    auto* button = object ? object->GetComponent<SkillButton>() : nullptr;
    if (!button) {
        Engine::Log::Error("SkillBar: the template " + buttonTemplate + " holds no skill button");
        if (object)
            rt.Destroy(object);
        return nullptr;
    }
    if (button->focusAnimation)
        button->focusAnimation->SetActive(false);
    button->Populate(id, balloonId, energy, activations);
    button->AddListener([this, button] { OnButtonClicked(*button); });
    object->SetParent(container ? container : &gameObject(), false);
    // Must run before the push below: the list's size is the new button's slot, 0 for the first
    // one. A null slot leaves the position alone.
    if (auto* slot = barPositions[buttonPositions.size()])
        object->SetPosition(slot->position());
    buttons[id] = button;
    buttonPositions.push_back(button);
    return button;
}

void SkillBar::OnButtonClicked(SkillButton& button) {
    // The selection is complete before OnClick is raised, so a listener already sees the new
    // selectedSkillId.
    if (button.interactable) {
        AnimateButtonsHide(button);
        selectedSkillId = button.id;
        if (button.focusAnimation)
            button.focusAnimation->SetActive(true);
        currentSelectedButton = &button;
    }
    // Copies: a listener may end the match and tear the bar down.
    std::string id = button.id;
    std::string balloonId = button.balloonId;
    OnClick.Emit(id, balloonId, button.interactable, button.state);
}

void SkillBar::MoveX(SkillButton& button, float x, float delay, std::function<void()> arrived) {
    Engine::GameObject* object = &button.gameObject();
    auto& tweens = Engine::Runtime::Current().tweens();
    // The slide back may start while the slide in still runs, and both would write x.
    tweens.Kill(object);
    tweens
        .To<float>([object] { return object->position().x; },
                   [object](float value) {
                       // Reads the position afresh on each step so that only x is overwritten.
                       auto p = object->position();
                       p.x = value;
                       object->SetPosition(p);
                   },
                   x, kSlideSeconds)
        .SetEase(Engine::Ease::OutCubic)
        .SetDelay(delay)
        .SetTarget(object)
        .OnComplete(std::move(arrived));
}

void SkillBar::AnimateButtonsHide(SkillButton& clicked) {
    for (auto& [id, button] : buttons) {
        if (button == &clicked) {
            // Without a first slot the target is the button's own x, so it stays where it is.
            float x = barPositions.empty() || !barPositions[0] ? button->gameObject().position().x
                                                               : barPositions[0]->position().x;
            MoveX(*button, x, 0, [button] {
                button->BlockInteraction();
                button->AnimateIn();
            });
        } else {
            button->gameObject().SetActive(false);
        }
    }
}

void SkillBar::AnimateButtonsShow() {
    SkillButton* selected = currentSelectedButton;
    if (!selected)
        return;
    auto it = std::find(buttonPositions.begin(), buttonPositions.end(), selected);
    auto index = static_cast<std::size_t>(it - buttonPositions.begin());
    // The button returns to the slot of its creation index: the third one, index 2, goes to slot
    // 2.
    float x = index < barPositions.size() && barPositions[index] ? barPositions[index]->position().x
                                                                 : selected->gameObject().position().x;
    // The row reappears after the 0.35 s delay and the 0.2 s slide. Unblocking covers unusable
    // buttons too, since it concerns the engine button and not the skill's own interactable flag.
    MoveX(*selected, x, kShowDelaySeconds, [this] {
        for (auto* button : buttonPositions) {
            button->gameObject().SetActive(true);
            button->AnimateOut();
            button->UnblockInteraction();
        }
    });
}

void SkillBar::RemoveSkillHighlights() {
    for (auto* button : buttonPositions)
        if (button->focusAnimation)
            button->focusAnimation->SetActive(false);
    // AnimateButtonsShow reads the selected button, so the pointer is cleared only afterwards.
    // selectedSkillId keeps its value.
    if (currentSelectedButton)
        AnimateButtonsShow();
    currentSelectedButton = nullptr;
}

void SkillBar::EnableInteraction(int energy) {
    if (energy < 0)
        energy = lastEnergy;
    lastEnergy = energy;
    for (auto& [id, button] : buttons) {
        // Energy cannot bring back a destroyed or used-up skill.
        if (button->state == SkillButtonState::Destroyed ||
            button->state == SkillButtonState::LackActivations)
            continue;
        // With a cost of 4, energy 3 gives LackEnergy and energy 4 lifts it again. No other state
        // is lifted here.
        if (energy < button->energy)
            button->State(SkillButtonState::LackEnergy);
        else if (button->state == SkillButtonState::LackEnergy)
            button->State(SkillButtonState::Enabled);
        // Comes last because it works out interactable from the state just set.
        button->Enabled(true);
    }
}

void SkillBar::DisableInteraction() {
    for (auto& [id, button] : buttons) {
        if (button->state != SkillButtonState::Enabled)
            continue;
        // The state stays Enabled, so EnableInteraction can switch the button back on if the
        // energy still covers its cost.
        button->enabled = false;
        button->interactable = false;
        button->DisableView();
    }
}

SkillButton* SkillBar::Find(const std::string& id) const {
    auto it = buttons.find(id);
    return it == buttons.end() ? nullptr : it->second;
}

void SkillBar::UpdateButtonActivations(const std::string& id, int activations) {
    auto* button = Find(id);
    if (!button)
        return;
    button->UpdateActivations(activations);
    // EnableInteraction skips this state, so later energy does not make the skill usable again.
    if (activations == 0)
        button->State(SkillButtonState::LackActivations);
}

void SkillBar::DestroySkill(const std::string& id) {
    auto* button = Find(id);
    // The check keeps a repeated call from playing the mark's pop again.
    if (!button || button->state == SkillButtonState::Destroyed)
        return;
    button->DestroyView();
    button->State(SkillButtonState::Destroyed);
}

void SkillBar::SetButtonState(const std::string& id, SkillButtonState state) {
    if (auto* button = Find(id))
        button->State(state);
}

} // namespace Nimbrel::Scene

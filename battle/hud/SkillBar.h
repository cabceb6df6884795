#pragma once

#include "battle/hud/SkillButtonState.h"
#include "engine/Component.h"
#include "engine/Signal.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Nimbrel::Scene {

class SkillButton;

// The row of skill buttons at the bottom of the battle HUD. Tapping a usable button selects it:
// the others hide and it slides to the first slot until the choice ends.
class SkillBar : public Engine::Component {
public:
    std::string buttonTemplate; // resource path of one button
    // (skill id, balloon id, interactable, state), raised by every tap, usable or not.
    Engine::Signal<const std::string&, const std::string&, bool, SkillButtonState> OnClick;
    Engine::GameObject* container = nullptr;
    std::vector<Engine::GameObject*> barPositions; // button n stands at slot n
    std::vector<SkillButton*> buttonPositions;     // in creation order
    std::map<std::string, SkillButton*> buttons;   // by skill id
    std::string selectedSkillId;
    int lastEnergy = 0;
    SkillButton* currentSelectedButton = nullptr;

    // A repeated id, or a button beyond the last slot, is logged and skipped: null then.
    SkillButton* CreateButton(const std::string& id, const std::string& balloonId, int energy,
                              int activations);
    // A negative energy means the last one given.
    void EnableInteraction(int energy);
    void DisableInteraction();
    void UpdateButtonActivations(const std::string& id, int activations);
    void DestroySkill(const std::string& id);
    void SetButtonState(const std::string& id, SkillButtonState state);
    const std::string& GetSelectedSkillId() const { return selectedSkillId; }
    void RemoveSkillHighlights();
    void AnimateButtonsHide(SkillButton& clicked);
    void AnimateButtonsShow();

private:
    void OnButtonClicked(SkillButton& button);
    SkillButton* Find(const std::string& id) const;
    void MoveX(SkillButton& button, float x, float delay, std::function<void()> arrived);
};

} // namespace Nimbrel::Scene

#pragma once

#include "battle/hud/SkillButtonState.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Nimbrel {
struct BalloonDescriptors;
}

namespace Nimbrel::Scene {

// One skill of the local fleet on the skill bar: icon, energy cost, ammo marks and a look per state.
class SkillButton : public Engine::Component {
public:
    // ---- set on the template
    Engine::Text* energyLabel = nullptr;
    Engine::Image* skillIcon = nullptr;
    std::shared_ptr<const BalloonDescriptors> balloonDescriptors;
    Engine::GameObject* focusAnimation = nullptr;
    Engine::GameObject* destroyedIcon = nullptr;

    bool interactable = false; // switched on by the bar and in state Enabled
    int energy = 0;            // the skill's cost
    int activations = 0;       // what is left

    Engine::Animator* animator = nullptr;
    bool enabled = false; // the bar has switched the button on
    SkillButtonState state = SkillButtonState::Enabled;

    std::string blueMaterial;
    std::string yellowMaterial;
    std::string destroyedMaterial;
    Engine::Image* skillFrame = nullptr;
    Engine::Image* energyIcon = nullptr;
    Engine::Button* button = nullptr;
    Engine::GameObject* m_bulletParent = nullptr;
    std::string bulletTemplate; // resource path of one ammo mark

    std::string id;                                            // the skill instance id
    std::string balloonId;                                     // picks the pictures and the texts
    std::vector<Engine::Ref<Engine::GameObject>> m_bulletList; // marks still counted, first first

    void Populate(const std::string& skillId, const std::string& balloon, int cost, int activationCount);
    void PopulateAmmoFrame(int activationCount);
    void ClearAmmoFrame();

    SkillButtonState State() const { return state; }
    void State(SkillButtonState value);
    bool Enabled() const { return enabled; }
    void Enabled(bool value);

    // One mark goes per call that lowers the count, whatever the difference.
    void UpdateActivations(int activationCount);

    void EnableView();
    void DisableView();
    void DestroyView();
    void AnimateIn();
    void AnimateOut();
    void BlockInteraction();
    void UnblockInteraction();
    void AddListener(std::function<void()> callback);
    static bool GetInteractableForState(SkillButtonState value) { return value == SkillButtonState::Enabled; }

private:
    void ShowIcon(bool usable);
};

} // namespace Nimbrel::Scene

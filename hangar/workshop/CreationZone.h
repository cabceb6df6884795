#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "hangar/common/LIST_TYPE.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioSource;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Nimbrel {
struct BalloonDescriptors;
struct ModDescriptors;
struct ShapeDescriptors;
} // namespace Nimbrel

namespace Nimbrel::Workshop {

class LoadoutBar;
class StepIndicator;

// The nimbrel being built: hull slot, balloon card, mod slots with the placed mods, the weight
// against the hull's capacity, the step row and the nimbrel's speed and tiles. It accepts or refuses
// a mod by slots and weight; the popup drives the rest.
class CreationZone : public Engine::Component {
public:
    using DeployEvent =
        std::function<void(const std::string&, const std::string&, const std::vector<std::string>&)>;

    DeployEvent OnNimbDeployed;
    std::function<void(const std::string&)> OnModRemove;

    // Set on the template.
    LoadoutBar* _loadoutBar = nullptr;
    StepIndicator* _stepIndicator = nullptr;
    Engine::GameObject* _hullSlot = nullptr;
    Engine::Image* _hullImage = nullptr;
    Engine::GameObject* _balloonSlot = nullptr;
    Engine::GameObject* _balloonCard = nullptr;
    Engine::Image* _balloonImage = nullptr;
    Engine::GameObject* _modsEmptyContainer = nullptr; // grid layouts, both
    Engine::GameObject* _modsContainer = nullptr;
    std::string _modCardTemplate; // a ModInstanceCardInUse
    std::string _emptyModSlotTemplate;
    const BalloonDescriptors* _balloonDescriptors = nullptr;
    const ShapeDescriptors* _shapeDescriptors = nullptr;
    const ModDescriptors* _modDescriptors = nullptr;
    Engine::GameObject* _statContainer = nullptr;
    Engine::Text* _statSpeed = nullptr;
    Engine::Text* _statTiles = nullptr;
    Engine::AudioSource* _audioSource = nullptr;
    std::vector<std::shared_ptr<const Engine::AudioClip>> _stepsSoundList;

    void ClearAll();
    void ClearHull();
    void ClearBalloon();
    void ActiveBalloonSlot(bool active);
    void ClearMods(bool removeSlots);
    void SetHull(const std::string& name, const std::string& itemId, int level,
                 const std::string& instanceId);
    void SetBalloon(const std::string& name, const std::string& itemId, int level,
                    const std::string& instanceId);
    void AddModSlots(int numberOfSlots);
    // False, changing nothing, when no slot is free or the weight would pass the capacity.
    bool AddMod(const std::string& instanceId, const std::string& itemId, int weight);
    void RemoveModInstance(const std::string& instanceId);
    void SetMaxWeight(int weight);
    void SetCurrentWeight(int weight);
    void AddWeight(int weight);
    void RemoveWeight(int weight);
    void AddTempWeight(int weight);
    void ClearTempWeight();
    std::vector<std::string> GetModifiersInUse() const { return _modifiersInUse; }
    void UpdateStats(int speed, int tiles);
    void SetStep(Hangar::LIST_TYPE step);
    void DeploySlot();
    void PlaySound();

    const std::string& hullInUse() const { return _hullInUse; }
    const std::string& balloonInUse() const { return _balloonInUse; }
    int currentWeight() const { return _currentWeight; }
    int maxWeight() const { return _maxWeight; }
    int currentSlots() const { return _currentSlots; }
    int maxSlots() const { return _maxSlots; }

protected:
    void Start() override;

private:
    void ShowLoadoutBar(bool shown);
    void UpdateLoadout();

    int _maxWeight = 0;
    int _currentWeight = 0;
    int _maxSlots = 0;
    int _currentSlots = 0;
    std::string _hullInUse;
    std::string _balloonInUse;
    std::vector<std::string> _modifiersInUse;
};

} // namespace Nimbrel::Workshop

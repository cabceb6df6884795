/*
 * Declares a tile whose parts are linked through public pointers and whose content is set by one
 * of three state methods. The two usable states store an index and a callback for OnSelect to use,
 * while locking clears both.
 */
#pragma once

#include "data/Descriptors.h"
#include "data/MetaNimbrelInstance.h"
#include "engine/Component.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class GameObject;
class Image;
class LocalizationParams;
class Text;
} // namespace Engine

namespace Nimbrel::Hangar {

class HangarSkillStats;
class NimbrelView;

// One tile of the hangar overview: a slot's nimbrel, an empty slot or a locked one with the arena
// that unlocks it. It answers one tap per filling.
class HangarSlotView : public Engine::Component {
public:
    NimbrelView* _nimbrelView = nullptr;
    HangarSkillStats* _skillStats = nullptr;
    Engine::GameObject* _hullShapeContainer = nullptr;
    Engine::Image* _hullShapeImage = nullptr;
    Engine::GameObject* _enabledBackground = nullptr;
    Engine::GameObject* _disabledBackground = nullptr;
    Engine::GameObject* _addNimbrelLabel = nullptr;
    // Shown only while locked; SetLocked puts the translated arena name into its "unlockArena"
    // parameter.
    Engine::LocalizationParams* _unlockLabel = nullptr;
    Engine::GameObject* _upgradableBackground = nullptr;
    Engine::GameObject* _upgradableArrow = nullptr;
    Engine::GameObject* _slotNumberBackground = nullptr;
    Engine::GameObject* _slotNumberBackgroundDisabled = nullptr;
    Engine::GameObject* _slotLockedImage = nullptr;
    Engine::Text* _slotNumberLabel = nullptr;
    // Supplies the hull's formation sprites, chosen by item id and level.
    const ShapeDescriptors* _shapeDescriptors = nullptr;

    void SetLocked(const std::string& arenaId);
    void SetEmpty(int slotIndex, std::function<void(int)> onSelected);
    void PopulateNimbrel(int slotIndex, std::function<void(int)> onSelected,
                         const DataModels::MetaNimbrelInstance& nimbrel);
    void OnSelect();
    // Gives -1 before the first filling and again after SetLocked, otherwise the index last passed
    // in.
    int slotIndex() const { return _slotIndex; }

protected:
    void Awake() override;

private:
    // Sets only what the states share; numbers, pictures and upgrade marks are left to the caller,
    // which must set them afterwards.
    void SetAll(bool locked, bool empty);

    Engine::Button* _button = nullptr;
    int _slotIndex = -1;
    // Empty while locked and after a tap has been answered.
    std::function<void(int)> _onSelected;
};

} // namespace Nimbrel::Hangar

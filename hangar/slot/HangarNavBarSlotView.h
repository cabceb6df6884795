/*
 * Declares a tile with three fillings: locked, empty, or showing a nimbrel. The two usable
 * fillings take the slot's index, whether it is the selected one, and a callback that accepts an
 * index. HangarNavBarView::Populate picks the filling for each tile and passes the same callback
 * to the usable ones.
 */
#pragma once

#include "data/MetaNimbrelInstance.h"
#include "engine/Component.h"

#include <functional>

namespace Engine {
class Button;
class GameObject;
class Text;
} // namespace Engine

namespace Nimbrel::Hangar {

class NimbrelView;

// One slot of the editor's slot switcher; it answers one tap per filling.
class HangarNavBarSlotView : public Engine::Component {
public:
    NimbrelView* _nimbrelView = nullptr;
    Engine::GameObject* _selectedBackground = nullptr;
    Engine::GameObject* _enabledBackground = nullptr;
    Engine::GameObject* _disabledBackground = nullptr;
    Engine::GameObject* _upgradableBackground = nullptr;
    Engine::GameObject* _upgradableArrow = nullptr;
    Engine::GameObject* _newNimbImage = nullptr;
    Engine::GameObject* _slotLockedImage = nullptr;
    Engine::GameObject* _slotNumberBackground = nullptr;
    Engine::Text* _slotNumberLabel = nullptr;

    void SetLocked();
    void SetEmpty(int slotIndex, bool selected, std::function<void(int)> onSelected);
    void PopulateNimbrel(int slotIndex, bool selected, std::function<void(int)> onSelected,
                         const DataModels::MetaNimbrelInstance& nimbrel);
    void OnSelect();
    int slotIndex() const { return _slotIndex; }

protected:
    void Awake() override;

private:
    void Usable(int slotIndex, bool selected, std::function<void(int)> onSelected);

    Engine::Button* _button = nullptr;
    // Starts at -1, which can't be mistaken for a real slot, because the bar numbers its slots
    // from 0.
    int _slotIndex = -1;
    std::function<void(int)> _onSelected;
};

} // namespace Nimbrel::Hangar

#pragma once

#include "data/Hex.h"
#include "engine/Component.h"
#include "engine/HexCoord.h"
#include "engine/TileBase.h"
#include "engine/Vector3Int.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Tilemap;
} // namespace Engine

namespace Nimbrel::Board {

// The skill-area overlay of a board: the player drags the area over the board and taps its
// anchor to turn it. Also paints the colliding hexes of a formation in the fleet lobby.
class Selection : public Engine::Component {
public:
    using HexCoord = Engine::HexCoord;

    std::function<void(const std::vector<HexCoord>&)> OnSelectionUpdated;
    Engine::Tilemap* map = nullptr; // the board's grid layer: cells under the pointer, hexes on the board
    std::shared_ptr<const Engine::TileBase> selectionTile;
    std::shared_ptr<const Engine::TileBase> invalidTile;
    Engine::GameObject* rotMovAnimation = nullptr; // the move-and-rotate icon

    // An area with no offsets leaves the overlay off: there is nothing to select.
    void ActivateSelection(const std::vector<std::vector<HexCoord>>& offsets);
    void DeactivateSelection();
    void ActivateRotation(bool showIcon);
    void DeactivateRotation();
    void ActivateDrag() { m_DragEnabled = true; }
    void DeactivateDrag() { m_DragEnabled = false; }
    void SetDragEnabled(bool enabled) { m_DragEnabled = enabled; }
    bool IsActive() const { return m_SelectionEnabled; }
    // The next rotation index; 0 when the area has no offsets.
    int NextRotation() const;

    HexCoord GetSelectionHex() const;
    int GetSelectionRotation() const { return m_Rotation; }
    bool ValidateSelection(Engine::Vector3Int cell, int rotation) const;
    bool ValidateSelection(Engine::Vector3Int cell) const { return ValidateSelection(cell, m_Rotation); }
    std::vector<HexCoord> GetSelectionHexes(Engine::Vector3Int cell, int rotation) const;
    std::vector<HexCoord> GetSelectionHexes(Engine::Vector3Int cell) const {
        return GetSelectionHexes(cell, m_Rotation);
    }
    void SetPosition(Engine::Vector3Int cell);
    void Clear();
    void ShowNimbPositioningValidation(const std::vector<Hexagon::Hex>& collision);

    int inputState() const { return _inputState; }
    void SetInputState(int state) { _inputState = state; }
    bool rotationEnabled() const { return m_RotationEnabled; }
    bool dragEnabled() const { return m_DragEnabled; }
    Engine::Vector3Int lastSelectedPosition() const { return m_LastSelectedPosition; }

protected:
    void Awake() override;
    void Update() override;

private:
    void HandleRelease(Engine::Vector3Int pointerCell);
    void ShowIcon(bool show);

    std::vector<std::vector<HexCoord>> m_Hexes;
    Engine::Tilemap* m_SelectionMap = nullptr;
    int m_Rotation = 0;
    bool m_SelectionEnabled = false;
    bool m_SelectionMoved = false;
    bool m_RotationEnabled = true;
    bool m_DragEnabled = true;
    Engine::Vector3Int m_FirstSelectedPosition;
    Engine::Vector3Int m_LastSelectedPosition;
    int _inputState = -1;
    int _lastInputState = -1;
};

} // namespace Nimbrel::Board

/*
 * Paints a movable, turnable area of hexes over a board and reports the hexes it covers after each
 * release. ActivateSelection supplies the area, and Update then acts on the input state: 0 marks
 * the starting cell, 1 follows the pointer and 2 hands over to HandleRelease, which either turns
 * the area or settles its place. The first and last selected positions, together with the moved
 * flag, tell a tap on the resting area from a drag.
 */
#include "battle/board/Selection.h"

#include "battle/board/BoardCells.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tilemap.h"

#include <algorithm>
#include <cassert>

namespace Nimbrel::Board {

void Selection::Awake() {
    m_Rotation = 0;
    m_RotationEnabled = true;
    m_DragEnabled = true;
    m_SelectionMap = gameObject().GetComponent<Engine::Tilemap>();
    assert(m_SelectionMap && "the overlay paints into its own tile map");
}

// The outer index is the rotation, and each inner list holds hex offsets from the anchor cell. One
// rotation with hexes is enough to activate; if all are empty, any current selection is switched
// off.
void Selection::ActivateSelection(const std::vector<std::vector<HexCoord>>& offsets) {
    bool anyHex = std::any_of(offsets.begin(), offsets.end(), [](const auto& area) { return !area.empty(); });
    if (!anyHex) {
        Engine::Log::Warning("Selection: an area without hexes cannot be selected");
        DeactivateSelection();
        return;
    }
    m_Hexes = offsets;
    m_FirstSelectedPosition = m_LastSelectedPosition = Engine::Vector3Int::Zero();
    m_Rotation = 0;
    m_SelectionEnabled = true;
    SetPosition(Engine::Vector3Int::Zero());
    ShowIcon(true);
}

void Selection::DeactivateSelection() {
    Clear();
    m_SelectionEnabled = false;
    _inputState = -1;
    ShowIcon(false);
}

void Selection::ActivateRotation(bool showIcon) {
    m_RotationEnabled = true;
    ShowIcon(showIcon);
}

void Selection::DeactivateRotation() {
    m_RotationEnabled = false;
    ShowIcon(false);
}

int Selection::NextRotation() const {
    // Guards the modulo against a zero size. With four rotations, 3 wraps round to 0.
    if (m_Hexes.empty())
        return 0;
    return (m_Rotation + 1) % static_cast<int>(m_Hexes.size());
}

Selection::HexCoord Selection::GetSelectionHex() const {
    return CoordOf(m_LastSelectedPosition);
}

std::vector<Selection::HexCoord> Selection::GetSelectionHexes(Engine::Vector3Int cell, int rotation) const {
    std::vector<HexCoord> hexes;
    // A rotation out of range yields no hexes, which ValidateSelection in turn reports as invalid.
    if (rotation < 0 || static_cast<std::size_t>(rotation) >= m_Hexes.size())
        return hexes;
    HexCoord anchor = CoordOf(cell);
    // An anchor at (2, 3) with the offset (1, -1) covers (3, 2).
    for (const HexCoord& offset : m_Hexes[static_cast<std::size_t>(rotation)])
        hexes.push_back(HexCoord{anchor.q + offset.q, anchor.r + offset.r});
    return hexes;
}

bool Selection::ValidateSelection(Engine::Vector3Int cell, int rotation) const {
    if (!map)
        return false;
    // Partly off the board is fine: the area only needs to touch it.
    for (const HexCoord& hex : GetSelectionHexes(cell, rotation))
        if (map->HasTile(CellOf(Hexagon::Hex(hex.q, hex.r))))
            return true;
    return false;
}

void Selection::SetPosition(Engine::Vector3Int cell) {
    // Wipes the previous area first, so that moving leaves no trail of tiles.
    Clear();
    if (rotMovAnimation && map)
        rotMovAnimation->SetPosition(map->CellToWorld(cell));
    if (!m_SelectionMap)
        return;
    for (const HexCoord& hex : GetSelectionHexes(cell))
        m_SelectionMap->SetTile(CellOf(Hexagon::Hex(hex.q, hex.r)), selectionTile);
}

void Selection::Clear() {
    if (!m_SelectionMap)
        return;
    m_SelectionMap->ClearAllTiles();
    m_SelectionMap->CompressBounds();
}

// Replaces whatever the overlay shows; an empty list just clears it.
void Selection::ShowNimbPositioningValidation(const std::vector<Hexagon::Hex>& collision) {
    Clear();
    if (!m_SelectionMap)
        return;
    for (const Hexagon::Hex& hex : collision)
        m_SelectionMap->SetTile(CellOf(hex), invalidTile);
}

void Selection::ShowIcon(bool show) {
    if (rotMovAnimation)
        rotMovAnimation->SetActive(show);
}

void Selection::Update() {
    if (!m_SelectionEnabled || !map)
        return;
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera)
        return;
    Engine::Vector3 world = camera->ScreenToWorldPoint(Engine::EventSystem::Current().pointerPosition());
    Engine::Vector3Int cell = map->WorldToCell(world);
    switch (_inputState) {
    case 1:
        _lastInputState = 1;
        // Over a cell where the area would miss the board entirely, the overlay stays at the last
        // valid place.
        if (m_DragEnabled && ValidateSelection(cell)) {
            if (cell != m_FirstSelectedPosition) {
                m_LastSelectedPosition = cell;
                // Stays set if the pointer comes back to the starting cell, so a drag that ends
                // where it began doesn't turn the area.
                m_SelectionMoved = true;
            }
            SetPosition(cell);
        }
        break;
    case 0:
        _lastInputState = 0;
        if (m_DragEnabled) {
            if (ValidateSelection(cell) && cell != m_FirstSelectedPosition) {
                m_SelectionMoved = false;
                m_FirstSelectedPosition = cell;
                SetPosition(cell);
            }
        } else if (cell != m_FirstSelectedPosition) {
            // With dragging off the area stays put; the pressed cell is kept only so that the
            // release can tell whether it was the anchor.
            m_FirstSelectedPosition = cell;
        }
        break;
    case 2:
        // A release counts only after a press or drag has been seen.
        if (_lastInputState >= 0)
            HandleRelease(cell);
        break;
    default:
        break;
    }
}

void Selection::HandleRelease(Engine::Vector3Int pointerCell) {
    _inputState = _lastInputState = -1;
    Engine::Vector3Int candidate = m_DragEnabled ? pointerCell : m_LastSelectedPosition;
    bool rotated = false;
    // Turning needs the start, the release and the resting anchor to be one cell. With dragging on
    // and the area at A, a tap on a valid cell B moves it there, because the last position is
    // still A; a second tap on B turns it.
    if (m_RotationEnabled && candidate == m_FirstSelectedPosition && candidate == m_LastSelectedPosition &&
        !m_SelectionMoved) {
        int next = NextRotation();
        // A turn that would take the whole area off the board is dropped, and the release is
        // handled as a move.
        if (ValidateSelection(candidate, next)) {
            m_Rotation = next;
            rotated = true;
        }
    }
    if (!rotated) {
        if (ValidateSelection(candidate, m_Rotation))
            m_LastSelectedPosition = candidate;
        else
            candidate = m_LastSelectedPosition;
    }
    SetPosition(candidate);
    // Runs after the overlay is repainted, and also when the area neither moved nor turned.
    if (OnSelectionUpdated)
        OnSelectionUpdated(GetSelectionHexes(candidate, m_Rotation));
    m_SelectionMoved = false;
}

} // namespace Nimbrel::Board

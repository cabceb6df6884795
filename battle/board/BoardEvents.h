/*
 * Declares what the rest of the battle uses to drive a board. Callers set the shapes and
 * callbacks, call Create, then send state changes through UpdateBoard and fleets through
 * AddNimbrels. Create comes before AddNimbrels because collisions are checked against the stored
 * board data. The input switches are separate: interaction gates all touch handling in Update,
 * drag only panning, and click only taps.
 */
#pragma once

#include "battle/board/TileState.h"
#include "battle/board/TileStates.h"
#include "data/Hex.h"
#include "data/LevelTables.h"
#include "data/NimbrelDeck.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/HexCoord.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "match/BoardRecords.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Tilemap;
} // namespace Engine

namespace Nimbrel {
class ContainerNimbs;
class IBoardEffects;
} // namespace Nimbrel

namespace Nimbrel::Board {

class Selection;

// One hexagonal board on screen: paints its tiles into stacked tile maps, turns touches into
// camera panning and taps on hexes, hosts the skill-area overlay and owns the board's nimbrel and
// effect containers.
class BoardEvents : public Engine::Component {
public:
    using Hex = Hexagon::Hex;
    using HexCoord = Engine::HexCoord;
    using HexInfo = NimbrelServer::CommandData::Incoming::HexInfo;
    using NimbrelInstanceInfo = NimbrelServer::CommandData::Incoming::NimbrelInstanceInfo;

    // Called on a tap, with the hex and the name of the grid tile there; a cell without a tile
    // raises nothing.
    std::function<void(HexCoord, const std::string& tileName)> OnBoardClicked;
    std::function<void(const std::vector<HexCoord>&)> OnSelectionUpdated;
    // Raised after a drop and after a random placement, not when AddNimbrels keeps the given
    // positions.
    std::function<void(const std::vector<NimbrelServer::Nimbrel>&)> OnFormationChanged;
    // Also raised with false when a hull has no shape and the fleet is therefore not placed.
    std::function<void(bool)> OnValidateFormation;
    const LevelGameShapeInfoDictionary* _descriptors = nullptr;
    TileStates m_GridStates;
    TileStates m_CloudStates;
    TileStates m_SignStates;
    Engine::Tilemap* m_SelectionMap = nullptr;
    ContainerNimbs* m_NimbrelsContainer = nullptr;
    IBoardEffects* m_FxContainer = nullptr;
    Engine::GameObject* m_ClickAreaContainer = nullptr;
    // Moves the start view and the allowed pan range together.
    Engine::Vector2 cameraInitPositionOffSet{0, 1.1f};
    // How far past the board's bounds the view may pan: x is the top margin, y the bottom one.
    Engine::Vector2 dragMaxDistanceOffsetTopDown{3.2f, 3.2f};
    // Here x is the left margin and y the right one.
    Engine::Vector2 dragMaxDistanceOffsetLeftRight{0.3f, 0.3f};

    // The hull shapes by hull id, for this board and its nimbrel container.
    void SetShapeInfo(const LevelGameShapeInfoDictionary* shapes);

    void Create(const std::vector<HexInfo>& boardData, bool isLocalPlayer, bool showSelection, bool animate,
                std::function<void()> onComplete);
    void UpdateBoard(const std::vector<HexInfo>& tiles, std::function<void()> onComplete,
                     bool onCompleteCallOnce);
    void PlayEffect(TileState state, const HexInfo& hex, std::function<void()> onComplete,
                    bool onCompleteCallOnce);
    void HighlightTile(const Hex& hex);
    void ShowShotFeedback(const Hex& hex);
    void HideShotFeedback();
    // An area with no tiles has nothing to play: it completes at once.
    void ShowSkillVFX(const std::string& skillID, const Hex& hex, const std::vector<Hex>& tiles,
                      std::function<void()> onComplete);

    // forceRandomize reshuffles even a fleet without collisions; clickEnabled connects the
    // container's drag, drop and validation callbacks.
    void AddNimbrels(const std::vector<NimbrelInstanceInfo>& nimbs, bool clickEnabled, bool animate,
                     bool forceRandomize);
    void RemoveAllNimbrels();
    void SetNimbInteraction(bool active);
    void OnNimbDragMoved(const std::vector<Hex>& collision, const std::vector<Hex>& nimbHexes);
    void UpdateNimbHexes(const std::vector<Hex>& nimbHexes);

    // A null offsets pointer is ignored, and so is the call on a board without an overlay.
    void ActivateSelection(const std::vector<std::vector<HexCoord>>* offsets);
    void DeactivateSelection();
    HexCoord GetSelectionHex() const;
    int GetSelectionRotation() const;
    void EnableSelectionRotation(bool showIcon);
    void DisableSelectionRotation();
    void EnableSelectionDrag();
    void DisableSelectionDrag();

    void EnableInteraction();
    void DisableInteraction();
    void EnableDrag();
    void DisableDrag();
    void EnableClick() { _clickEnabled = true; }
    void DisableClick();
    void EnableBoardClickArea();
    void DisableBoardClickArea();
    void ResetInputState();

    Engine::Vector3 GetCameraInitPosition() const;
    Engine::Vector3 GetValidCameraPosition(Engine::Vector3 wanted) const;
    Engine::Vector3 GetHexWorldPosition(const Hex& hex) const;
    Engine::Vector3 GetHexScreenPosition(const Hex& hex) const;

    int inputState() const { return _inputState; }
    void SetInputState(int state) { _inputState = state; }
    Selection* selection() const { return _selection; }
    bool isLocalPlayer() const { return _isLocalPlayer; }
    const std::vector<HexInfo>& boardData() const { return _boardData; }
    Engine::GameObject* shotFeedback() const { return _shotFeedbackVFX.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Paint(const TileStates& layer, const Hex& hex, TileState state);
    void RecordTouchStart();
    void Release();
    static std::function<void()> Once(std::function<void()> onComplete, bool callOnce);

    Selection* _selection = nullptr;
    bool _isLocalPlayer = false;
    // The hexes passed to the last UpdateNimbHexes, kept so that the next call can set them back
    // to open.
    std::vector<Hex> _lastNimbHexes;
    std::vector<HexInfo> _boardData;
    Engine::Ref<Engine::GameObject> _shotFeedbackVFX;
    // Written by the click area and read in Update; -1 means idle.
    int _inputState = -1;
    bool _interactionEnabled = true;
    bool _dragEnabled = true;
    bool _clickEnabled = true;
    bool _clickStarted = false;
    // Set once a drag reaches Update with panning allowed; it keeps the release from counting as a
    // tap.
    bool _isDragging = false;
    // In screen pixels, unlike the camera position below.
    Engine::Vector3 _initialDragPosition;
    // The camera's world position at the start of the touch; its z is reused for the whole pan.
    Engine::Vector3 _originalCameraPosition;
};

} // namespace Nimbrel::Board

/*
 * Runs a battle board: tiles from the match are painted into the grid and cloud layers, and each
 * later state change plays its effect and reports completion. Touch arrives as _inputState, which
 * Update reads to pan the camera or, on release, to report a tap. Create must come first, since it
 * stores the board data and side that placement and effects read, and finds the selection overlay
 * that Update needs. Delayed calls and effect callbacks that touch the board hold an Engine::Ref
 * and check it again when they run.
 */
#include "battle/board/BoardEvents.h"

#include "battle/board/BoardCells.h"
#include "battle/board/ContainerNimbs.h"
#include "battle/board/IBoardEffects.h"
#include "battle/board/Selection.h"
#include "battle/effects/IBoardShake.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Tilemap.h"
#include "match/BoardRoutines.h"

#include <algorithm>
#include <cassert>
#include <memory>

namespace Nimbrel::Board {

namespace {

constexpr double kTileDelay = 0.03;

// Casts by number with no range check, so the record's state values must stay numerically equal to
// those of TileState.
TileState StateOf(const NimbrelServer::CommandData::Incoming::HexInfo& tile) {
    return static_cast<TileState>(static_cast<int>(tile.state));
}

void Refresh(const TileStates& layer) {
    if (layer.tileMap)
        layer.tileMap->RefreshAllTiles();
}

IBoardShake* ShakeService() {
    return Engine::Runtime::Current().FindFirstObjectOfType<IBoardShake>(true);
}

} // namespace

// The result is never an empty function, so callers can run it unchecked. With callOnce the flag
// sits behind a shared_ptr because copies of a std::function copy its captures: all copies then
// see one flag and onComplete runs once between them.
std::function<void()> BoardEvents::Once(std::function<void()> onComplete, bool callOnce) {
    if (!onComplete)
        return [] {};
    if (!callOnce)
        return onComplete;
    auto called = std::make_shared<bool>(false);
    return [called, onComplete = std::move(onComplete)] {
        if (*called)
            return;
        *called = true;
        // The flag is already set here, so an onComplete that triggers the same callback again
        // stops at the check above.
        onComplete();
    };
}

void BoardEvents::Awake() {
    // The effect container sits on the board template beside the layers.
    if (!m_FxContainer)
        m_FxContainer = gameObject().GetComponentInChildren<IBoardEffects>(true);
}

void BoardEvents::SetShapeInfo(const LevelGameShapeInfoDictionary* shapes) {
    _descriptors = shapes;
    if (m_NimbrelsContainer)
        m_NimbrelsContainer->_shapeInfo = shapes;
}

void BoardEvents::Paint(const TileStates& layer, const Hex& hex, TileState state) {
    if (layer.tileMap)
        layer.tileMap->SetTile(CellOf(hex), layer.GetTileByType(TileStateName(state)));
}

// Paints at once, or tile by tile when animate is set. Either way completion comes from a timer of
// tile count times kTileDelay, not from the effects: 37 tiles give 1.11, animated or not, and an
// empty board gives zero.
void BoardEvents::Create(const std::vector<HexInfo>& boardData, bool isLocalPlayer, bool showSelection,
                         bool animate, std::function<void()> onComplete) {
    assert(m_GridStates.tileMap && "a board paints at least its grid layer");
    auto& runtime = Engine::Runtime::Current();
    _boardData = boardData;
    _isLocalPlayer = isLocalPlayer;
    m_GridStates.tileMap->CompressBounds();
    Engine::Ref<BoardEvents> self = this;
    for (std::size_t i = 0; i < boardData.size(); ++i) {
        // Copied, because the delayed calls below can run after the caller's vector is gone.
        const HexInfo tile = boardData[i];
        const TileState state = StateOf(tile);
        if (!animate) {
            Paint(m_GridStates, tile.hex, state);
            m_GridStates.tileMap->CompressBounds();
            Paint(m_CloudStates, tile.hex, state);
            continue;
        }
        runtime.DelayedCall(
            static_cast<double>(i) * kTileDelay, Engine::TimeBase::Scaled,
            [self, tile, state] {
                auto appear = [self, tile, state] {
                    if (BoardEvents* board = self.get()) {
                        board->Paint(board->m_GridStates, tile.hex, state);
                        board->Paint(board->m_CloudStates, tile.hex, state);
                        board->PlayEffect(state, tile, nullptr, true);
                    }
                };
                BoardEvents* board = self.get();
                if (!board)
                    return;
                if (!board->m_FxContainer) {
                    appear();
                    return;
                }
                board->m_FxContainer->ShowEffect(tile.hex,
                                                 board->_isLocalPlayer ? VFXType::OPEN_CLOUD_BLUE_MUTED
                                                                       : VFXType::OPEN_CLOUD_RED_MUTED,
                                                 appear);
            },
            this);
    }
    // Update returns early without _selection, so a board never created with showSelection neither
    // pans nor reports taps.
    if (showSelection) {
        _selection = gameObject().GetComponentInChildren<Selection>(true);
        if (_selection) {
            _selection->gameObject().SetActive(true);
            _selection->OnSelectionUpdated = [self](const std::vector<HexCoord>& hexes) {
                if (BoardEvents* board = self.get(); board && board->OnSelectionUpdated)
                    board->OnSelectionUpdated(hexes);
            };
        }
    }
    runtime.DelayedCall(
        static_cast<double>(boardData.size()) * kTileDelay, Engine::TimeBase::Scaled,
        [self, onComplete = std::move(onComplete)] {
            if (BoardEvents* board = self.get()) {
                Refresh(board->m_GridStates);
                Refresh(board->m_CloudStates);
            }
            if (onComplete)
                onComplete();
        },
        this);
}

// Paints and plays the changed tiles, then shakes the camera for the batch as a whole. onComplete
// is handed to every tile, so three tiles can run it three times; onCompleteCallOnce limits each
// tile to one run, not the batch.
void BoardEvents::UpdateBoard(const std::vector<HexInfo>& tiles, std::function<void()> onComplete,
                              bool onCompleteCallOnce) {
    int hits = 0;
    bool destroyed = false;
    for (const HexInfo& tile : tiles) {
        const TileState state = StateOf(tile);
        Paint(m_GridStates, tile.hex, state);
        Paint(m_CloudStates, tile.hex, state);
        PlayEffect(state, tile, onComplete, onCompleteCallOnce);
        hits += state == TileState::Hit ? 1 : 0;
        destroyed = destroyed || state == TileState::Destroyed;
    }
    Refresh(m_GridStates);
    Refresh(m_CloudStates);
    if (hits == 0 && !destroyed)
        return;
    IBoardShake* shake = ShakeService();
    if (!shake)
        return;
    // Three hits in one batch make a single HitCameraShake(3), not three shakes. A batch that also
    // destroys a nimbrel triggers both kinds.
    if (hits > 0) {
        shake->HitCameraShake(hits);
        shake->HitVibration(0.1f);
    }
    if (destroyed)
        shake->DeathCameraShake();
}

// Maps a tile state to its chain of effects. Each path ends in done, directly when there is no
// effect container and otherwise from the effect's callback; a new state must do the same or its
// caller keeps waiting.
void BoardEvents::PlayEffect(TileState state, const HexInfo& tile, std::function<void()> onComplete,
                             bool onCompleteCallOnce) {
    auto done = Once(std::move(onComplete), onCompleteCallOnce);
    IBoardEffects* fx = m_FxContainer;
    ContainerNimbs* nimbs = m_NimbrelsContainer;
    const Hex hex = tile.hex;
    const bool local = _isLocalPlayer;
    Engine::Ref<BoardEvents> self = this;
    switch (state) {
    case TileState::Open:
        if (!fx)
            return done();
        fx->ShowEffect(hex, local ? VFXType::OPEN_CLOUD_BLUE : VFXType::OPEN_CLOUD_RED, done);
        return;
    case TileState::Revealed:
        // Completes with its marker, so a caller waiting on a revealed tile is not left hanging.
        if (!fx)
            return done();
        fx->ShowEffect(hex, VFXType::TILE_REVEALED, done);
        return;
    // The steps are ordered: old effects on the hex are cleared, a local nimbrel plays its hit
    // animation, the explosion shows, and its callback starts the smoke. done runs once the smoke
    // has been started, not when it ends.
    case TileState::Hit: {
        if (fx)
            fx->ClearVFX(hex);
        if (local && nimbs)
            nimbs->PlayNimbAnimation(hex, "Hit", false);
        auto smoke = [self, hex, local, done] {
            BoardEvents* board = self.get();
            if (board && local && board->m_NimbrelsContainer)
                board->m_NimbrelsContainer->ShowNimbFx(hex, VFXType::SMOKE, nullptr);
            else if (board && !local && board->m_FxContainer)
                board->m_FxContainer->ShowEffect(hex, VFXType::SMOKE, nullptr);
            done();
        };
        if (!fx)
            return smoke();
        fx->ShowEffect(hex, VFXType::SINGLE_EXPLOSION, smoke);
        return;
    }
    // The nimbrel starts exploding at once but is removed only in the callback of the tile's
    // explosion; removing it first would take the view away in the middle of its animation.
    case TileState::Destroyed: {
        auto remove = [self, hex, done] {
            if (BoardEvents* board = self.get()) {
                if (board->m_FxContainer)
                    board->m_FxContainer->ClearVFX(hex);
                if (board->m_NimbrelsContainer)
                    board->m_NimbrelsContainer->RemoveNimbrel(hex);
            }
            done();
        };
        if (nimbs)
            nimbs->ExplodeNimb(hex);
        if (!fx)
            return remove();
        fx->ShowEffect(hex, VFXType::MULTIPLE_EXPLOSION, remove);
        return;
    }
    default:
        done();
        return;
    }
}

void BoardEvents::HighlightTile(const Hex& hex) {
    Paint(m_GridStates, hex, TileState::Revealed);
    Paint(m_CloudStates, hex, TileState::Revealed);
    Refresh(m_GridStates);
    Refresh(m_CloudStates);
}

void BoardEvents::ShowShotFeedback(const Hex& hex) {
    if (m_FxContainer)
        _shotFeedbackVFX = m_FxContainer->ShowEffect(hex, VFXType::SHOT_FEEDBACK, nullptr);
}

// The ref is emptied before the marker is removed, so a second call finds nothing and does
// nothing.
void BoardEvents::HideShotFeedback() {
    Engine::GameObject* marker = _shotFeedbackVFX.get();
    _shotFeedbackVFX.reset();
    if (marker && m_FxContainer)
        m_FxContainer->RemoveEffect(marker);
}

void BoardEvents::ShowSkillVFX(const std::string& skillID, const Hex& hex, const std::vector<Hex>& tiles,
                               std::function<void()> onComplete) {
    if (tiles.empty() || !m_FxContainer) {
        if (onComplete)
            onComplete();
        return;
    }
    m_FxContainer->ShowSkillFx(skillID, hex, tiles, std::move(onComplete));
}

// Keeps the given places when they do not collide, and otherwise gives each nimbrel a random one.
// The container's callbacks are connected first because its AddNimbrels already raises them. Only
// a reshuffled fleet goes to OnFormationChanged from here, as only then can positions differ from
// those passed in.
void BoardEvents::AddNimbrels(const std::vector<NimbrelInstanceInfo>& nimbs, bool clickEnabled, bool animate,
                              bool forceRandomize) {
    assert(m_NimbrelsContainer && "a board shows nimbrels through its container");
    ContainerNimbs& container = *m_NimbrelsContainer;
    Engine::Ref<BoardEvents> self = this;
    if (clickEnabled) {
        container.OnNimbDragMoved = [self](const std::vector<Hex>& collision, const std::vector<Hex>& hexes) {
            if (BoardEvents* board = self.get())
                board->OnNimbDragMoved(collision, hexes);
        };
        container.OnNimbDropped = [self](const std::vector<NimbrelServer::Nimbrel>& entries) {
            if (BoardEvents* board = self.get(); board && board->OnFormationChanged)
                board->OnFormationChanged(entries);
        };
        container.OnValidateFormation = [self](bool valid) {
            if (BoardEvents* board = self.get(); board && board->OnValidateFormation)
                board->OnValidateFormation(valid);
        };
    }
    if (!forceRandomize && !NimbrelServer::BoardRoutines::CheckCollisions(_boardData, nimbs)) {
        container.AddNimbrels(nimbs, animate);
        return;
    }
    std::vector<NimbrelInstanceInfo> placed;
    for (const NimbrelInstanceInfo& nimb : nimbs) {
        auto it = _descriptors ? _descriptors->map.find(nimb.hullId) : decltype(_descriptors->map.end()){};
        // One unknown hull gives up the whole fleet; the container has been handed nothing yet, so
        // its current views stay as they were.
        if (!_descriptors || it == _descriptors->map.end()) {
            Engine::Log::Error("BoardEvents: no shape for hull " + nimb.hullId + "; the fleet is not placed");
            if (OnValidateFormation)
                OnValidateFormation(false);
            return;
        }
        // A nimbrel with no room left keeps its place; the container then reports the overlap.
        placed.push_back(
            NimbrelServer::BoardRoutines::RandomizeNimbrelsPositions(_boardData, placed, nimb, it->second));
    }
    container.AddNimbrels(placed, animate);
    std::vector<NimbrelServer::Nimbrel> entries;
    for (const NimbrelInstanceInfo& info : placed)
        entries.push_back(NimbrelServer::BoardRoutines::ConvertNimbrelInstanceInfoToNimbrel(info));
    if (OnFormationChanged)
        OnFormationChanged(entries);
    if (clickEnabled)
        OnNimbDragMoved(container.GetHexCollisionInfo(std::nullopt), container.GetAllNimbHexes(std::nullopt));
}

void BoardEvents::RemoveAllNimbrels() {
    if (m_NimbrelsContainer)
        m_NimbrelsContainer->RemoveAllNimbrels();
}

void BoardEvents::SetNimbInteraction(bool active) {
    if (m_NimbrelsContainer)
        m_NimbrelsContainer->formationsMode = active;
}

void BoardEvents::OnNimbDragMoved(const std::vector<Hex>& collision, const std::vector<Hex>& nimbHexes) {
    UpdateNimbHexes(nimbHexes);
    if (_selection)
        _selection->ShowNimbPositioningValidation(collision);
}

// Old hexes go back to open before the new ones are painted. The order matters where the two sets
// overlap: from {A, B} to {B, C}, painting the new set first would leave B open although a nimbrel
// covers it.
void BoardEvents::UpdateNimbHexes(const std::vector<Hex>& nimbHexes) {
    Engine::Tilemap* grid = m_GridStates.tileMap;
    if (!grid)
        return;
    // Only hexes of the board are repainted: a nimbrel standing off it must not grow the board.
    auto paint = [&](const Hex& hex, const std::string& type) {
        if (grid->HasTile(CellOf(hex)))
            grid->SetTile(CellOf(hex), m_GridStates.GetTileByType(type));
    };
    for (const Hex& hex : _lastNimbHexes)
        paint(hex, "open");
    for (const Hex& hex : nimbHexes)
        paint(hex, "");
    _lastNimbHexes = nimbHexes;
    grid->RefreshAllTiles();
}

void BoardEvents::ActivateSelection(const std::vector<std::vector<HexCoord>>* offsets) {
    if (offsets && _selection)
        _selection->ActivateSelection(*offsets);
}

// Update leaves _inputState unread while the overlay is active, so a stale value is dropped here
// before the board listens again.
void BoardEvents::DeactivateSelection() {
    _inputState = -1;
    if (_selection)
        _selection->DeactivateSelection();
}

BoardEvents::HexCoord BoardEvents::GetSelectionHex() const {
    return _selection ? _selection->GetSelectionHex() : HexCoord{};
}

int BoardEvents::GetSelectionRotation() const {
    return _selection ? _selection->GetSelectionRotation() : 0;
}

void BoardEvents::EnableSelectionRotation(bool showIcon) {
    if (_selection)
        _selection->ActivateRotation(showIcon);
}

void BoardEvents::DisableSelectionRotation() {
    if (_selection)
        _selection->DeactivateRotation();
}

void BoardEvents::EnableSelectionDrag() {
    if (_selection)
        _selection->SetDragEnabled(true);
}

void BoardEvents::DisableSelectionDrag() {
    if (_selection)
        _selection->SetDragEnabled(false);
}

// Stores pointer and camera together as the base of a pan, the pointer in screen pixels and the
// camera in world units. Without a main camera the earlier camera position stays.
void BoardEvents::RecordTouchStart() {
    Engine::Vector2 pointer = Engine::EventSystem::Current().pointerPosition();
    _initialDragPosition = {pointer.x, pointer.y, 0};
    if (Engine::Camera* camera = Engine::Camera::main())
        _originalCameraPosition = camera->gameObject().position();
}

void BoardEvents::EnableInteraction() {
    _interactionEnabled = true;
    RecordTouchStart();
}

// Clearing _clickStarted ends the current touch: later drag events may write state 1 again, but
// Update ignores them until a new press.
void BoardEvents::ResetInputState() {
    _clickStarted = false;
    _isDragging = false;
    _inputState = -1;
}

void BoardEvents::DisableInteraction() {
    _interactionEnabled = false;
    ResetInputState();
}

void BoardEvents::EnableDrag() {
    _dragEnabled = true;
    RecordTouchStart();
}

void BoardEvents::DisableDrag() {
    _dragEnabled = false;
    ResetInputState();
}

void BoardEvents::DisableClick() {
    _clickEnabled = false;
    ResetInputState();
}

void BoardEvents::EnableBoardClickArea() {
    if (m_ClickAreaContainer)
        m_ClickAreaContainer->SetActive(true);
}

void BoardEvents::DisableBoardClickArea() {
    if (m_ClickAreaContainer)
        m_ClickAreaContainer->SetActive(false);
}

Engine::Vector3 BoardEvents::GetCameraInitPosition() const {
    Engine::Vector3 board = gameObject().position();
    return {board.x + cameraInitPositionOffSet.x, board.y + cameraInitPositionOffSet.y, -100};
}

// Limits a camera position to the board, working relative to the board's origin. On each axis, a
// view at least as large as the board with its margins is held within 0.2 of the centre plus
// offset, while a smaller view may move until its edge meets the margin. The limited result
// carries the board's z.
Engine::Vector3 BoardEvents::GetValidCameraPosition(Engine::Vector3 wanted) const {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera || !m_GridStates.tileMap)
        return wanted;
    const Engine::Vector3 board = gameObject().position();
    const Engine::Vector3 d = wanted - board;
    const float h = camera->orthographicSize;
    // Half the view width, from half the height and the screen's proportions: size 10 on a 1080 by
    // 1920 screen gives 10 / 960 * 540 = 5.625.
    const float w = h / (Engine::Screen::height() * 0.5f) * Engine::Screen::width() * 0.5f;
    const Engine::Bounds bounds = m_GridStates.tileMap->localBounds();
    const float cx = bounds.center.x, cy = bounds.center.y;
    const float ex = bounds.extents.x, ey = bounds.extents.y;
    const Engine::Vector2 o = cameraInitPositionOffSet;
    const float left = dragMaxDistanceOffsetLeftRight.x, right = dragMaxDistanceOffsetLeftRight.y;
    const float top = dragMaxDistanceOffsetTopDown.x, down = dragMaxDistanceOffsetTopDown.y;
    // Upper bound first, then the lower, so a view wider than its range settles on the lower edge.
    auto clamp = [](float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); };
    // With w = 5.625, margins of 0.3 and ex = 4, the view's 11.25 exceeds the board's 8.6, so x
    // stays within 0.2 of the centre. With ex = 8 the board's 16.6 is wider, and x may move 8 +
    // 0.3 - 5.625 = 2.675 to either side.
    float x = 2 * w >= 2 * ex + left + right
                  ? clamp(d.x, cx + o.x - 0.2f, cx + o.x + 0.2f)
                  : clamp(d.x, cx + o.x - ex - left + w, cx + o.x + ex + right - w);
    float y = 2 * h >= 2 * ey + top + down ? clamp(d.y, cy + o.y - 0.2f, cy + o.y + 0.2f)
                                           : clamp(d.y, cy + o.y - ey - down + h, cy + o.y + ey + top - h);
    return board + Engine::Vector3{x, y, 0};
}

Engine::Vector3 BoardEvents::GetHexWorldPosition(const Hex& hex) const {
    assert(m_SelectionMap && "hex positions come from the board's selection map");
    return m_SelectionMap->CellToWorld(CellOf(hex));
}

Engine::Vector3 BoardEvents::GetHexScreenPosition(const Hex& hex) const {
    Engine::Camera* camera = Engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(GetHexWorldPosition(hex)) : Engine::Vector3{};
}

// Acts on the state written by BoardClickArea. An active selection overlay stops the board here,
// so one finger does not both move the overlay and pan.
void BoardEvents::Update() {
    if (!_interactionEnabled || !_selection || _selection->IsActive())
        return;
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera)
        return;
    switch (_inputState) {
    case 0:
        // Taken again every frame until the pointer moves.
        _clickStarted = true;
        RecordTouchStart();
        break;
    case 1: {
        // A pan needs a press this board has seen, panning enabled and no nimbrel in hand;
        // otherwise moving a nimbrel would also move the camera.
        if (!_clickStarted || !_dragEnabled || (m_NimbrelsContainer && m_NimbrelsContainer->IsInteracting()))
            break;
        _isDragging = true;
        Engine::Vector2 pointer = Engine::EventSystem::Current().pointerPosition();
        Engine::Vector3 moved = Engine::Vector3{pointer.x, pointer.y, 0} - _initialDragPosition;
        // orthographicSize is half the view height, so size 10 on a screen 1920 pixels high gives
        // 10 / 960 units per pixel: a finger moving 96 pixels right shifts the camera 1 unit left.
        float unitsPerPixel = camera->orthographicSize / (Engine::Screen::height() * 0.5f);
        // Measured from the start of the touch, not from the last frame, so limiting the position
        // adds no drift when the finger comes back.
        Engine::Vector3 target = GetValidCameraPosition(_originalCameraPosition - moved * unitsPerPixel);
        // The z comes from the start of the touch, since a limited position carries the board's z.
        camera->gameObject().SetPosition({target.x, target.y, _originalCameraPosition.z});
        break;
    }
    case 2:
        Release();
        break;
    default:
        break;
    }
}

// Turns a finished touch into OnBoardClicked. The tap test runs before ResetInputState, which
// clears the flags it reads, and the reset runs before the callback, so a handler that switches
// input on or off finds the board idle.
void BoardEvents::Release() {
    const bool tap = _clickStarted && _clickEnabled && !_isDragging;
    ResetInputState();
    if (!tap || !OnBoardClicked || !m_GridStates.tileMap)
        return;
    // Not tested for null here, because Update returns before calling Release when there is no
    // main camera.
    Engine::Camera* camera = Engine::Camera::main();
    Engine::Vector3 world = camera->ScreenToWorldPoint(Engine::EventSystem::Current().pointerPosition());
    Engine::Vector3Int cell = m_GridStates.tileMap->WorldToCell(world);
    if (const Engine::TileBase* tile = m_GridStates.tileMap->GetTile(cell)) {
        const std::string name = tile->name();
        OnBoardClicked(CoordOf(cell), name);
    }
}

} // namespace Nimbrel::Board

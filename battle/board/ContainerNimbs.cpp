/*
 * Places the nimbrel views of a board and lets the player move and turn them. Update follows the
 * touch state: Press picks a view, Drag moves it over valid hexes, and Release turns or settles it
 * and raises the callbacks. Three tables must agree: _nimbsArray holds the views in record order,
 * _nimbHexesMap the committed hexes of a view, and _hexNimbMap the view found at a hex. During a
 * drag the new place lives only in the view's Info and reaches the hex tables on drop.
 */
#include "battle/board/ContainerNimbs.h"

#include "battle/board/BoardCells.h"
#include "battle/board/Nimb.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Runtime.h"
#include "engine/Tilemap.h"
#include "match/Util.h"

#include <unordered_set>

namespace Nimbrel {

namespace {

constexpr float kRayDistance = 1000;
// Resting views stack from z 0 in steps of -3, so -99 keeps a dragged one in front of up to 33
// views, the last of which sits at -96.
constexpr float kDraggedDepth = -99;
constexpr float kDepthStep = -3;

bool TurnedSideways(const Nimb& view) {
    return view.direction == 2 || view.direction == 5;
}

// Whether a is drawn before (behind) b. Not a strict order across directions, so it is only used
// by the insertion sort below, which stays in bounds whatever the comparator says.
bool OrderByFirstHex(const Nimb& a, const Nimb& b) {
    if (a.Info.hexes.empty() || b.Info.hexes.empty())
        return false;
    const Hexagon::Hex& fa = a.Info.hexes.front();
    const Hexagon::Hex& fb = b.Info.hexes.front();
    // If either view is turned sideways, the larger q goes behind whatever the rows, so q 4 comes
    // before q 1. Otherwise the smaller r goes behind, so (3,1) comes before (0,2).
    if ((TurnedSideways(a) || TurnedSideways(b)) && fa.q != fb.q)
        return fa.q > fb.q;
    if (fa.r != fb.r)
        return fa.r < fb.r;
    if (fa.q != fb.q)
        return fa.q < fb.q;
    return false;
}

} // namespace

bool ContainerNimbs::IsInteracting() const {
    return _draggedNimb.get() != nullptr;
}

std::vector<Nimb*> ContainerNimbs::nimbs() const {
    std::vector<Nimb*> out;
    for (const auto& ref : _nimbsArray)
        if (auto* view = ref.get())
            out.push_back(view);
    return out;
}

Nimb* ContainerNimbs::NimbAt(const Hex& hex) const {
    auto it = _hexNimbMap.find(hex);
    return it == _hexNimbMap.end() ? nullptr : it->second.get();
}

const std::vector<Hexagon::Hex>* ContainerNimbs::HexesOf(const Nimb& nimb) const {
    for (const auto& entry : _nimbHexesMap)
        if (entry.first.get() == &nimb)
            return &entry.second;
    return nullptr;
}

ContainerNimbs::HexesEntry* ContainerNimbs::EntryOf(const Nimb& view) {
    for (auto& entry : _nimbHexesMap)
        if (entry.first.get() == &view)
            return &entry;
    return nullptr;
}

Engine::Vector3 ContainerNimbs::CenterOf(const std::vector<Hex>& hexes) const {
    if (hexes.empty() || !m_RefTilemap)
        return {};
    const Engine::Tilemap& map = *m_RefTilemap;
    return Hexagon::Util::CenterOfHexes(hexes, [&map](Engine::Vector3Int c) { return map.CellToWorld(c); });
}

const std::vector<std::vector<Hexagon::Hex>>* ContainerNimbs::ShapeOf(const Nimb& view) const {
    if (!_shapeInfo)
        return nullptr;
    auto it = _shapeInfo->map.find(view.Info.hullId);
    return it == _shapeInfo->map.end() ? nullptr : &it->second.directions;
}

// Builds one view per record, in record order. Each stands at the centre of its hexes, or of its
// anchor when it has none, and the formation is reported once, after all tables are filled.
void ContainerNimbs::AddNimbrels(const std::vector<NimbrelInstanceInfo>& records, bool animate) {
    assert(m_RefTilemap && "the container places views over the board's tile map");
    auto& runtime = Engine::Runtime::Current();
    _nimbsArray.clear();
    _hexNimbMap.clear();
    _nimbHexesMap.clear();
    _draggedNimb.reset();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const NimbrelInstanceInfo& record = records[i];
        Engine::GameObject* object = runtime.Instantiate(nimbTemplate, &gameObject());
        Nimb* view = object ? object->GetComponent<Nimb>() : nullptr;
        if (!view) {
            Engine::Log::Error("ContainerNimbs: no nimbrel view at " + nimbTemplate);
            // The empty slot keeps _nimbsArray in step with the records, so GetNimbrelInfo still
            // returns one entry per record.
            _nimbsArray.emplace_back();
            continue;
        }
        Engine::Vector3 centre = CenterOf(record.hexes.empty() ? std::vector<Hex>{record.hex} : record.hexes);
        object->SetPosition({centre.x, centre.y, object->position().z});
        Engine::Vector3 scale = object->transform.localScale;
        // Hidden until its tween starts: the view at index 3 has a delay of 0.3 and would
        // otherwise show at full size in the meantime.
        object->transform.localScale = Engine::Vector3{};
        if (animate) {
            Engine::Ref<Engine::GameObject> ref = object;
            runtime.tweens()
                .To<Engine::Vector3>(
                    [ref] { return ref ? ref->transform.localScale.get() : Engine::Vector3{}; },
                    [ref](Engine::Vector3 v) {
                        if (auto* o = ref.get())
                            o->transform.localScale = v;
                    },
                    Engine::Vector3(scale.x, scale.x, scale.x), 0.2f)
                .SetEase(Engine::Ease::OutBack)
                .SetDelay(static_cast<float>(i) * 0.1f)
                .SetTarget(object);
        } else {
            object->transform.localScale = scale;
        }
        view->Info = record;
        view->direction = record.direction;
        view->UpdateShip();
        view->RotateTo(record.direction);
        _nimbsArray.emplace_back(view);
        // The container keeps its own copy: sorting Info.hexes for depth must not move the anchor.
        _nimbHexesMap.emplace_back(view, record.hexes);
        for (const Hex& hex : record.hexes)
            _hexNimbMap[hex] = view;
    }
    RaiseFormation(std::nullopt);
    UpdateZ();
}

void ContainerNimbs::RaiseFormation(const std::optional<std::vector<Hex>>& candidate) {
    if (OnNimbDragMoved)
        OnNimbDragMoved(GetHexCollisionInfo(candidate), GetAllNimbHexes(candidate));
    if (OnValidateFormation)
        OnValidateFormation(IsFormationValid());
}

void ContainerNimbs::RemoveAllNimbrels() {
    auto& runtime = Engine::Runtime::Current();
    // Loops over a copy of the child list, since destroying a child may change the original.
    for (auto* child : std::vector<Engine::GameObject*>(gameObject().children()))
        runtime.Destroy(child);
    _nimbsArray.clear();
    _hexNimbMap.clear();
    _nimbHexesMap.clear();
    _draggedNimb.reset();
}

// Empties the view's slot in _nimbsArray but keeps the slot, so the order of entries holds. The
// hex tables keep their refs, which is why readers test get() before using a view.
void ContainerNimbs::RemoveNimbrel(const Hex& hex) {
    Nimb* view = NimbAt(hex);
    if (!view)
        return;
    for (auto& ref : _nimbsArray)
        if (ref.get() == view) {
            Engine::Runtime::Current().Destroy(&view->gameObject());
            ref.reset();
            return;
        }
}

void ContainerNimbs::PlayNimbAnimation(const Hex& hex, const std::string& animation, bool /*loop*/) {
    if (Nimb* view = NimbAt(hex))
        view->PlayAnimation(animation);
}

void ContainerNimbs::ExplodeNimb(const Hex& hex) {
    if (Nimb* view = NimbAt(hex))
        view->Explode();
}

void ContainerNimbs::ShowNimbFx(const Hex& hex, VFXType kind, std::function<void()> onComplete) {
    if (Nimb* view = NimbAt(hex); view && m_RefTilemap)
        view->ShowFx(hex, kind, *m_RefTilemap, std::move(onComplete));
}

// The anchor is the front of the committed hexes, not of Info.hexes, which UpdateZ reorders. A
// view that is gone yields a default entry, so places in the list still match the records.
std::vector<NimbrelServer::Nimbrel> ContainerNimbs::GetNimbrelInfo() const {
    std::vector<NimbrelServer::Nimbrel> entries;
    for (const auto& ref : _nimbsArray) {
        NimbrelServer::Nimbrel entry;
        if (const Nimb* view = ref.get()) {
            const std::vector<Hex>* hexes = HexesOf(*view);
            entry.equipedSlot = 0;
            entry.hex = hexes && !hexes->empty() ? hexes->front() : view->Info.hex;
            entry.direction = view->direction;
            entry.shapeInstanceId = view->Info.shapeInstanceId;
            entry.balloonInstanceId = view->Info.balloonInstanceId;
        }
        entries.push_back(entry);
    }
    return entries;
}

// Lists each hex met again during one walk over the live views. The dragged view's committed hexes
// are left out and the candidate is walked instead, so a nimbrel does not collide with the place
// it came from. A hex under three nimbrels is listed twice.
std::vector<Hexagon::Hex>
ContainerNimbs::GetHexCollisionInfo(const std::optional<std::vector<Hex>>& candidate) const {
    std::vector<Hex> shared;
    std::unordered_set<Hex> seen;
    auto walk = [&](const std::vector<Hex>& hexes) {
        for (const Hex& hex : hexes)
            if (!seen.insert(hex).second)
                shared.push_back(hex);
    };
    const Nimb* dragged = _draggedNimb.get();
    for (const auto& [ref, hexes] : _nimbHexesMap)
        if (const Nimb* view = ref.get(); view && view != dragged)
            walk(hexes);
    if (candidate)
        walk(*candidate);
    return shared;
}

std::vector<Hexagon::Hex>
ContainerNimbs::GetAllNimbHexes(const std::optional<std::vector<Hex>>& candidate) const {
    std::vector<Hex> all;
    const Nimb* dragged = _draggedNimb.get();
    for (const auto& [ref, hexes] : _nimbHexesMap)
        if (const Nimb* view = ref.get(); view && view != dragged)
            all.insert(all.end(), hexes.begin(), hexes.end());
    if (candidate)
        all.insert(all.end(), candidate->begin(), candidate->end());
    return all;
}

// An empty list passes, which is why IsFormationValid tests for that separately.
bool ContainerNimbs::ValidateHexes(const std::vector<Hex>& hexes) const {
    if (!m_RefTilemap)
        return false;
    for (const Hex& hex : hexes)
        if (!m_RefTilemap->HasTile(Board::CellOf(hex)))
            return false;
    return true;
}

// Needs at least one live view, each of them fully on tiles, and no shared hex, so an empty board
// is not valid. Ask only after a drag has ended, since the collision check leaves the dragged view
// out.
bool ContainerNimbs::IsFormationValid() const {
    bool any = false;
    for (const auto& [ref, hexes] : _nimbHexesMap) {
        if (!ref.get())
            continue;
        any = true;
        // A nimbrel that could not be placed may stand off the board: that is no formation either.
        if (hexes.empty() || !ValidateHexes(hexes))
            return false;
    }
    return any && GetHexCollisionInfo(std::nullopt).empty();
}

void ContainerNimbs::Update() {
    if (!formationsMode || !m_RefTilemap)
        return;
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera)
        return;
    Engine::Vector2 screen = Engine::EventSystem::Current().pointerPosition();
    Engine::Vector3 world = camera->ScreenToWorldPoint(screen);
    switch (_inputState) {
    case 0:
        Press(screen, world);
        break;
    case 1:
        if (_draggedNimb)
            Drag(world);
        break;
    // Any state but 0 and 1 ends a drag, so a held view is also dropped when the state falls back
    // to -1 without a 2 being seen.
    default:
        if (_draggedNimb)
            Release();
        if (_inputState == 2)
            _inputState = -1;
        break;
    }
}

// Looks for a view hit by a ray from the pointer first, then falls back to the view registered at
// the hex under the pointer. With neither, no drag begins.
void ContainerNimbs::Press(Engine::Vector2 screenPoint, Engine::Vector3 world) {
    Nimb* found = nullptr;
    if (auto hit = Engine::Physics2D::RaycastFromScreen(*Engine::Camera::main(), screenPoint, kRayDistance)) {
        Nimb* hitNimb = hit.gameObject()->GetComponentInParent<Nimb>();
        // Only a view of this board: the other board's nimbrels are not ours to drag.
        if (hitNimb && hitNimb->gameObject().parent() == &gameObject())
            found = hitNimb;
    }
    if (!found)
        found = NimbAt(Board::HexOf(m_RefTilemap->WorldToCell(world)));
    if (!found)
        return;
    _draggedNimb = found;
    _shouldRotate = true;
    // A touch counts as a move only once it leaves this nimbrel's own anchor, whichever was dragged before.
    _lastDragHex = found->Info.hex;
}

void ContainerNimbs::Drag(Engine::Vector3 world) {
    Nimb& view = *_draggedNimb.get();
    Engine::Vector2 p{world.x, world.y};
    if (!_dragStarted) {
        Engine::Vector3 centre = CenterOf(view.Info.hexes);
        Engine::Vector3 anchor = m_RefTilemap->CellToWorld(Board::CellOf(view.Info.hex));
        // Both offsets are fixed on the first drag frame. One keeps the view from jumping to the
        // finger; the other keeps the anchor at its distance, so a nimbrel grabbed two hexes from
        // its anchor is still placed by that anchor.
        _draggNimbOffset = Engine::Vector2{centre.x, centre.y} - p;
        _draggHexOffset = Engine::Vector2{anchor.x, anchor.y} - p;
        _dragStarted = true;
    }
    const auto* shape = ShapeOf(view);
    if (!shape || view.direction < 0 || static_cast<std::size_t>(view.direction) >= shape->size()) {
        Engine::Log::Error("ContainerNimbs: no shape for hull " + view.Info.hullId);
        return;
    }
    Engine::Vector2 target = p + _draggHexOffset;
    Hex h = Board::HexOf(m_RefTilemap->WorldToCell({target.x, target.y, 0}));
    std::vector<Hex> candidate =
        Hexagon::Util::HexesFromOffsets(h, (*shape)[static_cast<std::size_t>(view.direction)]);
    if (!ValidateHexes(candidate))
        return; // off the board: stays at its last valid place
    // Only the view's own record follows the finger. The hex tables change on drop, so the
    // collision queries get the candidate as an argument.
    view.Info.hex = h;
    view.Info.hexes = candidate;
    Engine::Vector2 at = p + _draggNimbOffset;
    view.gameObject().SetPosition({at.x, at.y, kDraggedDepth});
    // Callbacks and sound follow changes of hex, not frames. The first change also turns the touch
    // from a tap into a move, and coming back to the anchor does not undo that.
    if (h != _lastDragHex) {
        if (OnNimbDragMoved)
            OnNimbDragMoved(GetHexCollisionInfo(candidate), GetAllNimbHexes(candidate));
        _shouldRotate = false;
        double now = Engine::Runtime::Current().time().time;
        // A negative time means no sound has played yet; after that, moves stay silent until
        // _soundInterval has passed.
        if (_soundPlayedAt < 0 || now - _soundPlayedAt > _soundInterval) {
            view.PlayMoveSound();
            _soundPlayedAt = now;
        }
    }
    _lastDragHex = h;
}

// The drop is committed and _draggedNimb cleared before the queries run. While it is set they skip
// that view, so a nimbrel dropped onto another would show no collision.
void ContainerNimbs::Release() {
    Nimb& view = *_draggedNimb.get();
    OnDropNimb(view);
    _draggedNimb.reset();
    _draggHexOffset = {};
    _dragStarted = false;
    auto entries = GetNimbrelInfo();
    auto collisions = GetHexCollisionInfo(std::nullopt);
    if (OnNimbDragMoved)
        OnNimbDragMoved(collisions, GetAllNimbHexes(std::nullopt));
    if (OnValidateFormation)
        OnValidateFormation(IsFormationValid());
    if (OnNimbDropped)
        OnNimbDropped(entries);
}

// A touch that never left its hex turns the nimbrel about its anchor; a move settles it there in
// its current direction.
void ContainerNimbs::OnDropNimb(Nimb& view) {
    const auto* shape = ShapeOf(view);
    if (!shape || shape->empty()) {
        Engine::Log::Error("ContainerNimbs: no shape for hull " + view.Info.hullId);
        return;
    }
    const Hex anchor = view.Info.hex;
    const int n = static_cast<int>(shape->size());
    auto moveTo = [&](const std::vector<Hex>& hexes) {
        Engine::Vector3 centre = CenterOf(hexes);
        view.gameObject().SetPosition({centre.x, centre.y, view.gameObject().position().z});
    };
    if (_shouldRotate) {
        // Takes the first other direction that lies fully on the board, overlaps allowed: from
        // direction 4 of 6 the order is 5, 0, 1, 2, 3. If none fits, the direction stays.
        for (int k = 1; k < n; ++k) {
            int d = (view.direction + k) % n;
            auto hexes = Hexagon::Util::HexesFromOffsets(anchor, (*shape)[static_cast<std::size_t>(d)]);
            if (!ValidateHexes(hexes))
                continue;
            moveTo(hexes);
            view.RotateTo(d);
            view.Info.direction = d;
            view.PlayRotationSound();
            UpdateNimbInfo(view, hexes);
            view.Info.hexes = hexes;
            break;
        }
    } else if (view.direction >= 0 && view.direction < n) {
        auto hexes =
            Hexagon::Util::HexesFromOffsets(anchor, (*shape)[static_cast<std::size_t>(view.direction)]);
        if (ValidateHexes(hexes)) {
            moveTo(hexes);
            UpdateNimbInfo(view, hexes);
        }
    }
    // Depth is assigned last, because moveTo keeps the dragged z of -99 and a new place or
    // direction can change the order.
    UpdateZ();
}

void ContainerNimbs::UpdateNimbInfo(Nimb& view, const std::vector<Hex>& hexes) {
    HexesEntry* own = EntryOf(view);
    if (!own)
        return;
    // _hexNimbMap holds one view per hex, even under an overlap. Erasing a hex that another view
    // also covers would make it look free, so the other views are written back first, and this
    // view's new hexes go in last and win where they are shared.
    for (const Hex& hex : own->second)
        _hexNimbMap.erase(hex);
    // A hex that was shared goes back to the other view.
    for (const auto& [ref, others] : _nimbHexesMap)
        if (Nimb* other = ref.get(); other && other != &view)
            for (const Hex& hex : others)
                _hexNimbMap[hex] = other;
    for (const Hex& hex : hexes)
        _hexNimbMap[hex] = &view;
    own->second = hexes;
}

void ContainerNimbs::UpdateZ() {
    std::vector<Nimb*> views = nimbs();
    for (Nimb* view : views)
        std::sort(view->Info.hexes.begin(), view->Info.hexes.end(), Board::OrderByRQ);
    // Insertion sort: stable, and safe with a comparator that is not a strict order.
    for (std::size_t i = 1; i < views.size(); ++i)
        for (std::size_t j = i; j > 0 && OrderByFirstHex(*views[j], *views[j - 1]); --j)
            std::swap(views[j], views[j - 1]);
    for (std::size_t k = 0; k < views.size(); ++k) {
        Engine::GameObject& object = views[k]->gameObject();
        Engine::Vector3 position = object.position();
        object.SetPosition({position.x, position.y, kDepthStep * static_cast<float>(k)});
    }
}

} // namespace Nimbrel

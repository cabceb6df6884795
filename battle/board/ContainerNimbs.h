#pragma once

#include "data/DescriptorTypes.h"
#include "data/Hex.h"
#include "data/LevelTables.h"
#include "data/NimbrelDeck.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "match/NimbrelInstanceInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {
class Tilemap;
}

namespace Nimbrel {

class Nimb;

// The nimbrels standing on one board. In the fleet lobby the player drags a nimbrel to another
// anchor or taps it to turn it; every change reports the colliding hexes and the formation's
// validity. In battle it plays hits and explosions on the nimbrel covering a hex.
class ContainerNimbs : public Engine::Component {
public:
    using Hex = Hexagon::Hex;
    using NimbrelInstanceInfo = NimbrelServer::CommandData::Incoming::NimbrelInstanceInfo;

    std::function<void(const std::vector<Hex>& collisions, const std::vector<Hex>& nimbHexes)>
        OnNimbDragMoved;
    std::function<void(const std::vector<NimbrelServer::Nimbrel>&)> OnNimbDropped;
    std::function<void(bool)> OnValidateFormation;
    std::string nimbTemplate = "Nimbrels/Nimb"; // the resource path of the nimbrel view
    const LevelGameShapeInfoDictionary* _shapeInfo = nullptr;
    bool formationsMode = false;
    Engine::Tilemap* m_RefTilemap = nullptr;

    void AddNimbrels(const std::vector<NimbrelInstanceInfo>& records, bool animate);
    void RemoveAllNimbrels();
    void RemoveNimbrel(const Hex& hex);
    void PlayNimbAnimation(const Hex& hex, const std::string& animation, bool loop);
    void ExplodeNimb(const Hex& hex);
    void ShowNimbFx(const Hex& hex, VFXType kind, std::function<void()> onComplete);
    bool IsInteracting() const;
    std::vector<NimbrelServer::Nimbrel> GetNimbrelInfo() const;
    std::vector<Hex> GetHexCollisionInfo(const std::optional<std::vector<Hex>>& candidate) const;
    std::vector<Hex> GetAllNimbHexes(const std::optional<std::vector<Hex>>& candidate) const;
    bool ValidateHexes(const std::vector<Hex>& hexes) const;
    // Valid when there is a nimbrel, no hex is shared and every nimbrel lies on the board.
    bool IsFormationValid() const;

    int inputState() const { return _inputState; }
    void SetInputState(int state) { _inputState = state; }
    // The live views in record order (a destroyed one is left out).
    std::vector<Nimb*> nimbs() const;
    Nimb* NimbAt(const Hex& hex) const;
    // The hexes the container holds for a view: its own copy, apart from the view's Info.
    const std::vector<Hex>* HexesOf(const Nimb& nimb) const;

protected:
    void Update() override;

private:
    using HexesEntry = std::pair<Engine::Ref<Nimb>, std::vector<Hex>>;

    void Press(Engine::Vector2 screenPoint, Engine::Vector3 world);
    void Drag(Engine::Vector3 world);
    void Release();
    void OnDropNimb(Nimb& view);
    void UpdateNimbInfo(Nimb& view, const std::vector<Hex>& hexes);
    void UpdateZ();
    void RaiseFormation(const std::optional<std::vector<Hex>>& candidate);
    const std::vector<std::vector<Hex>>* ShapeOf(const Nimb& view) const;
    Engine::Vector3 CenterOf(const std::vector<Hex>& hexes) const;
    HexesEntry* EntryOf(const Nimb& view);

    std::vector<Engine::Ref<Nimb>> _nimbsArray;
    bool _shouldRotate = false;
    std::unordered_map<Hex, Engine::Ref<Nimb>> _hexNimbMap;
    std::vector<HexesEntry> _nimbHexesMap; // in record order
    Engine::Ref<Nimb> _draggedNimb;
    Hex _lastDragHex;
    Engine::Vector2 _draggHexOffset;
    Engine::Vector2 _draggNimbOffset;
    bool _dragStarted = false;
    float _soundInterval = 0.1f;
    double _soundPlayedAt = -1;
    int _inputState = -1;
};

} // namespace Nimbrel

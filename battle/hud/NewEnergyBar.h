#pragma once

#include "engine/Component.h"

#include <functional>
#include <vector>

namespace Engine {
class Animator;
class GameObject;
class Text;
} // namespace Engine

namespace Nimbrel::Scene {

// A player's energy gauge: a row of pieces, each empty or filled, with labels of the pool size and
// the filled count. Piece k of the pool stands at position (pool - 1 - k), so the newest piece is at
// position 0 and the energy fills the positions from 0 upwards.
class NewEnergyBar : public Engine::Component {
public:
    static constexpr int kMaxPieces = 10;

    // ---- set on the template
    std::vector<Engine::GameObject*> _piecePositions; // slot markers, position 0 first
    std::vector<Engine::GameObject*> _energyPieces;   // each with an animator
    Engine::Text* _totalLabel = nullptr;
    Engine::Text* _currentLabel = nullptr;

    // ---- made when the gauge is created
    std::vector<Engine::Animator*> _pieceAnimators;
    std::vector<bool> _energyFilled;

    int _total = 0;   // the pool the labels count; above kMaxPieces only kMaxPieces pieces show
    int _current = 0; // the filled count on _currentLabel

    // Grows the pool to total, new pieces arriving filled, then calls onComplete. A smaller total
    // keeps the pool as it is.
    void IncreaseEnergyPool(int total, std::function<void()> onComplete);
    // Fills the first current positions and empties the others; the label counts up 0.1 s a piece.
    void UpdateEnergy(int current);
    void ShowCost(int /*cost*/) {}
    void HideCost() {}

    // Pieces on screen: the pool, at most one per piece of the template.
    int ShownPieces() const;

protected:
    void Awake() override;

private:
    void MakePieceState();
    int PieceCapacity() const;
    void ShowLabels();
    void AddToCurrent(int delta);

    int _overflow = 0; // energy counted on the label beyond the pieces shown
};

} // namespace Nimbrel::Scene

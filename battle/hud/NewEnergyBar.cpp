/*
 * Keeps a fill flag per piece, slides the row when the pool grows and steps the label along with
 * the pieces. IncreaseEnergyPool moves the old pieces up, places the new ones in the freed
 * positions and updates the totals after a short delay. UpdateEnergy changes just the pieces whose
 * flag differs from the wanted count. It ignores a count above the current total, so one that
 * needs the grown pool has to wait for onComplete.
 */
#include "battle/hud/NewEnergyBar.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Nimbrel::Scene {

namespace {
constexpr float kSlideSeconds = 0.2f;
constexpr float kSlideDelaySeconds = 0.05f;
constexpr double kLabelDelaySeconds = 0.1;
constexpr double kFillStepSeconds = 0.1;
} // namespace

void NewEnergyBar::Awake() {
    MakePieceState();
    for (auto* piece : _energyPieces)
        if (piece)
            piece->SetActive(false);
    ShowLabels();
}

// Rebuilds the lists only when their sizes no longer match the pieces, because a rebuild marks
// every piece empty. A null piece gets a null animator, so one index fits all three lists.
void NewEnergyBar::MakePieceState() {
    if (_pieceAnimators.size() == _energyPieces.size() && _energyFilled.size() == _energyPieces.size())
        return;
    _pieceAnimators.clear();
    for (auto* piece : _energyPieces)
        _pieceAnimators.push_back(piece ? piece->GetComponent<Engine::Animator>() : nullptr);
    _energyFilled.assign(_energyPieces.size(), false);
}

// The smallest of three limits, so an index below it fits both lists: 12 pieces with 8 positions
// give 8.
int NewEnergyBar::PieceCapacity() const {
    auto pieces = std::min(_energyPieces.size(), _piecePositions.size());
    return std::min(kMaxPieces, static_cast<int>(pieces));
}

int NewEnergyBar::ShownPieces() const {
    return std::clamp(_total, 0, PieceCapacity());
}

void NewEnergyBar::ShowLabels() {
    if (_totalLabel)
        _totalLabel->text = std::to_string(_total);
    if (_currentLabel)
        _currentLabel->text = std::to_string(_current);
}

void NewEnergyBar::AddToCurrent(int delta) {
    _current += delta;
    if (_currentLabel)
        _currentLabel->text = std::to_string(_current);
}

void NewEnergyBar::IncreaseEnergyPool(int total, std::function<void()> onComplete) {
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    auto finish = [done] {
        if (*done)
            (*done)();
    };
    MakePieceState();
    if (total < _total) {
        // The server's totals do not shrink; a smaller one leaves the gauge alone.
        finish();
        return;
    }
    // From a pool of 9 to 12 with room for 10, one piece is new while the total grows by 3; the
    // other 2 become overflow.
    const int shownBefore = ShownPieces();
    const int shownAfter = std::min(total, PieceCapacity());
    const int newPieces = shownAfter - shownBefore;
    const int grown = total - _total;

    auto& rt = Engine::Runtime::Current();
    auto& sequence = rt.tweens().CreateSequence();
    sequence.SetTarget(this);
    for (int k = 0; k < shownBefore; ++k) {
        Engine::GameObject* piece = _energyPieces[static_cast<std::size_t>(k)];
        // Growing from 3 to 5 sends piece 0 to position 4, piece 1 to 3 and piece 2 to 2, which
        // frees positions 0 and 1.
        Engine::GameObject* slot = _piecePositions[static_cast<std::size_t>(shownAfter - 1 - k)];
        if (!piece || !slot)
            continue;
        auto& move =
            rt.tweens()
                .To<float>([piece] { return piece->transform.localPosition->x; },
                           [piece](float x) { piece->transform.localPosition.Set(&Engine::Vector3::x, x); },
                           slot->transform.localPosition->x, kSlideSeconds)
                .SetDelay(kSlideDelaySeconds)
                .SetEase(Engine::Ease::OutCubic);
        if (k == 0)
            sequence.Append(move);
        else
            sequence.Join(move);
    }
    sequence.OnComplete([this, shownBefore, newPieces, grown, total, finish] {
        for (int i = 0; i < newPieces; ++i) {
            auto index = static_cast<std::size_t>(shownBefore + i);
            _energyFilled[index] = true;
            if (auto* piece = _energyPieces[index]) {
                // In the growth from 3 to 5, piece 3 lands on position 1 and piece 4 on position
                // 0.
                if (auto* slot = _piecePositions[static_cast<std::size_t>(newPieces - 1 - i)])
                    piece->transform.localPosition = slot->transform.localPosition;
                piece->SetActive(true);
            }
            if (auto* animator = _pieceAnimators[index])
                animator->Play("EnergyUnidIn");
        }
        // An unchanged total leaves the labels as they are, so the callback runs without the
        // delay.
        if (grown <= 0) {
            finish();
            return;
        }
        Engine::Runtime::Current().DelayedCall(
            kLabelDelaySeconds, Engine::TimeBase::Real,
            [this, total, grown, newPieces, finish] {
                _total = total;
                _overflow += grown - newPieces;
                _current += grown;
                ShowLabels();
                finish();
            },
            this);
    });
}

void NewEnergyBar::UpdateEnergy(int current) {
    if (current > _total || _total <= 0)
        return;
    MakePieceState();
    const int shown = ShownPieces();
    auto& rt = Engine::Runtime::Current();
    int step = 0;
    for (int i = 0; i < shown; ++i) {
        // Walks the positions from 0 upwards: with 5 shown and current 2, pieces 4 and 3 are to be
        // filled and 2, 1 and 0 empty.
        auto piece = static_cast<std::size_t>(shown - 1 - i);
        if (i < current && !_energyFilled[piece]) {
            // The flag flips at once while the animation and label may wait, so a second call in
            // between does not count the piece twice.
            _energyFilled[piece] = true;
            auto fadeIn = [this, piece] {
                if (auto* animator = _pieceAnimators[piece])
                    animator->Play("EnergyUnidFadeIn");
                AddToCurrent(1);
            };
            if (step == 0)
                fadeIn();
            else
                rt.DelayedCall(step * kFillStepSeconds, Engine::TimeBase::Real, fadeIn, this);
            ++step;
        } else if (i >= current && _energyFilled[piece]) {
            _energyFilled[piece] = false;
            if (auto* animator = _pieceAnimators[piece])
                animator->Play("EnergyUnidFadeOut");
            AddToCurrent(-1);
        }
    }
    // Energy beyond the pieces has no piece to light; the label still counts it, with the last piece.
    const int overflow = std::max(0, current - shown);
    // Only the difference from the overflow already counted goes on the label. From 7 to 12 with
    // 10 shown, three pieces light at 0, 0.1 and 0.2 s and the 2 beyond are added at 0.2 s; a drop
    // is taken off at once.
    const int change = overflow - _overflow;
    _overflow = overflow;
    if (change < 0 || step <= 1)
        AddToCurrent(change);
    else if (change > 0)
        rt.DelayedCall((step - 1) * kFillStepSeconds, Engine::TimeBase::Real,
                       [this, change] { AddToCurrent(change); }, this);
}

} // namespace Nimbrel::Scene

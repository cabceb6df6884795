#include "app/BattleStrategy.h"

#include "app/ScreenReader.h"
#include "battle/board/BoardClickArea.h"
#include "battle/board/BoardEvents.h"
#include "battle/board/Selection.h"
#include "battle/hud/BattleHUDScreenViewHandler.h"
#include "battle/hud/PlayerHUD.h"
#include "battle/hud/SkillBar.h"
#include "battle/hud/SkillButton.h"
#include "battle/hud/Timer.h"
#include "battle/hud/TurnRibbon.h"
#include "battle/scene/BattleScreenViewHandler.h"
#include "content/templates/battle/BattleScene.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Tilemap.h"
#include "match/Util.h"

#include <optional>
#include <string>

namespace Nimbrel::App {

namespace {

using Hexagon::Hex;

Engine::Vector2 CenterOf(Engine::GameObject& object) {
    return Engine::RectTransform::Ensure(object).screenRect().center();
}

Engine::Vector2 ScreenOf(const Board::BoardEvents& board, const Hex& hex) {
    Engine::Vector3 p = board.GetHexScreenPosition(hex);
    return {p.x, p.y};
}

// The tile the hex shows on the board's grid ("TileOpenA", "TileHit", ...); empty off the board.
std::string TileName(const Board::BoardEvents& board, const Hex& hex) {
    const Engine::TileBase* tile = board.m_GridStates.tileMap->GetTile(Hexagon::Util::HexToCell(hex));
    return tile ? tile->name() : "";
}

bool Closed(const std::string& tile) {
    return !tile.empty() && tile != "TileOpenA" && tile != "TileHit" && tile != "TileDestroyed";
}

// Whether a tap at the point lands on the board's own tap area.
bool OnBoard(const Board::BoardEvents& board, Engine::Vector2 point) {
    if (point.x < 0 || point.y < 0 || point.x > Engine::Screen::width() || point.y > Engine::Screen::height())
        return false;
    Engine::GameObject* top = Engine::EventSystem::Current().RaycastTop(point);
    auto* area = top ? top->GetComponent<Board::BoardClickArea>() : nullptr;
    return area && area->board == &board;
}

// The closed rival hex to strike: on the screen, next to a hit when there is one. hidden: a closed
// hex off the screen, for a drag when none is on it.
struct Aim {
    std::optional<Hex> target;
    std::optional<Hex> hidden;
};

// The board's hex shown nearest to a screen point.
Hex NearestHex(const Board::BoardEvents& board, Engine::Vector2 point) {
    Hex best(0, 0);
    float bestDistance = -1;
    for (int radius = 0; radius <= 6; ++radius)
        for (const Hex& hex : Hexagon::Util::HexRing(Hex(0, 0), radius)) {
            if (TileName(board, hex).empty())
                continue;
            const Engine::Vector2 d = ScreenOf(board, hex) - point;
            const float distance = d.x * d.x + d.y * d.y;
            if (bestDistance < 0 || distance < bestDistance) {
                best = hex;
                bestDistance = distance;
            }
        }
    return best;
}

// Searches outwards from center, the board's middle unless something on the screen pointed elsewhere.
Aim ChooseAim(const Board::BoardEvents& board, Hex center = Hex(0, 0)) {
    Aim aim;
    bool nearHit = false;
    for (int radius = 0; radius <= 12; ++radius)
        for (const Hex& hex : Hexagon::Util::HexRing(center, radius)) {
            if (!Closed(TileName(board, hex)))
                continue;
            if (!OnBoard(board, ScreenOf(board, hex))) {
                if (!aim.hidden)
                    aim.hidden = hex;
                continue;
            }
            bool byHit = false;
            for (const Hex& step : Hex::directions())
                byHit = byHit || TileName(board, hex + step) == "TileHit";
            if (!aim.target || (byHit && !nearHit)) {
                aim.target = hex;
                nearHit = byHit;
            }
        }
    return aim;
}

// A panel or label that the HUD scales down or away when it is not the one to look at.
bool FullSize(const Engine::GameObject* object) {
    return object && object->activeInHierarchy() && object->transform.localScale->x > 0.99f;
}

// A message ("that skill cannot be used there") is up in the message box.
bool AlertShown() {
    Engine::GameObject* box = ScreenReader::ShownWithTag("Feedback");
    return box && !ScreenReader::Texts(*box).empty();
}

} // namespace

bool BattleStrategy::Step(double now, PlayInput& input) {
    auto& runtime = Engine::Runtime::Current();
    auto* hudView = runtime.FindFirstObjectOfType<Scene::BattleHUDScreenViewHandler>();
    auto* view = runtime.FindFirstObjectOfType<Scene::BattleScreenViewHandler>();
    if (!hudView || !view || !view->opponentBoard) {
        _skill = SkillStep::None;
        _waiting = false;
        _countdownSince = -1;
        return false;
    }
    auto& hud = *hudView;
    const Board::BoardEvents& board = *view->opponentBoard;

    // The countdown going down is the match answering; its coming up starts the next move.
    const bool countdown =
        hud._timer &&
        FullSize(hud._timer->m_textCountdown ? &hud._timer->m_textCountdown->gameObject() : nullptr);
    if (!countdown) {
        _countdownSince = -1;
        if (_waiting)
            _countdownWent = true;
        _refusedSkills.clear();
    } else if (_countdownSince < 0) {
        _countdownSince = now;
    }
    if (_waiting && !_lastSkill.empty() && AlertShown()) {
        _refusedSkills.insert(_lastSkill);
        _lastSkill.clear();
        _waiting = false; // a refused skill gets no new turn: play on
    }

    if (_skill != SkillStep::None) {
        const bool shown = hud._skillConfirmationHUD && hud._skillConfirmationHUD->activeInHierarchy();
        Engine::GameObject* confirm =
            shown ? hud._skillConfirmationHUD->FindChild(Content::ConfirmButtonName) : nullptr;
        if (!confirm) {
            _skill = SkillStep::None;
        } else if (_skill == SkillStep::Tapped) {
            // The area starts where the game puts it; a player moves it over hexes still closed.
            _skill = SkillStep::Placed;
            Board::Selection* selection = board.selection();
            if (selection && selection->IsActive()) {
                Aim aim = ChooseAim(board);
                Engine::HexCoord at = selection->GetSelectionHex();
                if (aim.target && !(aim.target->q == at.q && aim.target->r == at.r)) {
                    input.Tap(ScreenOf(board, *aim.target), "skill area");
                    return true;
                }
            }
        } else {
            _skill = SkillStep::None;
            input.Tap(CenterOf(*confirm), "skill confirmation");
            return true;
        }
    }

    if (_waiting && !_countdownWent && now - _actedTime < RetryAfter)
        return false;
    const bool myTurn = FullSize(hud.localPlayerHUD ? &hud.localPlayerHUD->gameObject() : nullptr) &&
                        !FullSize(hud.rivalPlayerHUD ? &hud.rivalPlayerHUD->gameObject() : nullptr);
    if (!myTurn || !countdown || AlertShown())
        return false;
    if (now - _countdownSince < ReactionTime) {
        input.WaitOnTime();
        return false;
    }
    if (view->turnRibbons && view->turnRibbons->blocker && view->turnRibbons->blocker->activeInHierarchy())
        return false;
    auto made = [&] {
        _waiting = true;
        _countdownWent = false;
        _actedTime = now;
    };

    if (hud.skillBar)
        for (auto& [id, button] : hud.skillBar->buttons)
            if (button && button->interactable && button->state == Scene::SkillButtonState::Enabled &&
                button->gameObject().activeInHierarchy() && !_refusedSkills.contains(id)) {
                made();
                _skill = SkillStep::Tapped;
                _lastSkill = id;
                input.Tap(CenterOf(button->gameObject()), "skill " + id);
                return true;
            }

    Aim aim = _pointedAt ? ChooseAim(board, NearestHex(board, *_pointedAt)) : ChooseAim(board);
    if (aim.target) {
        made();
        _lastSkill.clear();
        input.Tap(ScreenOf(board, *aim.target), "rival hex");
        return true;
    }
    if (aim.hidden) {
        const Engine::Vector2 center{Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f};
        input.Drag(center, center - (ScreenOf(board, *aim.hidden) - center) * 0.5f, "rival board");
        return true;
    }
    return false;
}

} // namespace Nimbrel::App

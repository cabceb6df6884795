#include "app/BattleStrategy.h"

#include "battle/BattleEvents.h"
#include "battle/BattleHUDScreenViewHandler.h"
#include "battle/BattleScreenViewHandler.h"
#include "battle/BoardClickArea.h"
#include "battle/BoardEvents.h"
#include "battle/SkillBar.h"
#include "battle/SkillButton.h"
#include "battle/TurnRibbon.h"
#include "content/BattleScene.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Tilemap.h"
#include "match/Server.h"
#include "match/Util.h"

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
    auto cell = Hexagon::Util::HexToCell(hex);
    const Engine::TileBase* tile = board.m_GridStates.tileMap->GetTile({cell.x, cell.y, cell.z});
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

} // namespace

BattleStrategy::BattleStrategy() {
    using NimbrelServer::Server;
    using namespace NimbrelServer::CommandData::Incoming;
    _connections.push_back(Server::OnTurn.Connect([this](const Turn&) { ++_answers; }));
    _connections.push_back(Server::OnCommandError.Connect([this](const CommandError&) { ++_answers; }));
}

bool BattleStrategy::Step(double /*now*/, PlayInput& input) {
    auto& runtime = Engine::Runtime::Current();
    auto* controller = runtime.FindFirstObjectOfType<Scene::BattleEvents>();
    if (!controller || !controller->_battleViewHandler || !controller->_battleHUDViewHandler) {
        _actedAt = -1;
        _confirming = false;
        return false;
    }
    auto& hud = *controller->_battleHUDViewHandler;
    if (_confirming) {
        _confirming = false;
        if (hud._skillConfirmationHUD && hud._skillConfirmationHUD->activeInHierarchy())
            if (auto* confirm = hud._skillConfirmationHUD->FindChild(Content::ConfirmButtonName)) {
                input.Tap(CenterOf(*confirm), "skill confirmation");
                return true;
            }
    }
    auto* serverObject = runtime.FindWithTag("Server");
    auto* server = serverObject ? serverObject->GetComponent<NimbrelServer::Server>() : nullptr;
    if (!server || server->queueLocked() || !controller->_isLocalPlayerTurn || _answers == _actedAt)
        return false;
    auto& view = *controller->_battleViewHandler;
    if (view.turnRibbons && view.turnRibbons->blocker && view.turnRibbons->blocker->activeInHierarchy())
        return false;
    if (!view.opponentBoard)
        return false;

    if (hud.skillBar)
        for (auto& [id, button] : hud.skillBar->buttons)
            if (button && button->interactable && button->state == Scene::SkillButtonState::Enabled &&
                button->gameObject().activeInHierarchy()) {
                _confirming = true;
                input.Tap(CenterOf(button->gameObject()), "skill " + id);
                _actedAt = _answers;
                return true;
            }

    const Board::BoardEvents& board = *view.opponentBoard;
    const Hex* target = nullptr;
    const Hex* hidden = nullptr;
    std::vector<Hex> all;
    for (int radius = 0; radius <= 6; ++radius)
        for (const Hex& hex : Hexagon::Util::HexRing(Hex(0, 0), radius))
            all.push_back(hex);
    bool nearHit = false;
    for (const Hex& hex : all) {
        if (!Closed(TileName(board, hex)))
            continue;
        if (!OnBoard(board, ScreenOf(board, hex))) {
            if (!hidden)
                hidden = &hex;
            continue;
        }
        bool byHit = false;
        for (const Hex& step : Hex::directions())
            byHit = byHit || TileName(board, hex + step) == "TileHit";
        if (!target || (byHit && !nearHit)) {
            target = &hex;
            nearHit = byHit;
        }
    }
    if (target) {
        _actedAt = _answers;
        input.Tap(ScreenOf(board, *target), "rival hex");
        return true;
    }
    if (hidden) {
        const Engine::Vector2 center{Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f};
        input.Drag(center, center - (ScreenOf(board, *hidden) - center) * 0.5f, "rival board");
        return true;
    }
    return false;
}

} // namespace Nimbrel::App

#pragma once

#include "data/Hex.h"
#include "engine/Component.h"
#include "engine/Result.h"
#include "engine/Signal.h"
#include "match/Command.h"
#include "match/OutgoingRecords.h"
#include "platform/JsContext.h"

#include <memory>
#include <string>
#include <vector>

namespace NimbrelServer {

// The local game core: runs the rules script in a JavaScript interpreter and turns what the
// script logs into commands. Player 0 is the local player, 1 the bot. Every call runs the script
// at once and delivers its answers to OnCommandsReceived before it returns; a subscriber may call
// back in (the bot's move is made from inside the handling of an answer).
class Core : public Engine::Component {
public:
    Engine::Signal<const std::vector<Command>&> OnCommandsReceived;

    // ---- text assets, set on the component
    std::string core;      // the rules script (defines Core.Game)
    std::string config;    // not read: the game configuration comes from the mission
    std::string skills;    // JSON object keyed by skill id
    std::string hulls;     // JSON object keyed by hull id
    std::string bot;       // the bot's data
    std::string botMap;    // the bot profiles' mapping
    std::string matchInfo; // MatchInfo JSON of local matches

    // A new interpreter per game; the previous game is forgotten.
    Engine::Result<void> StartGame(const std::string& configuration, const std::string& players);
    Engine::Result<void> Fire(int playerId, const Hexagon::Hex& hex);
    Engine::Result<void> UseSkill(int playerId, const std::string& skillInstanceId,
                                  const CommandData::Outgoing::SelectAreaParams& params);
    Engine::Result<void> PlayBot();

    // What the script logged: parsed, filtered and delivered.
    Engine::Result<void> ProcessCommand(const std::string& answer);
    // Keeps every command but the bot's fleet (NIMBS of a player other than 0) and the player's
    // own formations (NIMB_FORMATIONS of a player other than 1).
    static Engine::Result<std::vector<Command>> ProcessCommands(const std::vector<Command>& commands);

    // The current game's interpreter; null before the first StartGame.
    Platform::JsContext* engine() const { return _engine.get(); }

private:
    Engine::Result<void> Run(const std::string& script, const char* name);

    std::unique_ptr<Platform::JsContext> _engine;
    // Games replaced while a script of theirs is still on the stack; freed once it unwinds.
    std::vector<std::unique_ptr<Platform::JsContext>> _retired;
    int _depth = 0;
};

} // namespace NimbrelServer

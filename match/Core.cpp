#include "match/Core.h"

#include "match/CommandParser.h"
#include "platform/JsonValue.h"
#include "platform/PlainJson.h"

#include <stdexcept>
#include <utility>

namespace NimbrelServer {

namespace {

// Only these two are read to filter; a missing or unreadable id leaves the owner unknown, and a
// fleet of unknown owner must not reach the player.
Engine::Result<int> PlayerIdOf(const Command& command) {
    auto tree = Platform::JsonValue::Parse(command.cmdData);
    if (!tree)
        return Engine::Error{command.cmd + ": " + tree.error().Message};
    auto id = tree->GetInt("playerId");
    if (!id)
        return Engine::Error{command.cmd + ": " + id.error().Message};
    return *id;
}

} // namespace

Engine::Result<void> Core::StartGame(const std::string& configuration, const std::string& players) {
    // A game started from inside the previous game's answer keeps that interpreter until its
    // script has unwound.
    if (_engine && _depth > 0)
        _retired.push_back(std::move(_engine));
    _engine = std::make_unique<Platform::JsContext>();
    _engine->BindHostFunction("Log", [this](const std::string& value) -> std::optional<std::string> {
        auto done = ProcessCommand(value);
        // Raised as a script error, which fails the call that ran the script.
        if (!done)
            throw std::runtime_error(done.error().Message);
        return std::nullopt;
    });
    const std::pair<std::string, const char*> scripts[] = {
        {"var SkillData = " + skills, "skills"},
        {"var NimbData = " + hulls, "hulls"},
        {"var BotData = " + bot, "bot"},
        {"var botMapping = " + botMap, "botMap"},
        {"var Config = " + configuration, "config"},
        {"var PlayersData = " + players, "players"},
        {core, "core"},
        {"var game = Core.Game();\n"
         "var output = game.startGame(PlayersData, NimbData, SkillData, BotData, Config, botMapping);\n"
         "Log(output);",
         "startGame"},
    };
    for (const auto& [script, name] : scripts) {
        auto done = Run(script, name);
        if (!done)
            return done;
    }
    return Engine::Ok();
}

Engine::Result<void> Core::Fire(int playerId, const Hexagon::Hex& hex) {
    return Run("output = game.fire(" + std::to_string(playerId) + ", " + Platform::PlainJson::ToJson(hex) +
                   ");\nLog(output);",
               "fire");
}

Engine::Result<void> Core::UseSkill(int playerId, const std::string& skillInstanceId,
                                    const CommandData::Outgoing::SelectAreaParams& params) {
    // The id goes in as a string literal: a quote or backslash in it can neither break nor add script.
    return Run("var output = game.useSkill(" + std::to_string(playerId) + ", " +
                   Platform::JsContext::JsStringLiteral(skillInstanceId) + ", " +
                   Platform::PlainJson::ToJson(CommandData::Outgoing::ModulesParams{params}) +
                   ");\nLog(output);",
               "useSkill");
}

Engine::Result<void> Core::PlayBot() {
    return Run("output = game.playBot();\nLog(output);", "playBot");
}

Engine::Result<void> Core::Run(const std::string& script, const char* name) {
    if (!_engine)
        return Engine::Error{std::string("The game core has no game to run ") + name + " in"};
    Platform::JsContext* context = _engine.get();
    ++_depth;
    auto run = context->Eval(script, name);
    --_depth;
    if (_depth == 0)
        _retired.clear();
    if (!run)
        return Engine::Error{std::string("The game core failed in ") + name + ": " + run.error().Message};
    return Engine::Ok();
}

Engine::Result<void> Core::ProcessCommand(const std::string& answer) {
    // The data arrive as JSON strings and are decoded as such, so escaped text in them survives.
    auto commands = CommandParser::ParseCommands(answer);
    if (!commands)
        return Engine::Error{"The game core's answer is not a list of commands: " + commands.error().Message};
    auto kept = ProcessCommands(*commands);
    if (!kept)
        return kept.error();
    if (!OnCommandsReceived.empty())
        OnCommandsReceived.Emit(*kept);
    return Engine::Ok();
}

Engine::Result<std::vector<Command>> Core::ProcessCommands(const std::vector<Command>& commands) {
    std::vector<Command> kept;
    kept.reserve(commands.size());
    for (const Command& command : commands) {
        const bool fleet = command.cmd == "NIMBS";
        const bool formations = command.cmd == "NIMB_FORMATIONS";
        if (fleet || formations) {
            auto id = PlayerIdOf(command);
            if (!id)
                return id.error();
            if (*id != (fleet ? 0 : 1))
                continue;
        }
        kept.push_back(command);
    }
    return kept;
}

} // namespace NimbrelServer

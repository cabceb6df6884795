/*
 * Registers the template of the match object, which joins a remote back end, an on-device back end
 * and the game core under one Server component. Instantiating it reads the rule texts and the
 * local match info from the content folder, fills the components while the object is inactive, and
 * switches it on last. LoadLocalMatchInfo checks the match info before the core gets it.
 */
#include "content/templates/match/ServerTemplate.h"

#include "content/core/ContentFile.h"
#include "content/core/ContentFolder.h"
#include "content/templates/match/PlayFabMatchLogin.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "match/Core.h"
#include "match/LocalServer.h"
#include "match/MatchRecords.h"
#include "match/RemoteServer.h"
#include "match/RemoteServerConfig.h"
#include "match/Server.h"
#include "match/TutorialServers.h"

#include <fstream>
#include <sstream>
#include <string>

namespace Nimbrel::Content {

namespace {

// A file that cannot be opened is logged and gives an empty text, so building the object goes on.
std::string ReadRules(const char* name) {
    const auto path = ContentFolder() / "rules" / name;
    std::ifstream in(path);
    if (!in) {
        Engine::Log::Error("cannot read the rules file " + path.string());
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The file is parsed just to check it; the result is its raw text, which the parsed form could not
// give back exactly.
Engine::Result<std::string> LoadLocalMatchInfo(const std::filesystem::path& contentFolder) {
    using NimbrelServer::CommandData::Incoming::MatchInfo;
    const auto file = contentFolder / kLocalMatchInfoFile;
    auto info = ReadContentFile<MatchInfo>(file);
    if (!info)
        return info.error();
    auto fail = [&file](const std::string& key, const std::string& why) {
        return Engine::Error{file.string() + ": " + key + ": " + why};
    };
    // The core's player 0 is the local player and 1 the bot; the battle finds the local one by the
    // profile, so any other order would show the match from the bot's side.
    if (info->players.size() != 2)
        return fail("$.players", "must name the local player and the bot");
    // The emptiness test comes first because an empty id would otherwise equal an empty profile
    // and pass.
    if (info->players[0].id.empty() || info->players[0].id != info->profile)
        return fail("$.players[0].id", "must be the profile");
    if (info->players[1].id != "BOT")
        return fail("$.players[1].id", "must be \"BOT\"");
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void RegisterServerTemplate(Engine::Runtime& runtime) {
    runtime.RegisterTemplate(ServerTemplatePath, [](Engine::GameObject& root) {
        auto& rt = Engine::Runtime::Current();
        root.SetTag("Server");
        // Switched off while the parts are added, so none of them is active with half its fields
        // set; it goes on again after the back ends and the tutorial factory are plugged in.
        root.SetActive(false);
        auto& login = root.AddComponent<PlayFabMatchLogin>();
        auto& remote = root.AddComponent<NimbrelServer::RemoteServer>();
        if (auto* config =
                rt.LoadAsset<NimbrelServer::RemoteServerConfig>(NimbrelServer::RemoteServerConfigAsset))
            remote.Config = *config;
        else
            Engine::Log::Error(std::string("no match server settings at '") +
                               NimbrelServer::RemoteServerConfigAsset + "'");
        remote.playFab = &login;
        auto& local = root.AddComponent<NimbrelServer::LocalServer>();
        auto& core = root.AddComponent<NimbrelServer::Core>();
        core.core = ReadRules("rules.js");
        core.skills = ReadRules("skills.json");
        core.hulls = ReadRules("hulls.json");
        core.bot = ReadRules("bot.json");
        core.botMap = ReadRules("botMapping.json");
        // The tutorial servers push this text unchanged or with the names replaced.
        core.matchInfo = LoadedOrStop(LoadLocalMatchInfo(ContentFolder()));
        auto& server = root.AddComponent<NimbrelServer::Server>();
        server.PlugBackEnds(&remote, &local, &core);
        server.SetTutorialServerFactory(NimbrelServer::CreateTutorialServer);
        root.SetActive(true);
    });
}

} // namespace Nimbrel::Content

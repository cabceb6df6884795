#include "content/templates/missions/MissionAssets.h"

#include "battle/fleet/FleetContext.h"
#include "content/core/ContentFile.h"
#include "content/core/ContentFolder.h"
#include "content/templates/missions/MissionRecords.h"
#include "engine/Runtime.h"
#include "platform/JsonMapper.h"
#include "shell/scenes/ArenaContext.h"
#include "shell/tutorial/MAPsDescriptor.h"
#include "shell/tutorial/MissionContext.h"
#include "shell/tutorial/SpotlightHelperDescriptor.h"

#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace Nimbrel::Content {

namespace {

using NimbrelServer::LocalServerType;
using Scene::ALIGNMENT;
using Scene::BODIES;
using Scene::FACES;
using Scene::HelperDescriptorPtr;
using SceneManagement::SceneName;

Engine::Error Fail(const std::filesystem::path& file, const std::string& key, const std::string& what) {
    return {file.string() + ": " + key + ": " + what};
}

// ---------------------------------------------------------------- boards and fleets

// The object-mapping form of a hex, a board tile and a fleet record with every field.
struct HexJson {
    int q = 0;
    int r = 0;
    int s = 0;
    NIMBREL_JSON_FIELDS(HexJson, q, r, s)
};
HexJson Hex(int q, int r) {
    return {q, r, -(q + r)};
}

struct TileJson {
    HexJson hex;
    int state = 0; // closed
    NIMBREL_JSON_FIELDS(TileJson, hex, state)
};

struct NimbJson {
    std::string shapeInstanceId;
    std::string hullId;
    int hullLevel = 1;
    std::string balloonInstanceId;
    std::string balloonId;
    int balloonLevel = 0;
    std::vector<std::string> modifiers;
    std::vector<int> modifierLevels;
    int direction = 0;
    HexJson hex;
    bool alive = true;
    int hits = 0;
    std::vector<HexJson> hexes;
    std::string uid;
    std::string skill;
    NIMBREL_JSON_FIELDS(NimbJson, shapeInstanceId, hullId, hullLevel, balloonInstanceId, balloonId,
                        balloonLevel, modifiers, modifierLevels, direction, hex, alive, hits, hexes, uid,
                        skill)
};

// Every hex within radius of the centre, all closed, row by row.
std::string BoardJson(int radius) {
    std::vector<TileJson> board;
    for (int r = -radius; r <= radius; ++r)
        for (int q = -radius; q <= radius; ++q)
            if (std::abs(q + r) <= radius)
                board.push_back({Hex(q, r), 0});
    return Platform::JsonMapper::ToJson(board);
}

// The fleet with each hull's hexes from the rules' table of shapes.
Engine::Result<std::string> FleetJson(const std::vector<NimbPlacementRecord>& fleet, const HullTable& hulls,
                                      const std::filesystem::path& file, const std::string& key) {
    std::vector<NimbJson> out;
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        const NimbPlacementRecord& placed = fleet[i];
        const std::string at = key + "[" + std::to_string(i) + "]";
        auto hull = hulls.find(placed.hull);
        if (hull == hulls.end())
            return Fail(file, at + ".hull", "\"" + placed.hull + "\" is not a hull of rules/hulls.json");
        if (placed.direction < 0 ||
            static_cast<std::size_t>(placed.direction) >= hull->second.directions.size())
            return Fail(file, at + ".direction",
                        "the hull has no direction " + std::to_string(placed.direction));
        NimbJson nimb;
        nimb.hullId = placed.hull;
        nimb.balloonId = placed.balloon.value_or("");
        nimb.balloonLevel = nimb.balloonId.empty() ? 0 : 1;
        nimb.direction = placed.direction;
        nimb.hex = Hex(placed.anchor.q, placed.anchor.r);
        for (const HexRecord& offset : hull->second.directions[static_cast<std::size_t>(placed.direction)])
            nimb.hexes.push_back(Hex(placed.anchor.q + offset.q, placed.anchor.r + offset.r));
        out.push_back(std::move(nimb));
    }
    return Platform::JsonMapper::ToJson(out);
}

// ---------------------------------------------------------------- helpers

// "BODY_2" to BODIES::BODY_2: the names count from 1.
template <class E>
Engine::Result<E> Numbered(const std::string& text, const std::string& prefix, int count,
                           const std::filesystem::path& file, const std::string& key) {
    if (text.rfind(prefix, 0) == 0) {
        const std::string digits = text.substr(prefix.size());
        if (!digits.empty() && digits.size() <= 2 &&
            digits.find_first_not_of("0123456789") == std::string::npos) {
            int n = std::stoi(digits);
            if (n >= 1 && n <= count)
                return static_cast<E>(n - 1);
        }
    }
    return Fail(file, key,
                "\"" + text + "\" is not one of " + prefix + "1 to " + prefix + std::to_string(count));
}

template <class T = Scene::BaseMessagesDescriptor>
Engine::Result<std::shared_ptr<T>> Dialogue(const DialogueRecord& record, const std::filesystem::path& file,
                                            const std::string& key) {
    auto asset = std::make_shared<T>();
    Scene::MessageDescriptor entry;
    entry.id = record.id;
    for (std::size_t i = 0; i < record.lines.size(); ++i) {
        const DialogueLineRecord& line = record.lines[i];
        const std::string at = key + ".lines[" + std::to_string(i) + "]";
        auto body = Numbered<BODIES>(line.body, "BODY_", 9, file, at + ".body");
        if (!body)
            return body.error();
        auto face = Numbered<FACES>(line.face, "FACE_", 30, file, at + ".face");
        if (!face)
            return face.error();
        entry.messages.push_back({line.speaker, line.term, *body, *face, line.vibrate.value_or(false)});
    }
    asset->descriptors.push_back(std::move(entry));
    return asset;
}

// Where the hands and spotlights point, as anchored positions from the screen centre: a hex of the
// rival board, a button of the skill bar, the skill confirmation.
Engine::Vector2 RivalHex(int q, int r) {
    return {110.0f * (static_cast<float>(q) + static_cast<float>(r) / 2.0f),
            150.0f - 96.0f * static_cast<float>(r)};
}
// The skill bar's buttons along the bottom of the screen.
Engine::Vector2 SkillButton(int index) {
    return {-150.0f + 300.0f * static_cast<float>(index), -760.0f};
}
constexpr Engine::Vector2 kConfirmButton{0, -560};

Scene::StepDescriptor Step(const char* id, Scene::STEP_TYPE type) {
    Scene::StepDescriptor s;
    s.id = id;
    s.type = type;
    s.alignment = ALIGNMENT::Center;
    return s;
}

// Set-up, the touch area over the target, then a tap loop: move in, press, lift, wait.
std::shared_ptr<Scene::MAPsDescriptor> TapHand(Engine::Vector2 at) {
    auto asset = std::make_shared<Scene::MAPsDescriptor>();
    auto& steps = asset->descriptors;
    auto setup = Step("setup", Scene::STEP_TYPE::Setup);
    setup.useDynamicAspect = true;
    steps.push_back(setup);
    auto area = Step("touch_area", Scene::STEP_TYPE::TouchArea);
    area.touchArea = {at.x, at.y, 140, 140};
    steps.push_back(area);
    steps.push_back(Step("debug", Scene::STEP_TYPE::Debug));
    auto in = Step("move_in", Scene::STEP_TYPE::Tween);
    in.position = {at.x + 40, at.y - 70};
    in.time = 0.4f;
    in.ease = Engine::Ease::OutQuad;
    steps.push_back(in);
    auto down = Step("press", Scene::STEP_TYPE::SwapImage);
    down.handState = Scene::HAND_STATE::Down;
    down.time = 0.15f;
    steps.push_back(down);
    auto push = Step("push", Scene::STEP_TYPE::Tween);
    push.position = {at.x + 30, at.y - 55};
    push.scale = {0.9f, 0.9f};
    push.time = 0.15f;
    steps.push_back(push);
    auto up = Step("lift", Scene::STEP_TYPE::SwapImage);
    up.handState = Scene::HAND_STATE::Up;
    up.time = 0.15f;
    steps.push_back(up);
    auto wait = Step("wait", Scene::STEP_TYPE::Wait);
    wait.time = 0.5f;
    wait.jumpTo = 3;
    steps.push_back(wait);
    return asset;
}

// Drags from one point to another with the selection picture, over and over; nothing is blocked.
std::shared_ptr<Scene::MAPsDescriptor> DragHand(Engine::Vector2 from, Engine::Vector2 to) {
    auto asset = std::make_shared<Scene::MAPsDescriptor>();
    auto& steps = asset->descriptors;
    auto setup = Step("setup", Scene::STEP_TYPE::Setup);
    setup.useDynamicAspect = true;
    steps.push_back(setup);
    auto start = Step("to_start", Scene::STEP_TYPE::Tween);
    start.position = from;
    start.time = 0.3f;
    steps.push_back(start);
    auto grab = Step("grab", Scene::STEP_TYPE::SwapImage);
    grab.handState = Scene::HAND_STATE::Selection;
    grab.time = 0.2f;
    steps.push_back(grab);
    auto drag = Step("drag", Scene::STEP_TYPE::Tween);
    drag.position = to;
    drag.time = 0.8f;
    drag.ease = Engine::Ease::InOutSine;
    steps.push_back(drag);
    auto release = Step("release", Scene::STEP_TYPE::SwapImage);
    release.handState = Scene::HAND_STATE::Up;
    release.time = 0.2f;
    steps.push_back(release);
    auto wait = Step("wait", Scene::STEP_TYPE::Wait);
    wait.time = 0.4f;
    wait.jumpTo = 1;
    steps.push_back(wait);
    return asset;
}

std::shared_ptr<Scene::SpotlightHelperDescriptor> Spotlight(const char* id, Engine::Vector2 at,
                                                            const char* term) {
    auto asset = std::make_shared<Scene::SpotlightHelperDescriptor>();
    Scene::TutorialDescriptor step;
    step.id = id;
    step.startAlignment = step.endAlignment = ALIGNMENT::Center;
    step.startPosition = {0, 0};
    step.endPosition = at;
    step.startScale = {4, 4};
    step.endScale = {1.2f, 1.2f};
    step.message = term;
    step.messageSize = {800, 200};
    step.messageAlignment = ALIGNMENT::Center;
    step.messagePosition = {0, at.y - 300};
    step.textAlignment = ALIGNMENT::Center;
    step.buttonAlignment = ALIGNMENT::Bottom;
    step.buttonPosition = {0, 260};
    asset->descriptors.push_back(step);
    return asset;
}

Engine::Result<Engine::Vector2> Target(const HelperTargetRecord& target, const std::filesystem::path& file,
                                       const std::string& key) {
    const int given =
        target.rivalHex.has_value() + target.skillButton.has_value() + target.confirmButton.has_value();
    if (given != 1)
        return Fail(file, key, "expected exactly one of rivalHex, skillButton and confirmButton");
    if (target.rivalHex)
        return RivalHex(target.rivalHex->q, target.rivalHex->r);
    if (target.skillButton)
        return SkillButton(*target.skillButton);
    return kConfirmButton;
}

Engine::Result<HelperDescriptorPtr> Helper(const HelperRecord& helper, const std::filesystem::path& file,
                                           const std::string& key) {
    const int given = helper.dialogue.has_value() + helper.tap.has_value() + helper.drag.has_value() +
                      helper.spotlight.has_value();
    if (given != 1)
        return Fail(file, key, "expected exactly one of dialogue, tap, drag and spotlight");
    if (helper.dialogue) {
        auto dialogue = Dialogue(*helper.dialogue, file, key + ".dialogue");
        if (!dialogue)
            return dialogue.error();
        return HelperDescriptorPtr(*dialogue);
    }
    if (helper.tap) {
        auto at = Target(*helper.tap, file, key + ".tap");
        if (!at)
            return at.error();
        return HelperDescriptorPtr(TapHand(*at));
    }
    if (helper.drag) {
        auto from = Target(helper.drag->from, file, key + ".drag.from");
        if (!from)
            return from.error();
        auto to = Target(helper.drag->to, file, key + ".drag.to");
        if (!to)
            return to.error();
        return HelperDescriptorPtr(DragHand(*from, *to));
    }
    auto at = Target(helper.spotlight->at, file, key + ".spotlight.at");
    if (!at)
        return at.error();
    return HelperDescriptorPtr(
        Spotlight(helper.spotlight->id.c_str(), *at, helper.spotlight->message.c_str()));
}

Engine::Result<std::vector<HelperDescriptorPtr>>
Helpers(const std::vector<HelperRecord>& records, const std::filesystem::path& file, const std::string& key) {
    std::vector<HelperDescriptorPtr> helpers;
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto helper = Helper(records[i], file, key + "[" + std::to_string(i) + "]");
        if (!helper)
            return helper.error();
        helpers.push_back(std::move(*helper));
    }
    return helpers;
}

// ---------------------------------------------------------------- missions

std::shared_ptr<Scene::ArenaContext> HomeContext(const HomeRecord& home) {
    auto arena = std::make_shared<Scene::ArenaContext>();
    arena->enableTutorial = home.tutorial;
    if (!home.fleetMission.empty()) {
        // Right after onboarding the home screen leads straight to the next mission's fleet.
        arena->showProfileStoreButtons = false;
        arena->useLocalResourcesValues = true;
        arena->lockMenuBar = true;
        auto fleet = std::make_shared<Scene::FleetContext>();
        fleet->missionId = home.fleetMission;
        fleet->showBackButton = false;
        arena->customFleetContext = fleet;
    }
    return arena;
}

std::shared_ptr<Scene::ResultsContext> Results(const std::optional<ResultsRecord>& record) {
    if (!record)
        return nullptr;
    auto results = std::make_shared<Scene::ResultsContext>();
    results->isWinner = record->isWinner;
    results->localSaveResourcesValues = true; // a tutorial mission's results stay on the device
    results->customArenaContext = HomeContext(record->home);
    return results;
}

// The context asset that a scene change to this scene names; the scene's default when none.
std::string NextContext(const NextSceneRecord& next) {
    if (next.mission.empty())
        return "";
    return next.scene == SceneName::ARENA ? ArenaContextPath(next.mission) : MissionContextPath(next.mission);
}

Engine::Result<BotProfile> Bot(const std::string& name, const std::filesystem::path& file,
                               const std::string& key) {
    for (int i = static_cast<int>(BotProfile::BASE); i <= static_cast<int>(BotProfile::EXPLORER); ++i)
        if (name == BotProfileName(static_cast<BotProfile>(i)))
            return static_cast<BotProfile>(i);
    return Fail(file, key, "\"" + name + "\" is not a bot profile");
}

Engine::Result<Scene::SavingProgressMode>
SavingMode(const std::string& name, const std::filesystem::path& file, const std::string& key) {
    using Scene::SavingProgressMode;
    for (auto [mode, text] :
         {std::pair{SavingProgressMode::Always, "Always"}, std::pair{SavingProgressMode::OnWin, "OnWin"},
          std::pair{SavingProgressMode::OnLose, "OnLose"}})
        if (name == text)
            return mode;
    return Fail(file, key, "\"" + name + "\" is not Always, OnWin or OnLose");
}

struct Built {
    std::string name;
    bool inMissionList = false;
    std::shared_ptr<MissionConfig> config;
    std::string playerFleet;
};

Engine::Result<Built> Mission(const MissionRecord& m, const std::string& botNames, const HullTable& hulls,
                              const std::filesystem::path& file, const std::string& key) {
    auto context = std::make_shared<Scene::MissionContext>();
    context->missionName = m.name;
    context->ftue = m.ftue;
    context->onboardingAtStartUp = m.atStartUp;
    context->useDialogHelper = m.useDialogHelper;
    context->useHandHelper = m.useHandHelper;
    context->useHighlightHelper = m.useHighlightHelper;
    context->useQuestHelper = m.useQuestHelper;
    context->willShowVersus = m.willShowVersus;
    auto saving = SavingMode(m.savingProgressMode, file, key + ".savingProgressMode");
    if (!saving)
        return saving.error();
    context->savingProgressMode = *saving;
    for (auto [records, helpers, name] :
         {std::tuple{&m.helpersOnInit, &context->helpersOnInit, "helpersOnInit"},
          std::tuple{&m.helpersOnWin, &context->helpersOnWin, "helpersOnWin"},
          std::tuple{&m.helpersOnLose, &context->helpersOnLose, "helpersOnLose"}}) {
        auto built = Helpers(*records, file, key + "." + name);
        if (!built)
            return built.error();
        *helpers = std::move(*built);
    }
    context->resultsContextOnWin = Results(m.resultsOnWin);
    context->resultsContextOnLose = Results(m.resultsOnLose);

    auto config = std::make_shared<MissionConfig>();
    config->serverType = m.serverType;
    config->arenaContext = HomeContext(m.home);
    config->contextOnInit = context;
    config->playerBoard = BoardJson(m.boardRadius);
    config->rivalBoard = BoardJson(m.boardRadius);
    config->randomRivalPositions = m.randomRivalPositions;
    auto bot = Bot(m.bot, file, key + ".bot");
    if (!bot)
        return bot.error();
    config->botProfile = *bot;
    auto rival = FleetJson(m.rivalFleet, hulls, file, key + ".rivalFleet");
    if (!rival)
        return rival.error();
    config->rivalNimbs = std::move(*rival);
    config->gameConfig = Platform::JsonMapper::ToJson(m.gameConfig);
    config->botNames = botNames;
    config->nextSceneOnWin = m.onWin.scene;
    config->contextOnWin = NextContext(m.onWin);
    config->nextSceneOnLose = m.onLose.scene;
    config->contextOnLose = NextContext(m.onLose);
    auto player = FleetJson(m.playerFleet, hulls, file, key + ".playerFleet");
    if (!player)
        return player.error();
    return Built{m.name, m.inMissionList, config, std::move(*player)};
}
} // namespace

std::string MissionContextPath(const std::string& missionName) {
    return "Missions/" + missionName + "/Context";
}

std::string ArenaContextPath(const std::string& missionName) {
    return "Missions/" + missionName + "/ArenaContext";
}

Engine::Result<MissionAssets> LoadMissionAssets(const std::filesystem::path& folder) {
    const auto file = folder / kMissionsFile;
    auto table = ReadContentFile<MissionTable>(file);
    if (!table)
        return table.error();
    auto hulls = ReadContentFile<HullTable>(folder / kHullsFile);
    if (!hulls)
        return hulls.error();
    const std::string botNames = Platform::JsonMapper::ToJson(table->botNames);

    MissionAssets assets;
    assets.ftueBattles = std::make_shared<MissionDescriptors>();
    assets.missionBattles = std::make_shared<MissionDescriptors>();
    for (std::size_t i = 0; i < table->missions.size(); ++i) {
        auto built =
            Mission(table->missions[i], botNames, *hulls, file, "$.missions[" + std::to_string(i) + "]");
        if (!built)
            return built.error();
        const Built& m = *built;
        assets.ftueBattles->map.emplace_back(m.name, m.config);
        if (m.inMissionList)
            assets.missionBattles->map.emplace_back(m.name, m.config);
        assets.contexts[MissionContextPath(m.name)] = m.config->contextOnInit;
        if (m.config->arenaContext)
            assets.contexts[ArenaContextPath(m.name)] = m.config->arenaContext;
        assets.playerFleets[m.name] = m.playerFleet;
    }

    auto basic = Dialogue<Scene::OnboardingBattleMessagesDescriptor>(table->basicBattleDialog, file,
                                                                     "$.basicBattleDialog");
    if (!basic)
        return basic.error();
    assets.basicBattleDialogDescriptors = std::move(*basic);
    auto skill = Dialogue<Scene::OnboardingSkillMessagesDescriptor>(table->skillBattleDialog, file,
                                                                    "$.skillBattleDialog");
    if (!skill)
        return skill.error();
    assets.skillBattleDialogDescriptors = std::move(*skill);
    return assets;
}

MissionAssets BuildMissionAssets() {
    return LoadedOrStop(LoadMissionAssets(ContentFolder()));
}

void RegisterMissionAssets(Engine::Runtime& runtime, const MissionAssets& assets) {
    runtime.RegisterAsset<MissionDescriptors>(kFTUEBattlesPath, assets.ftueBattles);
    runtime.RegisterAsset<MissionDescriptors>(kMissionBattlesPath, assets.missionBattles);
    for (const auto& [path, context] : assets.contexts)
        runtime.RegisterAsset<Talvex::SceneManagement::SceneContext>(path, context);
}

} // namespace Nimbrel::Content

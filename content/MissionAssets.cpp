/*
 * Builds the missions' settings, dialogues, tutorial hands and fleets in code and registers them
 * as runtime assets. Each mission is made as a Built by BasicShot, BasicSkill or FreeBattle, the
 * last also through Cycle; BuildMissionAssets links them and files the parts by mission name, and
 * RegisterMissionAssets hands the configs and contexts to the runtime. Missions point at one
 * another by path text, not by pointer, so a link needs a mission filed under that name. Boards,
 * fleets and game settings travel as JSON text.
 */
#include "content/MissionAssets.h"

#include "battle/FleetContext.h"
#include "engine/Runtime.h"
#include "shell/ArenaContext.h"
#include "shell/MAPsDescriptor.h"
#include "shell/MissionContext.h"
#include "shell/SpotlightHelperDescriptor.h"

#include <array>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace Nimbrel::Content {

namespace {

using NimbrelServer::LocalServerType;
using Scene::ALIGNMENT;
using Scene::BODIES;
using Scene::FACES;
using Scene::HelperDescriptorPtr;
using SceneManagement::SceneName;

// ---------------------------------------------------------------- boards and fleets

struct Axial {
    int q = 0;
    int r = 0;
};

// The hulls' shapes, one offset list per direction index, as the game data gives them.
const std::vector<std::array<Axial, 6>>& ShapeOffsets(const std::string& hullId) {
    // The outer index is the direction, 0 to 5, and each step turns the shape to the next
    // neighbour. The inner array has six slots but a hull fills two or three; the rest are zero
    // offsets, which mean the anchor again, so readers must stop at HullSize.
    static const std::vector<std::array<Axial, 6>> mini{{{{0, 0}, {1, 0}}},  {{{0, 0}, {1, -1}}},
                                                        {{{0, 0}, {0, -1}}}, {{{0, 0}, {-1, 0}}},
                                                        {{{0, 0}, {-1, 1}}}, {{{0, 0}, {0, 1}}}};
    static const std::vector<std::array<Axial, 6>> line{
        {{{0, 0}, {1, 0}, {2, 0}}},   {{{0, 0}, {1, -1}, {2, -2}}}, {{{0, 0}, {0, -1}, {0, -2}}},
        {{{0, 0}, {-1, 0}, {-2, 0}}}, {{{0, 0}, {-1, 1}, {-2, 2}}}, {{{0, 0}, {0, 1}, {0, 2}}}};
    // Direction d pairs neighbour d with the next one round, wrapping at the end: direction 0 has
    // (1,0) and (1,-1), direction 5 has (0,1) and (1,0).
    static const std::vector<std::array<Axial, 6>> tri{
        {{{0, 0}, {1, 0}, {1, -1}}},  {{{0, 0}, {1, -1}, {0, -1}}}, {{{0, 0}, {0, -1}, {-1, 0}}},
        {{{0, 0}, {-1, 0}, {-1, 1}}}, {{{0, 0}, {-1, 1}, {0, 1}}},  {{{0, 0}, {0, 1}, {1, 0}}}};
    if (hullId == "hull-line")
        return line;
    if (hullId == "hull-tri")
        return tri;
    // Any other id gets the mini's shape, not just hull-mini.
    return mini;
}

// Must match the number of offsets ShapeOffsets fills in for the hull, so a new hull needs a
// change in both.
int HullSize(const std::string& hullId) {
    return hullId == "hull-mini" ? 2 : 3;
}

std::string HexJson(int q, int r) {
    std::ostringstream out;
    // The third coordinate is not stored in Axial; it follows from q + r + s = 0, so (1,-2) is
    // written with s 1.
    out << "{\"q\":" << q << ",\"r\":" << r << ",\"s\":" << -(q + r) << "}";
    return out.str();
}

// Every hex within radius of the centre, all closed, row by row.
std::string BoardJson(int radius) {
    std::ostringstream out;
    out << "[";
    // A flag, not the loop indexes, decides the comma, because the first pairs tried can lie
    // outside the board and be skipped.
    bool first = true;
    for (int r = -radius; r <= radius; ++r)
        for (int q = -radius; q <= radius; ++q) {
            // The test on the third coordinate cuts two corners off the square and leaves a
            // hexagon: with radius 2, (2,1) is skipped because 3 > 2. Radius 2 gives 19 hexes and
            // radius 3 gives 37.
            if (std::abs(q + r) > radius)
                continue;
            out << (first ? "" : ",") << "{\"hex\":" << HexJson(q, r) << ",\"state\":0}";
            first = false;
        }
    out << "]";
    return out.str();
}

struct Nimb {
    std::string hullId;
    std::string balloonId; // empty: no skill
    // Picks the list in ShapeOffsets without a range check, so it must be 0 to 5.
    int direction = 0;
    Axial anchor;
};

// The object-mapping form of a fleet record with every field.
std::string FleetJson(const std::vector<Nimb>& fleet) {
    std::ostringstream out;
    out << "[";
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        const Nimb& n = fleet[i];
        const auto& offsets = ShapeOffsets(n.hullId)[static_cast<std::size_t>(n.direction)];
        out << (i ? "," : "") << "{\"shapeInstanceId\":\"\",\"hullId\":\"" << n.hullId
            << "\",\"hullLevel\":1,\"balloonInstanceId\":\"\",\"balloonId\":\"" << n.balloonId
            << "\",\"balloonLevel\":" << (n.balloonId.empty() ? 0 : 1)
            << ",\"modifiers\":[],\"modifierLevels\":[],\"direction\":" << n.direction
            << ",\"hex\":" << HexJson(n.anchor.q, n.anchor.r) << ",\"alive\":true,\"hits\":0,\"hexes\":[";
        // Each hex is the anchor plus one offset: a mini at (-1,1) with direction 5 covers (-1,1)
        // and (-1,2). Nothing here checks the board's edge or an overlap with another hull, so the
        // fleet tables have to get that right.
        for (int k = 0; k < HullSize(n.hullId); ++k)
            out << (k ? "," : "")
                << HexJson(n.anchor.q + offsets[static_cast<std::size_t>(k)].q,
                           n.anchor.r + offsets[static_cast<std::size_t>(k)].r);
        out << "],\"uid\":\"\",\"skill\":\"\"}";
    }
    out << "]";
    return out.str();
}

// The game core's settings for a mission; the rules scripts read them.
std::string GameConfigJson(int startEnergy) {
    std::ostringstream out;
    // Missions differ only in the starting energy: 0 in BasicShot, 2 in FreeBattle and 6 in
    // BasicSkill.
    out << "{\"energyStart\":" << startEnergy
        << ",\"energyPerTurn\":1,\"energyCap\":10,\"energyPerDestroy\":1}";
    return out.str();
}

// A JSON array kept as text and passed on unparsed, so an edit has to leave it valid JSON.
const char* kBotNames = R"(["Captain Gale","Admiral Fog","Skipper Rook","Baron Drizzle"])";

// ---------------------------------------------------------------- helpers

constexpr const char* kCaptain = "tutorial/name_captain";
constexpr const char* kEngineer = "tutorial/name_engineer";

// One spoken line. With the defaults, an entry that gives just a term is said by the captain with
// the first body and face and no vibration.
struct Line {
    std::string term;
    const char* name = kCaptain;
    BODIES body = BODIES::BODY_1;
    FACES face = FACES::FACE_1;
    bool vibrate = false;
};

template <class T = Scene::BaseMessagesDescriptor>
std::shared_ptr<T> Dialogue(const std::string& id, std::initializer_list<Line> lines) {
    // All lines go under a single id, in the order given. T chooses the asset type, which lets
    // BuildMissionAssets make its two battle tips with the same code.
    auto asset = std::make_shared<T>();
    Scene::MessageDescriptor entry;
    entry.id = id;
    for (const Line& l : lines)
        entry.messages.push_back({l.name, l.term, l.body, l.face, l.vibrate});
    asset->descriptors.push_back(std::move(entry));
    return asset;
}

// A hex of the rival board as the hand's anchored position from the screen centre.
Engine::Vector2 RivalHex(int q, int r) {
    // Columns are 110 apart; each row shifts by half a column and lies 96 lower. So (0,0) gives
    // (0,150), (0,-1) gives (-55,246) and (1,-1) gives (55,246). The figures must follow the
    // board's layout on screen, or the hand points beside the hex.
    return {110.0f * (static_cast<float>(q) + static_cast<float>(r) / 2.0f),
            150.0f - 96.0f * static_cast<float>(r)};
}
// The skill bar's buttons along the bottom of the screen.
Engine::Vector2 SkillButton(int index) {
    return {-150.0f + 300.0f * static_cast<float>(index), -760.0f};
}
constexpr Engine::Vector2 kConfirmButton{0, -560};

// Sets only what the steps share; position, time, ease and the like keep their defaults until the
// caller fills them in.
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
    // Takes index 2, so the jumpTo below counts it in.
    steps.push_back(Step("debug", Scene::STEP_TYPE::Debug));
    auto in = Step("move_in", Scene::STEP_TYPE::Tween);
    // The hand comes to rest right of and below the target; the push step then moves it 10 left
    // and 15 up, nearer the target, so that it seems to press.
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
    // An index into steps: 3 is move_in, after setup, touch_area and debug, so those three run
    // once and only the tap repeats. Adding or removing a step before move_in means changing this
    // number.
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
    // Back to to_start at index 1, leaving out only the setup; the hand then glides from the drop
    // point to the start again.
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
    // The spotlight starts large in the centre and closes in from scale 4 to 1.2 while it moves to
    // the target.
    step.startScale = {4, 4};
    step.endScale = {1.2f, 1.2f};
    step.message = term;
    step.messageSize = {800, 200};
    step.messageAlignment = ALIGNMENT::Center;
    // 300 below the target: for BasicSkill's triangle at (0,-42) the text sits at y -342.
    step.messagePosition = {0, at.y - 300};
    step.textAlignment = ALIGNMENT::Center;
    step.buttonAlignment = ALIGNMENT::Bottom;
    step.buttonPosition = {0, 260};
    asset->descriptors.push_back(step);
    return asset;
}

// ---------------------------------------------------------------- missions

std::shared_ptr<Scene::ArenaContext> HomeContext(bool tutorial, const std::string& fleetMission) {
    auto arena = std::make_shared<Scene::ArenaContext>();
    arena->enableTutorial = tutorial;
    // With an empty name only the tutorial switch is set and the rest of the context keeps its
    // defaults.
    if (!fleetMission.empty()) {
        // Right after onboarding the home screen leads straight to the next mission's fleet.
        arena->showProfileStoreButtons = false;
        arena->useLocalResourcesValues = true;
        arena->lockMenuBar = true;
        auto fleet = std::make_shared<Scene::FleetContext>();
        fleet->missionId = fleetMission;
        fleet->showBackButton = false;
        arena->customFleetContext = fleet;
    }
    return arena;
}

std::shared_ptr<Scene::ResultsContext> Results(bool isWinner, std::shared_ptr<Scene::ArenaContext> home) {
    auto results = std::make_shared<Scene::ResultsContext>();
    results->isWinner = isWinner;
    results->localSaveResourcesValues = true; // a tutorial mission's results stay on the device
    results->customArenaContext = std::move(home);
    return results;
}

// What a mission builder hands back. Copying a Built copies the name and the fleet text but shares
// the config.
struct Built {
    std::string name;
    std::shared_ptr<MissionConfig> config;
    // FleetJson text; it goes into playerFleets by mission name, not into the config.
    std::string playerFleet;
};

std::shared_ptr<Scene::MissionContext> Context(const std::string& name, bool ftue, bool atStartUp) {
    auto context = std::make_shared<Scene::MissionContext>();
    context->missionName = name;
    context->ftue = ftue;
    context->onboardingAtStartUp = atStartUp;
    context->useDialogHelper = true;
    context->savingProgressMode = Scene::SavingProgressMode::OnWin;
    return context;
}

Built BasicShot() {
    auto context = Context("basic_shot", true, true);
    context->useHandHelper = true;
    context->useQuestHelper = true;
    context->willShowVersus = false;
    // Dialogues and hands follow the lesson: (0,0) is the miss, then (0,-1) and (1,-1) are the two
    // hexes of one rival mini. The hand positions and rivalNimbs below must change together.
    context->helpersOnInit = {
        Dialogue("basic_shot_welcome",
                 {{"tutorial/basic_shot_welcome_1"},
                  {"tutorial/basic_shot_welcome_2", kCaptain, BODIES::BODY_1, FACES::FACE_2}}),
        Dialogue("basic_shot_your_fleet",
                 {{"tutorial/basic_shot_your_fleet_1", kEngineer, BODIES::BODY_2, FACES::FACE_5}}),
        Dialogue("basic_shot_rival_board", {{"tutorial/basic_shot_rival_board_1"}}),
        Dialogue("basic_shot_tap_to_shoot", {{"tutorial/basic_shot_tap_to_shoot_1"}}),
        TapHand(RivalHex(0, 0)),
        Dialogue("basic_shot_missed",
                 {{"tutorial/basic_shot_missed_1", kCaptain, BODIES::BODY_1, FACES::FACE_3}}),
        TapHand(RivalHex(0, -1)),
        Dialogue("basic_shot_hit",
                 {{"tutorial/basic_shot_hit_1", kCaptain, BODIES::BODY_1, FACES::FACE_4, true}}),
        TapHand(RivalHex(1, -1)),
        Dialogue("basic_shot_victory",
                 {{"tutorial/basic_shot_victory_1", kCaptain, BODIES::BODY_1, FACES::FACE_6, true}}),
    };

    auto config = std::make_shared<MissionConfig>();
    config->serverType = LocalServerType::BASIC_SHOT;
    config->arenaContext = HomeContext(true, "");
    config->contextOnInit = context;
    config->playerBoard = BoardJson(2);
    config->rivalBoard = BoardJson(2);
    config->botProfile = BotProfile::NOOB;
    // (0,-1) and (1,-1) are one nimbrel; (0,0) is empty so the opening shot misses.
    config->rivalNimbs = FleetJson({{"hull-mini", "", 0, {0, -1}}, {"hull-mini", "", 0, {-1, 1}}});
    config->gameConfig = GameConfigJson(0);
    config->botNames = kBotNames;
    config->nextSceneOnWin = SceneName::MISSION;
    config->contextOnWin = MissionContextPath("shoot_shapes");
    // A loss repeats this mission, while a win moves on to shoot_shapes.
    config->nextSceneOnLose = SceneName::MISSION;
    config->contextOnLose = MissionContextPath("basic_shot");
    // Only the last three scripted bot shots hit, so the bot needs all eight to win.
    return {"basic_shot", config, FleetJson({{"hull-line", "", 0, {0, -2}}})};
}

// Fills in what shoot_shapes, skill_tease and, through Cycle, the cycle missions have in common.
// The caller must still set arenaContext, the next scenes and their contexts, which are left
// untouched here.
Built FreeBattle(const std::string& name, BotProfile bot, bool atStartUp,
                 const std::vector<Nimb>& playerFleet, const std::vector<Nimb>& rivalFleet,
                 std::initializer_list<Line> intro) {
    auto context = Context(name, true, atStartUp);
    context->willShowVersus = true;
    // Dialogue ids are made from the mission's name, but the won and lost lines use the same terms
    // in every free battle.
    context->helpersOnInit = {Dialogue(name + "_intro", intro)};
    context->helpersOnWin = {
        Dialogue(name + "_won", {{"tutorial/mission_won_1", kCaptain, BODIES::BODY_1, FACES::FACE_6, true}})};
    context->helpersOnLose = {
        Dialogue(name + "_lost", {{"tutorial/mission_lost_1", kCaptain, BODIES::BODY_1, FACES::FACE_8}})};

    auto config = std::make_shared<MissionConfig>();
    config->serverType = LocalServerType::FREE_BATTLE;
    config->contextOnInit = context;
    config->playerBoard = BoardJson(3);
    config->rivalBoard = BoardJson(3);
    config->randomRivalPositions = true;
    config->botProfile = bot;
    config->rivalNimbs = FleetJson(rivalFleet);
    config->gameConfig = GameConfigJson(2);
    config->botNames = kBotNames;
    return {name, config, FleetJson(playerFleet)};
}

Built BasicSkill() {
    auto context = Context("basic_skill", true, true);
    context->useHandHelper = true;
    context->useHighlightHelper = true;
    context->useQuestHelper = true;
    context->willShowVersus = true;
    // The lesson runs from the first skill to the mini's two hexes, then the second skill and the
    // last triangle; these hexes repeat the ones in rivalNimbs below, so move them together. The
    // drag and confirm hands stand after the victory line, apart from that sequence.
    context->helpersOnInit = {
        Dialogue("basic_skill_intro",
                 {{"tutorial/basic_skill_intro_1", kEngineer, BODIES::BODY_2, FACES::FACE_5},
                  {"tutorial/basic_skill_intro_2", kEngineer, BODIES::BODY_2, FACES::FACE_7}}),
        TapHand(SkillButton(0)),
        Dialogue("basic_skill_revealed", {{"tutorial/basic_skill_revealed_1"}}),
        TapHand(RivalHex(0, -1)),
        TapHand(RivalHex(1, -2)),
        Dialogue("basic_skill_destroyed",
                 {{"tutorial/basic_skill_destroyed_1", kCaptain, BODIES::BODY_1, FACES::FACE_4, true}}),
        TapHand(SkillButton(1)),
        Spotlight("last_triangle", RivalHex(-1, 2), "tutorial/basic_skill_last_triangle"),
        Dialogue("basic_skill_finish_it", {{"tutorial/basic_skill_finish_it_1"}}),
        Dialogue("basic_skill_victory",
                 {{"tutorial/basic_skill_victory_1", kCaptain, BODIES::BODY_1, FACES::FACE_6, true}}),
        DragHand(SkillButton(0), RivalHex(1, -2)),
        DragHand(SkillButton(1), RivalHex(-1, 2)),
        TapHand(kConfirmButton),
        DragHand(RivalHex(-2, 2), RivalHex(-2, 3)),
    };

    auto config = std::make_shared<MissionConfig>();
    config->serverType = LocalServerType::BASIC_SKILL;
    config->arenaContext = HomeContext(true, "");
    config->contextOnInit = context;
    config->playerBoard = BoardJson(3);
    config->rivalBoard = BoardJson(3);
    config->botProfile = BotProfile::NOOB;
    // The top nimbrel covers (0,-1) and (1,-2); the triangle's (-1,2) and (-2,3) lie in the rotated area.
    config->rivalNimbs = FleetJson({{"hull-mini", "", 1, {0, -1}}, {"hull-tri", "", 4, {-1, 2}}});
    config->gameConfig = GameConfigJson(6);
    config->botNames = kBotNames;
    config->nextSceneOnWin = SceneName::ARENA;
    // Leads to the home screen context filed for cycle_A, which BuildMissionAssets makes, and not
    // straight into a mission.
    config->contextOnWin = ArenaContextPath("cycle_A");
    config->nextSceneOnLose = SceneName::MISSION;
    config->contextOnLose = MissionContextPath("basic_skill");
    // Every player hex is a scripted bot shot, so the bot can always finish within eight.
    return {"basic_skill", config,
            FleetJson({{"hull-line", "skill-line-sight", 0, {0, -2}},
                       {"hull-mini", "skill-sharksaw", 5, {-1, 1}}})};
}

Built Cycle(const std::string& name, BotProfile bot) {
    // The cycles share these fleets and differ in name, bot and intro term. Worked out, the line
    // covers (-2,0) to (0,0), the triangle (0,2), (1,2) and (1,1), and the mini (1,-1) and (1,-2),
    // with no overlap and all within radius 3.
    const std::vector<Nimb> player{{"hull-line", "skill-sharksaw", 0, {-2, 0}},
                                   {"hull-tri", "skill-line-sight", 0, {0, 2}},
                                   {"hull-mini", "skill-common", 2, {1, -1}}};
    const std::vector<Nimb> rival{{"hull-line", "skill-common", 0, {-1, -2}},
                                  {"hull-tri", "skill-sharksaw", 0, {1, 1}},
                                  {"hull-mini", "skill-line-sight", 0, {-2, 2}}};
    return FreeBattle(name, bot, false, player, rival, {{"tutorial/" + name + "_intro_1"}});
}

} // namespace

// Used both for the links in the configs and for the keys in assets.contexts, so the two cannot
// drift apart.
std::string MissionContextPath(const std::string& missionName) {
    return "Missions/" + missionName + "/Context";
}

std::string ArenaContextPath(const std::string& missionName) {
    return "Missions/" + missionName + "/ArenaContext";
}

MissionAssets BuildMissionAssets() {
    // The order of this list becomes the order of the entries in the descriptor maps.
    std::vector<Built> missions;
    missions.push_back(BasicShot());

    Built shapes = FreeBattle(
        "shoot_shapes", BotProfile::NOOB, true,
        {{"hull-mini", "", 0, {-2, 1}}, {"hull-line", "", 2, {1, 1}}, {"hull-tri", "", 0, {-1, -1}}},
        {{"hull-mini", "", 0, {0, 0}}, {"hull-line", "", 0, {-2, 2}}, {"hull-tri", "", 0, {1, -2}}},
        {{"tutorial/shoot_shapes_intro_1"},
         {"tutorial/shoot_shapes_intro_2", kEngineer, BODIES::BODY_2, FACES::FACE_5}});
    shapes.config->nextSceneOnWin = SceneName::MISSION;
    shapes.config->contextOnWin = MissionContextPath("skill_tease");
    shapes.config->nextSceneOnLose = SceneName::MISSION;
    shapes.config->contextOnLose = MissionContextPath("shoot_shapes");
    shapes.config->arenaContext = HomeContext(true, "");
    missions.push_back(shapes);

    Built tease = FreeBattle("skill_tease", BotProfile::NOOB_SKILL, true,
                             {{"hull-line", "skill-sharksaw", 2, {1, 1}},
                              {"hull-mini", "", 0, {-2, 1}},
                              {"hull-tri", "", 0, {-1, -1}}},
                             {{"hull-mini", "skill-common", 0, {0, 0}},
                              {"hull-line", "", 0, {-2, 2}},
                              {"hull-tri", "", 0, {1, -2}}},
                             {{"tutorial/skill_tease_intro_1", kEngineer, BODIES::BODY_2, FACES::FACE_7}});
    // A teaser: win or lose, the skill lesson comes next.
    tease.config->contextOnInit->savingProgressMode = Scene::SavingProgressMode::Always;
    tease.config->nextSceneOnWin = SceneName::MISSION;
    tease.config->contextOnWin = MissionContextPath("basic_skill");
    tease.config->nextSceneOnLose = SceneName::MISSION;
    tease.config->contextOnLose = MissionContextPath("basic_skill");
    tease.config->arenaContext = HomeContext(true, "");
    missions.push_back(tease);

    missions.push_back(BasicSkill());

    const std::array<std::pair<const char*, BotProfile>, 3> cycles{{{"cycle_A", BotProfile::NOOB},
                                                                    {"cycle_B", BotProfile::DEE_DEE},
                                                                    {"cycle_C", BotProfile::FLOWER_PICKER}}};
    for (std::size_t i = 0; i < cycles.size(); ++i) {
        const std::string name = cycles[i].first;
        // cycle_A is followed by cycle_B; for cycle_C this is empty, which below gives a default
        // home screen and an empty path on a win.
        const std::string next = i + 1 < cycles.size() ? cycles[i + 1].first : "";
        Built cycle = Cycle(name, cycles[i].second);
        // The intro sends the player home first; the home screen's battle button opens this mission's fleet.
        cycle.config->arenaContext = HomeContext(true, name);
        // The results of a win carry the next mission's fleet, with the tutorial off; the results
        // of a loss carry this mission's fleet again.
        auto home = next.empty() ? std::make_shared<Scene::ArenaContext>() : HomeContext(false, next);
        cycle.config->contextOnInit->resultsContextOnWin = Results(true, home);
        cycle.config->contextOnInit->resultsContextOnLose = Results(false, HomeContext(false, name));
        cycle.config->nextSceneOnWin = SceneName::ARENA;
        cycle.config->contextOnWin = next.empty() ? "" : ArenaContextPath(next);
        cycle.config->nextSceneOnLose = SceneName::ARENA;
        cycle.config->contextOnLose = ArenaContextPath(name);
        missions.push_back(cycle);
    }

    MissionAssets assets;
    assets.ftueBattles = std::make_shared<MissionDescriptors>();
    assets.missionBattles = std::make_shared<MissionDescriptors>();
    for (const Built& m : missions) {
        // The maps and contexts hold the same shared objects, so a later change to a config shows
        // wherever it is filed.
        assets.ftueBattles->map.emplace_back(m.name, m.config);
        // rfind from position 0 can match only at the start, so this is a prefix test: the cycles
        // are listed in both maps, the other missions in ftueBattles alone.
        if (m.name.rfind("cycle_", 0) == 0)
            assets.missionBattles->map.emplace_back(m.name, m.config);
        assets.contexts[MissionContextPath(m.name)] = m.config->contextOnInit;
        // A mission without one gets no arena path, so no link may then use ArenaContextPath with
        // its name.
        if (m.config->arenaContext)
            assets.contexts[ArenaContextPath(m.name)] = m.config->arenaContext;
        assets.playerFleets[m.name] = m.playerFleet;
    }

    assets.basicBattleDialogDescriptors = Dialogue<Scene::OnboardingBattleMessagesDescriptor>(
        "basic_battle_tip", {{"tutorial/basic_battle_tip_1"}});
    assets.skillBattleDialogDescriptors = Dialogue<Scene::OnboardingSkillMessagesDescriptor>(
        "skill_battle_tip", {{"tutorial/skill_battle_tip_1", kEngineer, BODIES::BODY_2, FACES::FACE_5}});
    return assets;
}

void RegisterMissionAssets(Engine::Runtime& runtime, const MissionAssets& assets) {
    runtime.RegisterAsset<MissionDescriptors>(kFTUEBattlesPath, assets.ftueBattles);
    runtime.RegisterAsset<MissionDescriptors>(kMissionBattlesPath, assets.missionBattles);
    // Mission and arena contexts are registered under their common base type, with the path as the
    // key. The player fleets and the two battle tips are not registered here; they stay in assets
    // for the caller.
    for (const auto& [path, context] : assets.contexts)
        runtime.RegisterAsset<Talvex::SceneManagement::SceneContext>(path, context);
}

} // namespace Nimbrel::Content

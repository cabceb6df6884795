/*
 * Turns the authored mission, hull and helper tables into the runtime objects the battles, the
 * home screen and the tutorials use. LoadMissionAssets reads and checks the tables, builds a
 * context and a config per mission and gathers them in a MissionAssets, which
 * RegisterMissionAssets then puts into the runtime under fixed paths. Failures travel up as a
 * Result naming the file and the key, and the first one ends the load. Screen tutorials and single
 * tap hands go through the same step builders, so a step means the same thing wherever it is
 * shown.
 */
#include "content/templates/missions/MissionAssets.h"

#include "battle/fleet/FleetContext.h"
#include "content/core/ContentFile.h"
#include "content/core/ContentFolder.h"
#include "content/templates/missions/MissionRecords.h"
#include "data/Descriptors.h"
#include "engine/Ease.h"
#include "engine/Runtime.h"
#include "match/NimbrelInstanceInfo.h"
#include "platform/JsonMapper.h"
#include "shell/scenes/ArenaContext.h"
#include "shell/tutorial/MAPsDescriptor.h"
#include "shell/tutorial/MissionContext.h"
#include "shell/tutorial/SpotlightHelperDescriptor.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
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

// Produces messages such as "missions file: $.missions[0].bot: ...". Callers extend the key as
// they go down into a record, so the message names the exact field.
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
// The third coordinate is derived so that the three always add up to zero: Hex(2, -1) gives s =
// -1.
HexJson Hex(int q, int r) {
    return {q, r, -(q + r)};
}

struct TileJson {
    HexJson hex;
    int state = 0; // closed
    NIMBREL_JSON_FIELDS(TileJson, hex, state)
};

// FleetJson sets the hull, balloon, direction and hexes; the other fields go out with the defaults
// given here, which describe a level 1 hull that is alive and has no hits.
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
    // The loops run over a square of q and r, and the test on q + r cuts off the two corners where
    // the third coordinate would leave the radius. Radius 1 visits nine pairs and keeps seven,
    // dropping (1, 1) and (-1, -1).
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
        // The key of this entry, for example "$.missions[0].rivalFleet[2]", to which the failing
        // field is added.
        const std::string at = key + "[" + std::to_string(i) + "]";
        auto hull = hulls.find(placed.hull);
        if (hull == hulls.end())
            return Fail(file, at + ".hull", "\"" + placed.hull + "\" is not a hull of rules/hulls.json");
        // The negative case is tested first, because the cast to an unsigned type would turn -1
        // into a huge number and blur what the second test compares.
        if (placed.direction < 0 ||
            static_cast<std::size_t>(placed.direction) >= hull->second.directions.size())
            return Fail(file, at + ".direction",
                        "the hull has no direction " + std::to_string(placed.direction));
        NimbJson nimb;
        nimb.hullId = placed.hull;
        nimb.balloonId = placed.balloon.value_or("");
        // A hull without a balloon has balloon level 0, and one with a balloon starts at level 1.
        nimb.balloonLevel = nimb.balloonId.empty() ? 0 : 1;
        nimb.direction = placed.direction;
        nimb.hex = Hex(placed.anchor.q, placed.anchor.r);
        // The table stores a shape as offsets from its anchor, one list per direction. With the
        // anchor at (2, -1), the offset (1, 0) becomes the hex (3, -1, -2).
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
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // tests for the prefix without scanning the rest.
    if (text.rfind(prefix, 0) == 0) {
        const std::string digits = text.substr(prefix.size());
        // stoi throws on text without digits and on numbers too large for an int; digits alone,
        // and at most two of them, rule out both.
        if (!digits.empty() && digits.size() <= 2 &&
            digits.find_first_not_of("0123456789") == std::string::npos) {
            int n = std::stoi(digits);
            // The cast relies on the enumerators running from 0 without gaps. With a count of 9,
            // "BODY_9" becomes value 8, while "BODY_0" and "BODY_10" are refused.
            if (n >= 1 && n <= count)
                return static_cast<E>(n - 1);
        }
    }
    return Fail(file, key,
                "\"" + text + "\" is not one of " + prefix + "1 to " + prefix + std::to_string(count));
}

// Wraps one dialogue record as an asset with a single entry that holds its lines in order. T
// chooses the descriptor type, so the two battle dialogues can have their own while helpers use
// the base. The first line with an unknown body or face ends the build, and its index is in the
// error.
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
// rival board as the mission's camera shows it, a button of the skill bar, the skill confirmation.
Engine::Vector2 RivalHex(int q, int r) {
    // Rows lie 92.66 apart and a step in r also shifts half a column of 107 sideways. RivalHex(2,
    // -2) gives x = 107 * (2 - 1) = 107 and y = -136 + 185.32 = 49.32.
    return {107.0f * (static_cast<float>(q) + static_cast<float>(r) / 2.0f),
            -136.0f - 92.66f * static_cast<float>(r)};
}
// The skill bar's five places along the bottom of the screen, the deck's first skill leftmost.
Engine::Vector2 SkillButton(int index) {
    // Places are 190 apart, so index 0 is at -380, index 2 in the middle at 0 and index 4 at 380.
    return {-380.0f + 190.0f * static_cast<float>(index), -830.0f};
}
constexpr Engine::Vector2 kConfirmButton{150, -320};

// ---------------------------------------------------------------- helpers' steps

// The points a helper's steps are placed from, by the name its steps give them.
using Targets = std::map<std::string, Engine::Vector2>;

// Every alignment text in the helper steps passes through this one table, so a new alignment has
// to be added here before a file can use it.
Engine::Result<ALIGNMENT> Alignment(const std::string& text, const std::filesystem::path& file,
                                    const std::string& key) {
    return OneOf<ALIGNMENT>(text,
                            {{ALIGNMENT::Top, "Top"},
                             {ALIGNMENT::TopLeft, "TopLeft"},
                             {ALIGNMENT::TopRight, "TopRight"},
                             {ALIGNMENT::Bottom, "Bottom"},
                             {ALIGNMENT::BottomLeft, "BottomLeft"},
                             {ALIGNMENT::BottomRight, "BottomRight"},
                             {ALIGNMENT::Left, "Left"},
                             {ALIGNMENT::Right, "Right"},
                             {ALIGNMENT::Center, "Center"}},
                            file, key);
}

// Resolves one coordinate of a step. Without a name in from, the value is the position itself;
// with one, it is an offset from that target. For a target at x = 150, a value of -20 gives 130.
// The member pointer picks x or y, so both axes share this code.
Engine::Result<float> Axis(float value, const std::optional<std::string>& from, float Engine::Vector2::*axis,
                           const Targets& targets, const std::filesystem::path& file,
                           const std::string& key) {
    if (!from)
        return value;
    auto target = targets.find(*from);
    if (target == targets.end()) {
        // The targets are a sorted map, so the names are listed alphabetically, as in "from, to"
        // for a drag.
        std::string known;
        for (const auto& [name, at] : targets)
            known += (known.empty() ? "" : ", ") + name;
        return Fail(file, key, "\"" + *from + "\" is not one of " + known);
    }
    return target->second.*axis + value;
}

// The two axes are resolved separately, so a point may follow one target in x and another in y, or
// be fixed in one and relative in the other.
Engine::Result<Engine::Vector2> Point(const StepPointRecord& point, const Targets& targets,
                                      const std::filesystem::path& file, const std::string& key) {
    auto x = Axis(point.x, point.xFrom, &Engine::Vector2::x, targets, file, key + ".xFrom");
    if (!x)
        return x.error();
    auto y = Axis(point.y, point.yFrom, &Engine::Vector2::y, targets, file, key + ".yFrom");
    if (!y)
        return y.error();
    return Engine::Vector2{*x, *y};
}

// Converts one authored hand step. Type and alignment must be present and known; an optional field
// that is left out keeps the default of StepDescriptor, so those defaults are part of what the
// authored files mean.
Engine::Result<Scene::StepDescriptor> HandStep(const HandStepRecord& record, const Targets& targets,
                                               const std::filesystem::path& file, const std::string& key) {
    using Scene::STEP_TYPE;
    Scene::StepDescriptor step;
    step.id = record.id;
    auto type = OneOf<STEP_TYPE>(record.type,
                                 {{STEP_TYPE::Tween, "Tween"},
                                  {STEP_TYPE::Animation, "Animation"},
                                  {STEP_TYPE::SwapImage, "SwapImage"},
                                  {STEP_TYPE::Wait, "Wait"},
                                  {STEP_TYPE::Debug, "Debug"},
                                  {STEP_TYPE::TouchArea, "TouchArea"},
                                  {STEP_TYPE::Setup, "Setup"}},
                                 file, key + ".type");
    if (!type)
        return type.error();
    step.type = *type;
    auto alignment = Alignment(record.alignment, file, key + ".alignment");
    if (!alignment)
        return alignment.error();
    step.alignment = *alignment;
    // Pairs each optional point with the field it fills and the name used in errors. The first
    // star follows the pointer and the second opens the optional, so the test for an absent point
    // has to come before the second one.
    for (auto [point, out, name] : {std::tuple{&record.position, &step.position, ".position"},
                                    std::tuple{&record.scale, &step.scale, ".scale"}}) {
        if (!*point)
            continue;
        auto at = Point(**point, targets, file, key + name);
        if (!at)
            return at.error();
        *out = *at;
    }
    step.time = record.time.value_or(step.time);
    if (record.ease) {
        // The ease is parsed by the engine, whose message knows nothing of the file, so it is
        // wrapped with the file and key here.
        auto ease = Engine::EaseFromId(*record.ease);
        if (!ease)
            return Fail(file, key + ".ease", ease.error().Message);
        step.ease = *ease;
    }
    if (record.handState) {
        using Scene::HAND_STATE;
        auto state = OneOf<HAND_STATE>(
            *record.handState,
            {{HAND_STATE::Up, "Up"}, {HAND_STATE::Down, "Down"}, {HAND_STATE::Selection, "Selection"}}, file,
            key + ".handState");
        if (!state)
            return state.error();
        step.handState = *state;
    }
    // The corner or centre given in at may be relative to a target like any other point, while
    // width and height are taken as written.
    if (record.touchArea) {
        auto at = Point(record.touchArea->at, targets, file, key + ".touchArea.at");
        if (!at)
            return at.error();
        step.touchArea = {at->x, at->y, record.touchArea->width, record.touchArea->height};
    }
    step.useDynamicAspect = record.useDynamicAspect.value_or(step.useDynamicAspect);
    if (record.jumpTo)
        step.jumpTo = static_cast<float>(*record.jumpTo);
    return step;
}

// Builds the whole sequence of a hand, in the order of the records. A step refers to its points by
// the names in targets, so the caller decides which names are valid: "target" for a tap, "from"
// and "to" for a drag.
Engine::Result<std::shared_ptr<Scene::MAPsDescriptor>> Hand(const std::vector<HandStepRecord>& records,
                                                            const Targets& targets,
                                                            const std::filesystem::path& file,
                                                            const std::string& key) {
    auto asset = std::make_shared<Scene::MAPsDescriptor>();
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto step = HandStep(records[i], targets, file, key + "[" + std::to_string(i) + "]");
        if (!step)
            return step.error();
        asset->descriptors.push_back(std::move(*step));
    }
    // Must come before the next check, because calling back() on an empty vector is undefined.
    if (asset->descriptors.empty())
        return Fail(file, key, "a hand needs a step");
    // Steps are counted from 0, so with three steps the last one may jump to 2 at most, and 3 is
    // refused.
    if (asset->descriptors.back().jumpTo >= static_cast<float>(asset->descriptors.size()))
        return Fail(file, key + "[" + std::to_string(records.size() - 1) + "].jumpTo", "no such step");
    return asset;
}

// Builds a spotlight of one step. Its layout comes from the shared record, while the id, the
// message and the lit point come from the mission, so one authored layout serves many spotlights.
// Positions, scales and sizes can be given relative to the single name "target".
Engine::Result<std::shared_ptr<Scene::SpotlightHelperDescriptor>>
Spotlight(const SpotlightStepRecord& record, const std::string& id, Engine::Vector2 at,
          const std::string& term, const std::filesystem::path& file, const std::string& key) {
    const Targets targets{{"target", at}};
    Scene::TutorialDescriptor step;
    step.id = id;
    step.message = term;
    // The braced list needs tuples of one type, so a field can join this loop if it is a
    // StepPointRecord that fills a Vector2; one of another type needs its own handling, as the
    // alignments below have.
    for (auto [point, out, name] :
         {std::tuple{&record.startPosition, &step.startPosition, ".startPosition"},
          std::tuple{&record.endPosition, &step.endPosition, ".endPosition"},
          std::tuple{&record.startScale, &step.startScale, ".startScale"},
          std::tuple{&record.endScale, &step.endScale, ".endScale"},
          std::tuple{&record.messageSize, &step.messageSize, ".messageSize"},
          std::tuple{&record.messagePosition, &step.messagePosition, ".messagePosition"},
          std::tuple{&record.buttonPosition, &step.buttonPosition, ".buttonPosition"}}) {
        auto placed = Point(*point, targets, file, key + name);
        if (!placed)
            return placed.error();
        *out = *placed;
    }
    for (auto [text, out, name] :
         {std::tuple{&record.startAlignment, &step.startAlignment, ".startAlignment"},
          std::tuple{&record.endAlignment, &step.endAlignment, ".endAlignment"},
          std::tuple{&record.messageAlignment, &step.messageAlignment, ".messageAlignment"},
          std::tuple{&record.textAlignment, &step.textAlignment, ".textAlignment"},
          std::tuple{&record.buttonAlignment, &step.buttonAlignment, ".buttonAlignment"}}) {
        auto alignment = Alignment(*text, file, key + name);
        if (!alignment)
            return alignment.error();
        *out = *alignment;
    }
    auto asset = std::make_shared<Scene::SpotlightHelperDescriptor>();
    asset->descriptors.push_back(std::move(step));
    return asset;
}

// The helpers' steps with the file they came from, for the errors they raise.
struct HelperSteps {
    // Both members are references, so the table and the path must outlive this object.
    // LoadMissionAssets keeps them as locals beside it for the whole load.
    const HelperStepsTable& table;
    const std::filesystem::path& file;

    // The name given here is the one tapHand steps must use in xFrom and yFrom; renaming it would
    // make steps that use it fail to build.
    Engine::Result<HelperDescriptorPtr> Tap(Engine::Vector2 at) const {
        auto hand = Hand(table.tapHand, {{"target", at}}, file, "$.tapHand");
        if (!hand)
            return hand.error();
        return HelperDescriptorPtr(*hand);
    }
    // Offers both ends of the drag at once, so one authored sequence can start at "from", move to
    // "to" and fit any pair of points.
    Engine::Result<HelperDescriptorPtr> Drag(Engine::Vector2 from, Engine::Vector2 to) const {
        auto hand = Hand(table.dragHand, {{"from", from}, {"to", to}}, file, "$.dragHand");
        if (!hand)
            return hand.error();
        return HelperDescriptorPtr(*hand);
    }
    Engine::Result<HelperDescriptorPtr> Spot(const std::string& id, Engine::Vector2 at,
                                             const std::string& term) const {
        auto spotlight = Spotlight(table.spotlight, id, at, term, file, "$.spotlight");
        if (!spotlight)
            return spotlight.error();
        return HelperDescriptorPtr(*spotlight);
    }
    // Every kind built once, so a broken step stops the start even where no mission shows it yet.
    Engine::Result<void> Check() const {
        // The points are placeholders: a position changes where a step lands but not whether it
        // builds. All three kinds are built before the loop looks at the first, and the first
        // failure in the order tap, drag, spotlight is reported.
        for (auto built : {Tap({}), Drag({}, {}), Spot("", {}, "")})
            if (!built)
                return built.error();
        return Engine::Ok();
    }
};

Engine::Result<Engine::Vector2> Target(const HelperTargetRecord& target, const std::filesystem::path& file,
                                       const std::string& key) {
    // Each has_value() counts as 0 or 1, so the sum catches both an empty target and one that
    // names two places, which a chain of tests would settle silently by order.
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

// Turns one authored helper into the descriptor that shows it. A dialogue carries its own content,
// while tap, drag and spotlight give just the places and take their steps from the shared table.
Engine::Result<HelperDescriptorPtr> Helper(const HelperRecord& helper, const HelperSteps& steps,
                                           const std::filesystem::path& file, const std::string& key) {
    const int given = helper.dialogue.has_value() + helper.tap.has_value() + helper.drag.has_value() +
                      helper.spotlight.has_value();
    // Required for the end of this function, which opens the spotlight without testing it: with
    // exactly one kind given and the other three ruled out, it must be there.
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
        return steps.Tap(*at);
    }
    if (helper.drag) {
        // Both ends are resolved before any step is built, so an error in a place names the
        // mission file, and an error in a step names the helpers file.
        auto from = Target(helper.drag->from, file, key + ".drag.from");
        if (!from)
            return from.error();
        auto to = Target(helper.drag->to, file, key + ".drag.to");
        if (!to)
            return to.error();
        return steps.Drag(*from, *to);
    }
    auto at = Target(helper.spotlight->at, file, key + ".spotlight.at");
    if (!at)
        return at.error();
    return steps.Spot(helper.spotlight->id, *at, helper.spotlight->message);
}

// Keeps the order of the records. The first helper that fails ends the list, and none of those
// built before it are returned.
Engine::Result<std::vector<HelperDescriptorPtr>> Helpers(const std::vector<HelperRecord>& records,
                                                         const HelperSteps& steps,
                                                         const std::filesystem::path& file,
                                                         const std::string& key) {
    std::vector<HelperDescriptorPtr> helpers;
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto helper = Helper(records[i], steps, file, key + "[" + std::to_string(i) + "]");
        if (!helper)
            return helper.error();
        helpers.push_back(std::move(*helper));
    }
    return helpers;
}

// ---------------------------------------------------------------- missions

std::shared_ptr<Scene::ArenaContext> HomeContext(const HomeRecord& home) {
    auto arena = std::make_shared<Scene::ArenaContext>();
    // Without a fleet mission the context differs from a default one in this flag alone.
    arena->enableTutorial = home.tutorial;
    if (!home.fleetMission.empty()) {
        // Right after onboarding the home screen leads straight to the next mission's fleet.
        arena->showProfileStoreButtons = false;
        arena->useLocalResourcesValues = true;
        arena->lockMenuBar = true;
        auto fleet = std::make_shared<Scene::FleetContext>();
        // Names the mission whose fleet is to be placed. The back button is hidden, in keeping
        // with the locked menu bar, so this path leads forward.
        fleet->missionId = home.fleetMission;
        fleet->showBackButton = false;
        arena->customFleetContext = fleet;
    }
    return arena;
}

std::shared_ptr<Scene::ResultsContext> Results(const std::optional<ResultsRecord>& record) {
    // A mission without a results record gets no results context, and the null pointer is kept in
    // the mission's context as the sign of that.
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
    // Uses the same path functions as the registration, so the names agree. For a mission "M2" the
    // home scene gets "Missions/M2/ArenaContext", and any other scene gets "Missions/M2/Context".
    return next.scene == SceneName::ARENA ? ArenaContextPath(next.mission) : MissionContextPath(next.mission);
}

Engine::Result<BotProfile> Bot(const std::string& name, const std::filesystem::path& file,
                               const std::string& key) {
    // Compares the name with that of each profile from BASE to EXPLORER. The profiles must stay
    // numbered without gaps between these two; one added after EXPLORER is not found until the end
    // of the loop is moved.
    for (int i = static_cast<int>(BotProfile::BASE); i <= static_cast<int>(BotProfile::EXPLORER); ++i)
        if (name == BotProfileName(static_cast<BotProfile>(i)))
            return static_cast<BotProfile>(i);
    return Fail(file, key, "\"" + name + "\" is not a bot profile");
}

// The text must match exactly, capitals included, and the message lists the accepted names, so a
// new mode needs both an entry here and a word there.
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

// What one mission record yields. The config goes into the descriptor lists, and the name forms
// the paths its contexts are registered under.
struct Built {
    std::string name;
    bool inMissionList = false;
    std::shared_ptr<MissionConfig> config;
    // The fleet as JSON text, the same text config->playerNimbs is parsed from, so the two forms
    // agree.
    std::string playerFleet;
};

// Builds one mission in two halves: the context that the battle scene starts with, then the config
// that holds this context together with the boards, fleets, bot and next scenes. Errors carry the
// mission's key, and nothing is registered here, so a failed mission leaves no trace in the
// runtime.
Engine::Result<Built> Mission(const MissionRecord& m, const std::string& botNames, const HullTable& hulls,
                              const HelperSteps& steps, const std::filesystem::path& file,
                              const std::string& key) {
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
    // The three helper lists differ in when they are shown and not in form, so they are built
    // alike and the name completes the key, as in "$.missions[0].helpersOnWin[1]".
    for (auto [records, helpers, name] :
         {std::tuple{&m.helpersOnInit, &context->helpersOnInit, "helpersOnInit"},
          std::tuple{&m.helpersOnWin, &context->helpersOnWin, "helpersOnWin"},
          std::tuple{&m.helpersOnLose, &context->helpersOnLose, "helpersOnLose"}}) {
        auto built = Helpers(*records, steps, file, key + "." + name);
        if (!built)
            return built.error();
        *helpers = std::move(*built);
    }
    context->resultsContextOnWin = Results(m.resultsOnWin);
    context->resultsContextOnLose = Results(m.resultsOnLose);

    auto config = std::make_shared<MissionConfig>();
    config->serverType = m.serverType;
    config->arenaContext = HomeContext(m.home);
    // Shared and not copied: LoadMissionAssets registers this same object under the mission's
    // context path, so a change made through one is seen through the other.
    config->contextOnInit = context;
    // Both sides get a board of the same radius, written out as two separate texts.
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
    // The fleet is first written as JSON and then read back below, so the records hold what a
    // reader of that text would get, and the hull and direction checks are shared with the rival's
    // fleet.
    auto player = FleetJson(m.playerFleet, hulls, file, key + ".playerFleet");
    if (!player)
        return player.error();
    // The authored fleet plays a mission that no fleet lobby placed (the ones the intro opens).
    auto fleet = Platform::JsonMapper::FromJson<
        std::vector<NimbrelServer::CommandData::Incoming::NimbrelInstanceInfo>>(*player);
    if (!fleet)
        return Fail(file, key + ".playerFleet", fleet.error().Message);
    config->playerNimbs = std::make_shared<CustomUserDeck>(CustomUserDeck{std::move(*fleet)});
    // The text is moved out last, since the parsing above still reads it.
    return Built{m.name, m.inMissionList, config, std::move(*player)};
}
} // namespace

// The one place that forms this path. Registration and scene changes both call it, so a change
// here keeps them in step: "M2" gives "Missions/M2/Context".
std::string MissionContextPath(const std::string& missionName) {
    return "Missions/" + missionName + "/Context";
}

std::string ArenaContextPath(const std::string& missionName) {
    return "Missions/" + missionName + "/ArenaContext";
}

// Loads everything or nothing: an error in any table, helper step, mission or dialogue returns
// before the assets are handed out. Hulls and helper steps are read before the missions because
// building a mission needs both.
Engine::Result<MissionAssets> LoadMissionAssets(const std::filesystem::path& folder) {
    const auto file = folder / kMissionsFile;
    auto table = ReadContentFile<MissionTable>(file);
    if (!table)
        return table.error();
    auto hulls = ReadContentFile<HullTable>(folder / kHullsFile);
    if (!hulls)
        return hulls.error();
    // Written as JSON once, because the names belong to the whole table; each mission's config
    // then gets a copy of the text.
    const std::string botNames = Platform::JsonMapper::ToJson(table->botNames);
    const auto helpersFile = folder / kHelpersFile;
    auto helperSteps = ReadContentFile<HelperStepsTable>(helpersFile);
    if (!helperSteps)
        return helperSteps.error();
    const HelperSteps steps{*helperSteps, helpersFile};
    // Runs before the missions, so a broken shared step is reported once against the helpers file
    // and not through whichever mission uses it first.
    if (auto checked = steps.Check(); !checked)
        return checked.error();

    MissionAssets assets;
    assets.ftueBattles = std::make_shared<MissionDescriptors>();
    assets.missionBattles = std::make_shared<MissionDescriptors>();
    for (std::size_t i = 0; i < table->missions.size(); ++i) {
        auto built = Mission(table->missions[i], botNames, *hulls, steps, file,
                             "$.missions[" + std::to_string(i) + "]");
        if (!built)
            return built.error();
        const Built& m = *built;
        // Every mission goes into the first list and those marked for it into the second as well,
        // both in file order and sharing one config. The lists append, while the contexts and
        // fleets below are stored by name, where a repeated name replaces the earlier entry.
        assets.ftueBattles->map.emplace_back(m.name, m.config);
        if (m.inMissionList)
            assets.missionBattles->map.emplace_back(m.name, m.config);
        assets.contexts[MissionContextPath(m.name)] = m.config->contextOnInit;
        if (m.config->arenaContext)
            assets.contexts[ArenaContextPath(m.name)] = m.config->arenaContext;
        assets.playerFleets[m.name] = m.playerFleet;
    }

    // The two battle dialogues are built as their own descriptor types, although
    // RegisterMissionAssets registers them under the base type.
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

// For callers that cannot go on without the missions: it hands an error to LoadedOrStop, where
// LoadMissionAssets would return it.
MissionAssets BuildMissionAssets() {
    return LoadedOrStop(LoadMissionAssets(ContentFolder()));
}

// Reads the helpers file again on every call, so a caller that needs the hand often should keep
// the result. The step layout is the same as for the missions' tap helpers, with the given point
// as its "target".
std::shared_ptr<Scene::MAPsDescriptor> TapHandAt(Engine::Vector2 target) {
    const auto file = ContentFolder() / kHelpersFile;
    auto table = LoadedOrStop(ReadContentFile<HelperStepsTable>(file));
    return LoadedOrStop(Hand(table.tapHand, {{"target", target}}, file, "$.tapHand"));
}

// Loads the hands and dialogues of a screen outside the missions. The caller states how many of
// each it expects, and the file must match exactly, so the caller can then pick entries by their
// index.
Engine::Result<ScreenTutorial> LoadScreenTutorial(const std::filesystem::path& contentFolder,
                                                  const std::string& file, std::size_t hands,
                                                  std::size_t dialogues) {
    const auto path = contentFolder / file;
    auto table = ReadContentFile<ScreenTutorialRecord>(path);
    if (!table)
        return table.error();
    if (table->hands.size() != hands)
        return Fail(path, "$.hands", "expected " + std::to_string(hands) + " hands");
    if (table->dialogues.size() != dialogues)
        return Fail(path, "$.dialogues", "expected " + std::to_string(dialogues) + " dialogue entries");
    const auto helpersFile = contentFolder / kHelpersFile;
    auto steps = ReadContentFile<HelperStepsTable>(helpersFile);
    if (!steps)
        return steps.error();
    ScreenTutorial tutorial;
    for (const ScreenPointRecord& at : table->hands) {
        // The point comes from the screen's own file and the steps from the shared one. An error
        // here can just come from the steps, so it names the helpers file, while dialogue errors
        // below name the screen's file.
        auto hand = Hand(steps->tapHand, {{"target", {at.x, at.y}}}, helpersFile, "$.tapHand");
        if (!hand)
            return hand.error();
        tutorial.hands.push_back(std::move(*hand));
    }
    for (std::size_t i = 0; i < table->dialogues.size(); ++i) {
        auto dialogue = Dialogue(table->dialogues[i], path, "$.dialogues[" + std::to_string(i) + "]");
        if (!dialogue)
            return dialogue.error();
        tutorial.dialogues.push_back(std::move(*dialogue));
    }
    return tutorial;
}

// Takes the finished assets, so it has no errors to report. The descriptor lists, contexts and
// dialogues are shared with the runtime through their pointers; the fleet texts in playerFleets
// are not registered here.
void RegisterMissionAssets(Engine::Runtime& runtime, const MissionAssets& assets) {
    runtime.RegisterAsset<MissionDescriptors>(kFTUEBattlesPath, assets.ftueBattles);
    runtime.RegisterAsset<MissionDescriptors>(kMissionBattlesPath, assets.missionBattles);
    for (const auto& [path, context] : assets.contexts)
        runtime.RegisterAsset<Talvex::SceneManagement::SceneContext>(path, context);
    runtime.RegisterAsset<Scene::BaseMessagesDescriptor>(kBasicBattleDialogPath,
                                                         assets.basicBattleDialogDescriptors);
    runtime.RegisterAsset<Scene::BaseMessagesDescriptor>(kSkillBattleDialogPath,
                                                         assets.skillBattleDialogDescriptors);
}

} // namespace Nimbrel::Content

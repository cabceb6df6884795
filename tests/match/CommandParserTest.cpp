/*
 * Feeds JSON texts to the static functions of CommandParser and checks which are accepted and what
 * records come out. The first two tests are tables run through ParseByName, which reduces the
 * parsers' differing results to success or error, so they ask only whether a text parses. The
 * later tests call a parser directly and compare the record it builds, defaults and derived values
 * included. The texts come from WireSamples or are written inline, and no test depends on another
 * having run.
 */
#include "match/CommandParser.h"
#include "tests/match/WireSamples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <set>

using namespace NimbrelServer;
using namespace NimbrelServer::CommandData;
using namespace NimbrelServer::CommandData::Incoming;
using Hexagon::Hex;

namespace {

// Every parser behind one signature, so one table covers all commands.
Engine::Result<void> ParseByName(const std::string& name, const std::string& data) {
    // Generic because each parser returns a Result of its own record type. The record is dropped
    // and only the error is passed on, so a caller can tell success from failure but can't look at
    // the values.
    auto check = [](const auto& result) -> Engine::Result<void> {
        if (!result)
            return result.error();
        return Engine::Ok();
    };
    if (name == "GAME_DATA")
        return check(CommandParser::ParseGameData(data));
    if (name == "NIMBS")
        return check(CommandParser::ParseNimbs(data));
    if (name == "NIMB_FORMATIONS")
        return check(CommandParser::ParseNimbFormations(data));
    if (name == "TURN")
        return check(CommandParser::ParseTurn(data));
    if (name == "FIRE")
        return check(CommandParser::ParseFire(data));
    if (name == "SKILL")
        return check(CommandParser::ParseSkill(data));
    if (name == "DESTROYED")
        return check(CommandParser::ParseDestroyed(data));
    if (name == "ERROR")
        return check(CommandParser::ParseCommandError(data));
    if (name == "tutorial_highlight_tile")
        return check(CommandParser::ParseTutorialHighlightTile(data));
    if (name == "tutorial_hand_hex")
        return check(CommandParser::ParseTutorialHandHex(data));
    if (name == "tutorial_hand_skill")
        return check(CommandParser::ParseTutorialHandSkill(data));
    if (name == "tutorial_message")
        return check(CommandParser::ParseTutorialMessage(data));
    if (name == "tutorial_quest_complete")
        return check(CommandParser::ParseTutorialQuestComplete(data));
    // An unknown name is reported as a test failure as well as returned as an error. The error
    // alone would look like a pass in tests that expect parsing to fail, so a misspelt name in a
    // table could go unnoticed.
    ADD_FAILURE() << "no parser for " << name;
    return Engine::Error{"no parser"};
}

// One command with a complete sample of its data. A top-level key that is not in optionalKeys
// counts as required, so a key added to a sample is tested as required until it is listed here.
struct WireCase {
    std::string name;
    std::string data;
    std::set<std::string> optionalKeys; // top-level keys that have a default
};

// The name picks the parser in ParseByName and the last column names the keys that may be missing.
// For example, TURN must still parse without "duration" or "type", but must fail without "player".
const std::vector<WireCase> kWire = {
    {"GAME_DATA", WireSamples::kGameData, {}},
    {"NIMBS", WireSamples::kNimbs, {}},
    {"NIMB_FORMATIONS", WireSamples::kNimbFormations, {}},
    {"TURN", WireSamples::kTurn, {"duration", "type"}},
    {"FIRE", WireSamples::kFire, {}},
    {"SKILL", WireSamples::kSkill, {}},
    {"DESTROYED", WireSamples::kDestroyed, {}},
    {"ERROR", WireSamples::kError, {"cmd"}},
    {"tutorial_highlight_tile", WireSamples::kHighlight, {"s"}},
    {"tutorial_hand_hex", WireSamples::kHandHex, {}},
    {"tutorial_hand_skill", WireSamples::kHandSkill, {}},
    {"tutorial_message", WireSamples::kMessage, {}},
    {"tutorial_quest_complete", WireSamples::kQuestComplete, {}},
};

// Takes the good nimbrel sample and changes only the level, so the level is the one reason left to
// fail. "3x" starts with a digit on purpose: a reader that stops at the first bad character would
// accept it as 3.
std::string BadLevel() {
    auto nimb = nlohmann::ordered_json::parse(WireSamples::kNimb);
    nimb["hullLevel"] = "3x";
    return nimb.dump();
}

// Removes a key at the top level only and leaves the others in their order. Keys missing deeper
// down are covered by the inline texts of NestedShapesFailAsAWhole. Erasing a key that isn't there
// changes nothing.
std::string Without(const std::string& data, const std::string& key) {
    auto tree = nlohmann::ordered_json::parse(data);
    tree.erase(key);
    return tree.dump();
}

} // namespace

// Runs each sample whole, then broken, then with one top-level key removed at a time, then with a
// key added. The keys are taken from the sample itself, so the samples have to be complete for a
// required key to be tested.
TEST(CommandParser, EveryCommandReadsItsWireShapeAndFailsWithoutEachRequiredKey) {
    for (const auto& c : kWire) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ParseByName(c.name, c.data).ok());
        EXPECT_FALSE(ParseByName(c.name, "not json").ok());
        EXPECT_FALSE(ParseByName(c.name, "").ok());
        // Valid JSON, but an array where the command data has to be an object, so this fails for
        // another reason than the two texts above.
        EXPECT_FALSE(ParseByName(c.name, "[]").ok());
        // Stays untouched during the loop. Without parses the text again for each key, so each
        // pass lacks exactly one key and the removals don't add up.
        const auto tree = nlohmann::ordered_json::parse(c.data);
        for (const auto& [key, value] : tree.items()) {
            SCOPED_TRACE(key);
            // One comparison covers both directions. For TURN without "duration" both sides are
            // true; without "player" both are false. A required key that is quietly defaulted
            // fails here just like an optional key that is refused.
            EXPECT_EQ(ParseByName(c.name, Without(c.data, key)).ok(), c.optionalKeys.contains(key));
        }
        // Unknown keys are ignored everywhere.
        auto extra = nlohmann::ordered_json::parse(c.data);
        extra["unknownKey"] = 1;
        EXPECT_TRUE(ParseByName(c.name, extra.dump()).ok());
    }
}

// A fault anywhere inside the data must fail the whole command, rather than yield a record with
// the bad element skipped or defaulted.
TEST(CommandParser, NestedShapesFailAsAWhole) {
    struct Case {
        std::string name;
        std::string data;
    };
    // A nimbrel with its levels as plain numbers and no "hexes" list. It is used inside both NIMBS
    // and DESTROYED, so the two commands are held to the same rule for their nimbrels.
    const std::string nimbWithoutHexes =
        R"({"balloonId":"b","hullId":"h","uid":"n","balloonLevel":1,)"
        R"("hullLevel":1,"direction":0,"hits":0,"hex":{"q":0,"r":0},"alive":true})";
    // Each row is otherwise well formed, so that its one fault decides the result. The player
    // 4294967296 is 2 to the power 32: cut down to 32 bits it would become 0, which is a valid
    // player, so the range has to be checked before narrowing. Likewise 1.5 must not be rounded to
    // a player, nor 1 be read as true for "changed".
    const Case cases[] = {
        // A board given bare, without "array".
        {"NIMBS", R"({"playerId":0,"board":[],"nimbs":[],"skills":[]})"},
        {"NIMB_FORMATIONS", R"({"playerId":0,"board":[],"formations":[],"skills":[]})"},
        // A nimbrel, a tile or a hex missing a key.
        {"NIMBS", R"({"playerId":0,"board":{"array":[]},"nimbs":[)" + nimbWithoutHexes + R"(],"skills":[]})"},
        {"DESTROYED", R"({"player":1,"turn":0,"energy":4,"energy_total":6,"destroyedNimbs":[)" +
                          nimbWithoutHexes + R"(],"deactivatedSkills":[]})"},
        {"FIRE", R"({"player":1,"turn":0,"hex":{"q":1},"tiles":[]})"},
        {"FIRE", R"({"player":1,"turn":0,"hex":{"q":1,"r":0},"tiles":[{"hex":{"q":1,"r":0}}]})"},
        // A level text that is not a decimal integer.
        {"NIMBS", R"({"playerId":0,"board":{"array":[]},"nimbs":[)" + BadLevel() + R"(],"skills":[]})"},
        // Known instance modules need their value.
        {"SKILL", R"({"id":"s","skillId":"b","turn":0,"player":1,"modules":[{"module":"energy"}]})"},
        {"SKILL",
         R"({"id":"s","skillId":"b","turn":0,"player":1,"modules":[{"module":"nHitsInArea","value":{"hexes":[]}}]})"},
        // Module and hit types.
        {"GAME_DATA",
         R"({"Hulls":{},"Skills":{"s":{"id":"s","name":"n","type":"x","modules":[{"module":"laser","value":{}}]}}})"},
        {"GAME_DATA",
         R"({"Hulls":{},"Skills":{"s":{"id":"s","name":"n","type":"x","modules":[{"module":"nHitsInArea","value":{"number":1,"type":"Hit","missEndsTurn":false}}]}}})"},
        {"GAME_DATA",
         R"({"Hulls":{},"Skills":{"s":{"id":"s","name":"n","type":"x","modules":[{"module":"energy"}]}}})"},
        {"GAME_DATA", R"({"Hulls":{"h":{"size":1,"formation":"f"}},"Skills":{}})"},
        // Wrong types and 32-bit range.
        {"TURN", R"({"player":"1","energy":2,"energy_total":5,"changed":true})"},
        {"TURN", R"({"player":1.5,"energy":2,"energy_total":5,"changed":true})"},
        {"TURN", R"({"player":4294967296,"energy":2,"energy_total":5,"changed":true})"},
        {"TURN", R"({"player":1,"energy":2,"energy_total":5,"changed":1})"},
        {"TURN", R"({"player":1,"energy":2,"energy_total":5,"changed":true,"type":7})"},
        {"DESTROYED",
         R"({"player":1,"turn":0,"energy":4,"energy_total":6,"destroyedNimbs":[],"deactivatedSkills":[1]})"},
    };
    for (const auto& c : cases) {
        // The data is traced instead of the name, because several rows share a command and the
        // name would not tell them apart.
        SCOPED_TRACE(c.data);
        EXPECT_FALSE(ParseByName(c.name, c.data).ok());
    }
}

// A default stands in for a missing key, never for a value that happens to be zero.
TEST(CommandParser, TurnDefaultsOnlyWhenKeysAreAbsent) {
    auto plain = CommandParser::ParseTurn(R"({"player":1,"energy":2,"energy_total":5,"changed":true})");
    ASSERT_TRUE(plain.ok());
    // With both keys missing, duration becomes -1 and type stays an empty optional. The -1 lets a
    // reader tell "not sent" from a duration of 0.
    EXPECT_EQ(*plain, (Turn{1, 2, 5, -1, true, std::nullopt}));

    auto zero =
        CommandParser::ParseTurn(R"({"player":0,"energy":0,"energy_total":0,"changed":false,"duration":0})");
    ASSERT_TRUE(zero.ok());
    // The 0 was sent, so it must come through as 0 and not turn into the -1 used for a missing
    // key.
    EXPECT_EQ(zero->duration, 0);

    auto full = CommandParser::ParseTurn(WireSamples::kTurn);
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(*full, (Turn{1, 2, 5, 30, true, "new"}));
}

// Checks the order of the ids, lookup by id, and one module of each value shape. A second, smaller
// text then checks how names are matched.
TEST(CommandParser, GameDataKeepsIdsInOrderAndReadsEveryModuleShape) {
    auto data = CommandParser::ParseGameData(WireSamples::kGameData);
    ASSERT_TRUE(data.ok()) << data.error().Message;
    ASSERT_EQ(data->nimbrels.size(), 2u);
    // The hulls are kept as a sequence of id and record pairs, so their order can be checked by
    // index. A container sorted or hashed by key would not promise the order of the text.
    EXPECT_EQ(data->nimbrels[0].first, "hull-a");
    EXPECT_EQ(data->nimbrels[1].first, "hull-b");
    const NimbrelInfo* hull = data->FindNimbrel("hull-a");
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(
        *hull,
        (NimbrelInfo{
            3, "THREE_LINE", {{Hex(0, 0), Hex(1, 0), Hex(2, 0)}, {Hex(0, 0), Hex(0, 1), Hex(0, 2)}}, {}}));
    // The third coordinate is derived from the other two as -q - r. The last hex of the first
    // direction is (2, 0), so s is -2.
    EXPECT_EQ(hull->directions[0][2].s, -2);

    const SkillInfo* skill = data->FindSkill("s1");
    ASSERT_NE(skill, nullptr);
    // Lookup goes by the key in the "Skills" object, which is "s1" here. The skill's own id,
    // "balloon-bomb", finds nothing and gives a null pointer.
    EXPECT_EQ(data->FindSkill("balloon-bomb"), nullptr);
    SkillInfo expected("balloon-bomb", SkillType::offensive, "Bomb");
    // The module type decides which record the value holds: energy and activations both carry a
    // plain number, while the others have records of their own. The list is compared in order, so
    // the modules have to stay in the order they were sent.
    expected.modules = {
        {ModuleType::energy, "", false, false, NumericInfo{3}},
        {ModuleType::activations, "", false, false, NumericInfo{2}},
        {ModuleType::selectArea, "", true, true, SelectAreaInfo{{{Hex(0, 0), Hex(1, 0)}}}},
        {ModuleType::nHitsInArea, "", false, false, NHitsInAreaInfo{2, HitType::hit, true}},
        {ModuleType::filter, "", false, false, FilterInfo{true, false, true}},
    };
    EXPECT_EQ(*skill, expected);

    // Module names are matched without regard to case; skill types only exactly.
    auto loose = CommandParser::ParseGameData(
        R"({"Hulls":{},"Skills":{"k":{"id":"k","name":"n","type":"Offensive","modules":[)"
        R"({"module":"SELECTAREA","value":{"offsets":[]}},)"
        R"({"module":"chainlightning","value":{"number":4,"type":"reveal","missEndsTurn":false}}]}}})");
    ASSERT_TRUE(loose.ok()) << loose.error().Message;
    const SkillInfo& k = loose->skills[0].second;
    // "Offensive" differs from the known name only by its capital letter. An unknown skill type
    // gives none and does not fail the parse, unlike the unknown module "laser" in
    // NestedShapesFailAsAWhole.
    EXPECT_EQ(k.type, SkillType::none);
    EXPECT_EQ(k.modules[0].module, ModuleType::selectArea);
    EXPECT_EQ(k.modules[1].module, ModuleType::chainLightning);
    // A chain lightning value is read into the same record as nHitsInArea, so the module type is
    // what tells the two apart.
    EXPECT_EQ(k.modules[1].value, ModuleValue(NHitsInAreaInfo{4, HitType::reveal, false}));
}

// Follows one NIMBS command into its three parts: the board tiles, the fleet, and the skills with
// the values of their modules.
TEST(CommandParser, NimbsReadsBoardFleetAndSkillInstances) {
    auto nimbs = CommandParser::ParseNimbs(WireSamples::kNimbs);
    ASSERT_TRUE(nimbs.ok()) << nimbs.error().Message;
    EXPECT_EQ(nimbs->playerId, 0);
    EXPECT_EQ(nimbs->board, (std::vector<HexInfo>{{Hex(0, 0), HexState::Open}, {Hex(1, 0), HexState::Hit}}));
    ASSERT_EQ(nimbs->nimbs.size(), 1u);
    // Filled field by field, so a field that isn't named here stays at its default in the expected
    // record.
    NimbrelInstanceInfo n;
    n.balloonId = "balloon-bomb";
    n.hullId = "hull-a";
    n.uid = "n1";
    n.balloonLevel = 2; // sent as the text "2"
    n.hullLevel = 3;
    n.direction = 1;
    n.hex = Hex(0, 0);
    n.alive = true;
    n.hexes = {Hex(0, 0), Hex(1, 0)};
    EXPECT_EQ(nimbs->nimbs[0], n);
    ASSERT_EQ(nimbs->skills.size(), 1u);
    const SkillInstanceInfo& s = nimbs->skills[0];
    EXPECT_EQ(s.id, "s1");
    EXPECT_EQ(s.balloonId, "balloon-bomb");
    EXPECT_EQ(s.nimbId, "n1");
    EXPECT_TRUE(s.active);
    // "filter" is not a value the battle reads: it carries nothing.
    EXPECT_EQ(s.modules, (InstanceModules{{"energy", 3}, {"activations", 2}, {"filter", std::monostate{}}}));
}

// An unknown state word is no error: the tile reads as Closed and the command still parses. This
// is looser than the module names, where an unknown word fails the whole command.
TEST(CommandParser, TileStatesOutsideTheFourWordsReadAsClosed) {
    struct Case {
        std::string word;
        HexState state;
    };
    // The match is exact, so "hit" gives Hit while "Hit" falls back to Closed just as "destroyed"
    // does.
    const Case cases[] = {{"closed", HexState::Closed},     {"open", HexState::Open},
                          {"revealed", HexState::Revealed}, {"hit", HexState::Hit},
                          {"Hit", HexState::Closed},        {"destroyed", HexState::Closed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        auto fire = CommandParser::ParseFire(
            R"({"player":1,"turn":0,"hex":{"q":1,"r":-1},"tiles":[{"hex":{"q":1,"r":-1},"state":")" + c.word +
            R"("}]})");
        ASSERT_TRUE(fire.ok());
        EXPECT_EQ(fire->tiles, (std::vector<HexInfo>{{Hex(1, -1), c.state}}));
        // The text sends no s, so it has to be worked out: -(1) - (-1) = 0.
        EXPECT_EQ(fire->tiles[0].hex.s, 0);
    }
}

TEST(CommandParser, MovesAndTheirRecords) {
    auto fire = CommandParser::ParseFire(WireSamples::kFire);
    ASSERT_TRUE(fire.ok());
    EXPECT_EQ(*fire, (Incoming::Fire{Hex(1, -1), {{Hex(1, -1), HexState::Hit}}, 0, 1}));

    auto skill = CommandParser::ParseSkill(WireSamples::kSkill);
    ASSERT_TRUE(skill.ok()) << skill.error().Message;
    // A module value can be a plain number or a record of hexes and tiles, and both kinds sit in
    // one list here. Activations of 0 must be kept as a value and not be taken for a missing one.
    EXPECT_EQ(*skill,
              (Incoming::Skill{"s1",
                               "balloon-bomb",
                               0,
                               1,
                               {{"nHitsInArea", HexTileInfo{{Hex(0, 0)}, {{Hex(0, 0), HexState::Hit}}}},
                                {"energy", 3},
                                {"activations", 0}}}));

    // A repeated module replaces the earlier value in its place.
    auto repeated = CommandParser::ParseSkill(
        R"({"id":"s","skillId":"b","turn":0,"player":1,"modules":[{"module":"energy","value":3},)"
        R"({"module":"activations","value":1},{"module":"energy","value":1}]})");
    ASSERT_TRUE(repeated.ok());
    // Energy comes first with 3 and again with 1 after activations. The later 1 overwrites the 3,
    // and the result has two entries, not three.
    EXPECT_EQ(repeated->modules, (InstanceModules{{"energy", 1}, {"activations", 1}}));

    auto destroyed = CommandParser::ParseDestroyed(WireSamples::kDestroyed);
    ASSERT_TRUE(destroyed.ok());
    EXPECT_EQ(destroyed->player, 1);
    EXPECT_EQ(destroyed->energyTotal, 6);
    ASSERT_EQ(destroyed->destroyedNimbs.size(), 1u);
    EXPECT_EQ(destroyed->destroyedNimbs[0].hullLevel, 3);
    // The deactivated skills are plain id texts. NestedShapesFailAsAWhole has the opposite case,
    // where a number in this list fails the command.
    EXPECT_EQ(destroyed->deactivatedSkills, std::vector<std::string>{"rs1"});

    // The skill's last field, "r1", is the id of the formation in the same command, which is how
    // the two lists are linked.
    auto formations = CommandParser::ParseNimbFormations(WireSamples::kNimbFormations);
    ASSERT_TRUE(formations.ok());
    EXPECT_EQ(
        *formations,
        (NimbFormations{
            1, {{Hex(0, 0), HexState::Closed}}, {{"r1", "TWO_LINE", 2}}, {{"rs1", "balloon-scan", "r1"}}}));
}

TEST(CommandParser, ErrorAndTutorialRecords) {
    EXPECT_EQ(*CommandParser::ParseCommandError(WireSamples::kError),
              (CommandError{"FIRE", "not your turn"}));
    // Without "cmd" the command name is empty and the message is still delivered. "msg" has no
    // such default.
    EXPECT_EQ(*CommandParser::ParseCommandError(R"({"msg":"no"})"), (CommandError{"", "no"}));
    EXPECT_EQ(*CommandParser::ParseTutorialHighlightTile(R"({"q":2,"r":-1,"s":99})"), Hex(2, -1));
    // The sent s of 99 is ignored and worked out again as -2 - (-1) = -1, so a hex can't carry
    // coordinates that disagree. It is checked on its own, so that the test does not rely on how
    // Hex compares.
    EXPECT_EQ(CommandParser::ParseTutorialHighlightTile(R"({"q":2,"r":-1,"s":99})")->s, -1);
    // The "45" here, like the "0" of the skill hand below, is kept as text and not turned into a
    // number.
    EXPECT_EQ(*CommandParser::ParseTutorialHandHex(WireSamples::kHandHex),
              (TutorialHexHandInfo{{Hex(0, 0)}, "45", true}));
    EXPECT_EQ(*CommandParser::ParseTutorialHandSkill(WireSamples::kHandSkill),
              (TutorialSkillHandInfo{"s1", "0", false}));
    EXPECT_EQ(*CommandParser::ParseTutorialMessage(WireSamples::kMessage),
              (TutorialMessageInfo{"msg_1", true}));
    EXPECT_EQ(*CommandParser::ParseTutorialQuestComplete(WireSamples::kQuestComplete),
              (TutorialQuestCompleteInfo{"shoot_center", "regular move"}));
}

// The whole text is one JSON number with no object around it. The same digits in quotes are a
// string and are refused, as is an empty text.
TEST(CommandParser, FindMatchIsABareNumber) {
    EXPECT_FLOAT_EQ(*CommandParser::ParseFindMatch("12.5"), 12.5f);
    EXPECT_FLOAT_EQ(*CommandParser::ParseFindMatch("3"), 3.0f);
    EXPECT_FALSE(CommandParser::ParseFindMatch("\"12.5\"").ok());
    EXPECT_FALSE(CommandParser::ParseFindMatch("").ok());
}

// Each cmdData is a JSON text held inside a JSON string. ParseCommands must take off exactly one
// layer of escapes: too few leaves text that can't be parsed again, too many breaks the quotes
// inside it.
TEST(CommandParser, CoreOutputKeepsTheDataTextIntact) {
    auto commands = CommandParser::ParseCommands(
        R"([{"cmd":"TURN","cmdData":"{\"player\":0}"},)"
        R"({"cmd":"DEBUG","cmdData":"{\"text\":\"say \\\"hi\\\"\"}"},{"cmd":"tutorial_finish","cmdData":""}])");
    ASSERT_TRUE(commands.ok()) << commands.error().Message;
    ASSERT_EQ(commands->size(), 3u);
    EXPECT_EQ((*commands)[0], (Command{"TURN", R"({"player":0})"}));
    // Data that needs an escape of its own is still valid JSON afterwards.
    EXPECT_EQ((*commands)[1].cmdData, R"({"text":"say \"hi\""})");
    EXPECT_TRUE(Platform::JsonValue::Parse((*commands)[1].cmdData).ok());
    // Empty data is allowed at this level, although the parsers in kWire refuse an empty text.
    EXPECT_EQ((*commands)[2], (Command{"tutorial_finish", ""}));

    EXPECT_TRUE(CommandParser::ParseCommands("[]")->empty());
    // An empty list is fine, but cmdData sent as an object, an entry without "cmd" and a single
    // command outside an array all fail. The data has to be a string because it is handed on as
    // text.
    EXPECT_FALSE(CommandParser::ParseCommands(R"([{"cmd":"TURN","cmdData":{"player":0}}])").ok());
    EXPECT_FALSE(CommandParser::ParseCommands(R"([{"cmdData":""}])").ok());
    EXPECT_FALSE(CommandParser::ParseCommands(R"({"cmd":"TURN","cmdData":""})").ok());
}

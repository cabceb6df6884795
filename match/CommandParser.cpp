/*
 * Turns the text of match messages into typed records. Each Parse method here hands its text to
 * ParseText, then reads the tree by key with the help of the Unpack readers, which take one tree
 * node and call each other for nested shapes. Failures are returned as Engine::Result and passed
 * up by NIMBREL_TRY, so the first bad field ends the parse and no partial record comes out. That
 * macro expands to several statements and declares both var and varResult, so it needs a braced
 * block and names still unused in that scope. Nothing is shared between calls.
 */
#include "match/CommandParser.h"

#include "platform/JsonValue.h"

#include <charconv>
#include <string>
#include <utility>

namespace NimbrelServer {

using namespace CommandData;
using namespace CommandData::Incoming;
using Hexagon::Hex;
using Platform::JsonValue;

// Unwraps a result into a new local, or returns its failure from the enclosing function.
#define NIMBREL_TRY(var, expr)                                                                               \
    auto var##Result = (expr);                                                                               \
    if (!var##Result)                                                                                        \
        return var##Result.error();                                                                          \
    auto var = std::move(*var##Result)

namespace {

// Puts the name of a place in front of a message, and each level that uses it adds its own. A bad
// number in a skill's module ends up as "Skills.a1: modules: value: ..." because UnpackModuleInfo,
// ReadArray and ReadDictionary wrap it in turn on the way out.
Engine::Error In(std::string_view where, const Engine::Error& error) {
    return Engine::Error{std::string(where) + ": " + error.Message};
}

// Only a failure to parse the text gets the message name in front here. A missing or mistyped key
// found later in the tree is passed on without it.
Engine::Result<JsonValue> ParseText(std::string_view data, std::string_view what) {
    auto tree = JsonValue::Parse(data);
    if (!tree)
        return In(what, tree.error());
    return *tree;
}

// Reads every element of an array member with one element reader.
template <class T, class Reader>
Engine::Result<std::vector<T>> ReadArray(const JsonValue& array, Reader read, std::string_view what) {
    // Tested before the elements are walked, so a value of another type is reported with the type
    // that came. An empty array passes and gives an empty vector.
    if (!array.IsArray())
        return Engine::Error{std::string(what) + ": expected an array, got " +
                             JsonValue::TypeName(array.type())};
    std::vector<T> out;
    out.reserve(array.size());
    for (const JsonValue& element : array.Elements()) {
        auto item = read(element);
        // One bad element drops those already read and fails the whole array. The message names
        // the array but not the element's index.
        if (!item)
            return In(what, item.error());
        out.push_back(std::move(*item));
    }
    return out;
}

// T has to be written out at the call because no argument reveals it. The key doubles as the error
// label for a bad element.
template <class T, class Reader>
Engine::Result<std::vector<T>> ReadArrayMember(const JsonValue& object, std::string_view key, Reader read) {
    NIMBREL_TRY(array, object.Get(key));
    return ReadArray<T>(array, read, key);
}

// A level may come as a number or as a text holding a decimal integer.
Engine::Result<int> IntOrDecimalText(const JsonValue& object, std::string_view key) {
    NIMBREL_TRY(value, object.Get(key));
    // The value is fetched first only to look at its type. Anything but text goes back through
    // GetInt under the same key, which reads the number or reports the failure.
    if (!value.IsString())
        return object.GetInt(key);
    std::string text = *value.AsString();
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it can't use without calling that an error, so the
    // end pointer is compared too: "12" gives 12, while "12a" stops at the a and fails. A leading
    // plus sign or space fails as well, and a number too large for int sets error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return Engine::Error{"\"" + std::string(key) + "\": \"" + text + "\" is not a decimal integer"};
    return number;
}

// The tiles sit under "array" inside "board".
Engine::Result<std::vector<HexInfo>> Board(const JsonValue& object) {
    NIMBREL_TRY(board, object.GetObject("board"));
    NIMBREL_TRY(array, board.Get("array"));
    return CommandParser::UnpackHexesInfo(array);
}

// Case counts, so "Open" comes out as Closed. An unknown state never fails the parse, unlike an
// unknown hit type or module type.
HexState StateFromWord(std::string_view word) {
    if (word == "open")
        return HexState::Open;
    if (word == "revealed")
        return HexState::Revealed;
    if (word == "hit")
        return HexState::Hit;
    return HexState::Closed; // "closed" and any word the client does not know
}

Engine::Result<NumericInfo> UnpackNumericModuleInfo(const JsonValue& value) {
    NIMBREL_TRY(number, value.GetInt("number"));
    return NumericInfo{number};
}

// Each entry of offsets is itself a list of hexes, so areas holds one hex list per entry, in the
// order sent.
Engine::Result<SelectAreaInfo> UnpackSelectAreaInfo(const JsonValue& value) {
    NIMBREL_TRY(offsets, value.Get("offsets"));
    NIMBREL_TRY(areas, CommandParser::UnpackOffsets(offsets));
    return SelectAreaInfo{std::move(areas)};
}

Engine::Result<NHitsInAreaInfo> UnpackNHitsInAreaInfo(const JsonValue& value) {
    NIMBREL_TRY(number, value.GetInt("number"));
    NIMBREL_TRY(typeWord, value.GetString("type"));
    // This start value survives only when the word is literally "none"; any other unmatched word
    // returns an error below.
    HitType type = HitType::none;
    // Matched exactly: a server that spells the word otherwise is wrong and should be noticed.
    if (typeWord == "hit")
        type = HitType::hit;
    else if (typeWord == "reveal")
        type = HitType::reveal;
    else if (typeWord != "none")
        return Engine::Error{"\"" + typeWord + "\" is not a hit type"};
    NIMBREL_TRY(missEndsTurn, value.GetBool("missEndsTurn"));
    return NHitsInAreaInfo{number, type, missEndsTurn};
}

Engine::Result<FilterInfo> UnpackFilterModuleInfo(const JsonValue& value) {
    NIMBREL_TRY(hiddenNimb, value.GetBool("hiddenNimb"));
    NIMBREL_TRY(target, value.GetBool("target"));
    NIMBREL_TRY(emptyCloud, value.GetBool("emptyCloud"));
    // Filled by position. All three are bool, so two of them swapped here would still compile and
    // silently change the filter.
    return FilterInfo{hiddenNimb, target, emptyCloud};
}

// An absent key reads as false, but a present one has to pass GetBool, whose failure is returned
// instead of being turned into false.
Engine::Result<bool> OptionalBool(const JsonValue& object, std::string_view key) {
    if (!object.Has(key))
        return false;
    return object.GetBool(key);
}

// The module name is settled first because it decides how value is read. The name, and value as an
// object, are required for every type, while area and confirmation may be left out.
Engine::Result<ModuleInfo> UnpackModuleInfo(const JsonValue& object) {
    NIMBREL_TRY(name, object.GetString("module"));
    auto type = ModuleTypeFromName(name);
    if (!type)
        return Engine::Error{"\"" + name + "\" is not a module type"};
    ModuleInfo module;
    module.module = *type;
    NIMBREL_TRY(area, OptionalBool(object, "area"));
    NIMBREL_TRY(confirmation, OptionalBool(object, "confirmation"));
    module.area = area;
    module.confirmation = confirmation;
    NIMBREL_TRY(value, object.GetObject("value"));
    // The readers return different result types, so a generic lambda does their shared ending: it
    // labels a failure with "value", or moves the record into module.value and returns the
    // finished module. It works on module by reference, so the other fields have to be set before
    // it runs.
    auto store = [&](auto result) -> Engine::Result<ModuleInfo> {
        if (!result)
            return In("value", result.error());
        module.value = std::move(*result);
        return module;
    };
    // With no default branch, a compiler that warns about switches can point out an enumerator
    // added without a case. Such a type would reach the return below with value left as
    // constructed.
    switch (*type) {
    case ModuleType::activations:
    case ModuleType::energy:
        return store(UnpackNumericModuleInfo(value));
    case ModuleType::selectArea:
        return store(UnpackSelectAreaInfo(value));
    case ModuleType::nHitsInArea:
    case ModuleType::chainLightning:
        return store(UnpackNHitsInAreaInfo(value));
    case ModuleType::filter:
        return store(UnpackFilterModuleInfo(value));
    }
    return module;
}

Engine::Result<SkillInfo> UnpackSkillInfo(const JsonValue& object) {
    NIMBREL_TRY(id, object.GetString("id"));
    NIMBREL_TRY(name, object.GetString("name"));
    NIMBREL_TRY(typeWord, object.GetString("type"));
    // An unknown word becomes none here and the skill is still read, whereas an unknown module
    // name further down fails it.
    SkillType type = typeWord == "offensive"     ? SkillType::offensive
                     : typeWord == "exploratory" ? SkillType::exploratory
                                                 : SkillType::none;
    // id and name are moved from here, so neither may be read below this line.
    SkillInfo skill(std::move(id), type, std::move(name));
    NIMBREL_TRY(modules, ReadArrayMember<ModuleInfo>(object, "modules", UnpackModuleInfo));
    skill.modules = std::move(modules);
    return skill;
}

Engine::Result<NimbrelInfo> UnpackNimbrelInfo(const JsonValue& object) {
    NimbrelInfo info;
    NIMBREL_TRY(size, object.GetInt("size"));
    NIMBREL_TRY(formation, object.GetString("formation"));
    NIMBREL_TRY(directions, object.Get("directions"));
    // UnpackOffsets uses its own label, so a bad hex under directions is reported as "offsets:
    // hexes: ..." and the word directions doesn't appear.
    NIMBREL_TRY(offsets, CommandParser::UnpackOffsets(directions));
    info.size = size;
    info.formation = std::move(formation);
    info.directions = std::move(offsets);
    return info;
}

// The name picks the shape of value: a bare number, or an object with hexes and tiles. For other
// names value isn't looked at, so it may be absent or of any shape without failing the message.
Engine::Result<InstanceModuleValue> UnpackInstanceModuleValue(const std::string& name,
                                                              const JsonValue& element) {
    if (name == "energy" || name == "activations") {
        NIMBREL_TRY(number, element.GetInt("value"));
        return InstanceModuleValue(number);
    }
    if (name == "nHitsInArea" || name == "chainLightning") {
        NIMBREL_TRY(value, element.GetObject("value"));
        NIMBREL_TRY(hexes, value.Get("hexes"));
        // hexes holds plain coordinates while tiles pairs each hex with a state, hence two
        // different readers.
        NIMBREL_TRY(struck, CommandParser::UnpackHexes(hexes));
        NIMBREL_TRY(tilesValue, value.Get("tiles"));
        NIMBREL_TRY(tiles, CommandParser::UnpackHexesInfo(tilesValue));
        return InstanceModuleValue(HexTileInfo{std::move(struck), std::move(tiles)});
    }
    return InstanceModuleValue(std::monostate{}); // modules the battle does not present carry nothing
}

Engine::Result<InstanceModules> UnpackInstanceModulesInfo(const JsonValue& array) {
    if (!array.IsArray())
        return Engine::Error{std::string("modules: expected an array, got ") +
                             JsonValue::TypeName(array.type())};
    InstanceModules modules;
    for (const JsonValue& element : array.Elements()) {
        NIMBREL_TRY(name, element.GetString("module"));
        NIMBREL_TRY(value, UnpackInstanceModuleValue(name, element));
        // The list acts as a small map that keeps arrival order. A repeated name overwrites the
        // earlier value in place: energy 1, activations 2, energy 3 ends as energy 3, activations
        // 2.
        bool replaced = false;
        for (auto& [key, existing] : modules)
            if (key == name) {
                existing = std::move(value);
                replaced = true;
                break;
            }
        // name is moved only now, because the search above still had to compare it.
        if (!replaced)
            modules.emplace_back(std::move(name), std::move(value));
    }
    return modules;
}

Engine::Result<SkillInstanceInfo> UnpackSkillInstanceInfo(const JsonValue& object) {
    SkillInstanceInfo skill;
    NIMBREL_TRY(id, object.GetString("id"));
    // The field is called balloonId but its key in the message is skillId. UnpackFormationSkill
    // and ParseSkill pair them the same way, while the nimbrel records read a key really named
    // balloonId.
    NIMBREL_TRY(balloonId, object.GetString("skillId"));
    NIMBREL_TRY(nimbId, object.GetString("nimbId"));
    NIMBREL_TRY(active, object.GetBool("active"));
    NIMBREL_TRY(modulesValue, object.Get("modules"));
    NIMBREL_TRY(modules, UnpackInstanceModulesInfo(modulesValue));
    skill.id = std::move(id);
    skill.balloonId = std::move(balloonId);
    skill.nimbId = std::move(nimbId);
    skill.active = active;
    skill.modules = std::move(modules);
    return skill;
}

Engine::Result<Formation> UnpackFormation(const JsonValue& object) {
    // The nimb's id comes under uid here, while the skill readers take it from a key named nimbId.
    NIMBREL_TRY(nimbId, object.GetString("uid"));
    NIMBREL_TRY(type, object.GetString("type"));
    NIMBREL_TRY(hexes, object.GetInt("hexes"));
    return Formation{std::move(nimbId), std::move(type), hexes};
}

Engine::Result<FormationSkillInstanceInfo> UnpackFormationSkill(const JsonValue& object) {
    NIMBREL_TRY(id, object.GetString("id"));
    NIMBREL_TRY(balloonId, object.GetString("skillId"));
    NIMBREL_TRY(nimbId, object.GetString("nimbId"));
    // Three ids filled by position, so their order here has to follow the record's fields; a swap
    // would compile.
    return FormationSkillInstanceInfo{std::move(id), std::move(balloonId), std::move(nimbId)};
}

// Reads an object used as a map, whose keys are ids taken from the data, into a list of pairs in
// the order Members gives them. The label includes the id, so a bad hull h1 is reported as
// "Hulls.h1: ...".
template <class T>
Engine::Result<std::vector<std::pair<std::string, T>>>
ReadDictionary(const JsonValue& object, std::string_view key, Engine::Result<T> (*read)(const JsonValue&)) {
    NIMBREL_TRY(dictionary, object.GetObject(key));
    std::vector<std::pair<std::string, T>> out;
    for (auto& [id, value] : dictionary.Members()) {
        auto item = read(value);
        if (!item)
            return In(std::string(key) + "." + id, item.error());
        out.emplace_back(id, std::move(*item));
    }
    return out;
}

} // namespace

// ---- building blocks

Engine::Result<Hex> CommandParser::UnpackHex(const JsonValue& hexObject) {
    NIMBREL_TRY(q, hexObject.GetInt("q"));
    NIMBREL_TRY(r, hexObject.GetInt("r"));
    return Hex(q, r);
}

Engine::Result<std::vector<Hex>> CommandParser::UnpackHexes(const JsonValue& hexArray) {
    // UnpackHex is overloaded with the one brought in from DeckReader, so its bare name can't be
    // deduced for a template parameter. The lambda picks the JsonValue version.
    return ReadArray<Hex>(
        hexArray, [](const JsonValue& v) { return UnpackHex(v); }, "hexes");
}

Engine::Result<std::vector<std::vector<Hex>>> CommandParser::UnpackOffsets(const JsonValue& arrays) {
    return ReadArray<std::vector<Hex>>(arrays, UnpackHexes, "offsets");
}

// The coordinates sit one level down under hex, beside state, unlike the flat objects that
// UnpackHexes reads.
Engine::Result<HexInfo> CommandParser::UnpackHexInfo(const JsonValue& tile) {
    NIMBREL_TRY(hexValue, tile.Get("hex"));
    NIMBREL_TRY(hex, UnpackHex(hexValue));
    NIMBREL_TRY(state, tile.GetString("state"));
    return HexInfo{hex, StateFromWord(state)};
}

Engine::Result<std::vector<HexInfo>> CommandParser::UnpackHexesInfo(const JsonValue& tiles) {
    return ReadArray<HexInfo>(tiles, UnpackHexInfo, "tiles");
}

Engine::Result<NimbrelInstanceInfo> CommandParser::UnpackNimbrelInstanceInfo(const JsonValue& nimb) {
    NimbrelInstanceInfo info;
    NIMBREL_TRY(balloonId, nimb.GetString("balloonId"));
    NIMBREL_TRY(hullId, nimb.GetString("hullId"));
    NIMBREL_TRY(uid, nimb.GetString("uid"));
    // Only the two levels accept text, so 3 and "3" both give 3. direction and hits go straight
    // through GetInt.
    NIMBREL_TRY(balloonLevel, IntOrDecimalText(nimb, "balloonLevel"));
    NIMBREL_TRY(hullLevel, IntOrDecimalText(nimb, "hullLevel"));
    NIMBREL_TRY(direction, nimb.GetInt("direction"));
    NIMBREL_TRY(hits, nimb.GetInt("hits"));
    NIMBREL_TRY(hexValue, nimb.Get("hex"));
    NIMBREL_TRY(hex, UnpackHex(hexValue));
    NIMBREL_TRY(alive, nimb.GetBool("alive"));
    // hex and hexes are separate required keys, both stored as sent without comparing one with the
    // other.
    NIMBREL_TRY(hexesValue, nimb.Get("hexes"));
    NIMBREL_TRY(hexes, UnpackHexes(hexesValue));
    info.balloonId = std::move(balloonId);
    info.hullId = std::move(hullId);
    info.uid = std::move(uid);
    info.balloonLevel = balloonLevel;
    info.hullLevel = hullLevel;
    info.direction = direction;
    info.hits = hits;
    info.hex = hex;
    info.alive = alive;
    info.hexes = std::move(hexes);
    return info;
}

// ---- commands

Engine::Result<std::vector<Command>> CommandParser::ParseCommands(std::string_view coreOutput) {
    // All or nothing: one element without a readable cmd or cmdData fails the list, and
    // Core::ProcessCommand then emits none of that answer's commands.
    NIMBREL_TRY(tree, ParseText(coreOutput, "core output"));
    return ReadArray<Command>(
        tree,
        [](const JsonValue& element) -> Engine::Result<Command> {
            NIMBREL_TRY(cmd, element.GetString("cmd"));
            // The data arrives as a JSON string; decoding it already gives the data text. Stripping
            // backslashes as well would break any data that needs an escape of its own.
            NIMBREL_TRY(cmdData, element.GetString("cmdData"));
            return Command{std::move(cmd), std::move(cmdData)};
        },
        "core output");
}

Engine::Result<float> CommandParser::ParseFindMatch(std::string_view data) {
    NIMBREL_TRY(tree, ParseText(data, "find_match"));
    // The root itself is the number, so there is no key to read by, and the label on the error has
    // to be added by hand.
    auto time = tree.AsFloat();
    if (!time)
        return In("find_match", time.error());
    return *time;
}

Engine::Result<GameData> CommandParser::ParseGameData(std::string_view data) {
    NIMBREL_TRY(tree, ParseText(data, "GAME_DATA"));
    // Both keys are required and start with a capital. One bad hull or skill fails the whole game
    // data.
    NIMBREL_TRY(hulls, ReadDictionary<NimbrelInfo>(tree, "Hulls", UnpackNimbrelInfo));
    NIMBREL_TRY(skills, ReadDictionary<SkillInfo>(tree, "Skills", UnpackSkillInfo));
    return GameData{std::move(hulls), std::move(skills)};
}

Engine::Result<Nimbs> CommandParser::ParseNimbs(std::string_view data) {
    NIMBREL_TRY(tree, ParseText(data, "NIMBS"));
    // Core::ProcessCommands reads the same key to filter and passes on only the fleet with id 0,
    // so a message that came through it has 0 here.
    NIMBREL_TRY(playerId, tree.GetInt("playerId"));
    NIMBREL_TRY(board, Board(tree));
    NIMBREL_TRY(nimbs, ReadArrayMember<NimbrelInstanceInfo>(tree, "nimbs", UnpackNimbrelInstanceInfo));
    NIMBREL_TRY(skills, ReadArrayMember<SkillInstanceInfo>(tree, "skills", UnpackSkillInstanceInfo));
    return Nimbs{playerId, std::move(board), std::move(nimbs), std::move(skills)};
}

Engine::Result<NimbFormations> CommandParser::ParseNimbFormations(std::string_view data) {
    NIMBREL_TRY(tree, ParseText(data, "NIMB_FORMATIONS"));
    // Core::ProcessCommands keeps only formations with id 1, the opposite of its test for NIMBS.
    NIMBREL_TRY(playerId, tree.GetInt("playerId"));
    NIMBREL_TRY(board, Board(tree));
    NIMBREL_TRY(formations, ReadArrayMember<Formation>(tree, "formations", UnpackFormation));
    // These skills carry ids only, with no active flag and no modules, so they need another reader
    // than the skills in ParseNimbs.
    NIMBREL_TRY(skills, ReadArrayMember<FormationSkillInstanceInfo>(tree, "skills", UnpackFormationSkill));
    return NimbFormations{playerId, std::move(board), std::move(formations), std::move(skills)};
}

Engine::Result<Turn> CommandParser::ParseTurn(std::string_view data) {
    NIMBREL_TRY(tree, ParseText(data, "TURN"));
    Turn turn;
    NIMBREL_TRY(player, tree.GetInt("player"));
    NIMBREL_TRY(energy, tree.GetInt("energy"));
    // This key is spelled with an underscore, unlike playerId or missEndsTurn, and keys have to
    // match exactly.
    NIMBREL_TRY(energyTotal, tree.GetInt("energy_total"));
    NIMBREL_TRY(changed, tree.GetBool("changed"));
    turn.player = player;
    turn.energy = energy;
    turn.energyTotal = energyTotal;
    turn.changed = changed;
    // duration and type may be absent, and the field then keeps the value Turn was built with. A
    // key that is present has to be readable, or the whole turn fails.
    if (tree.Has("duration")) {
        NIMBREL_TRY(duration, tree.GetInt("duration"));
        turn.duration = duration;
    }
    if (tree.Has("type")) {
        NIMBREL_TRY(type, tree.GetString("type"));
        turn.type = std::move(type);
    }
    return turn;
}

Engine::Result<Incoming::Fire> CommandParser::ParseFire(std::string_view data) {
    NIMBREL_TRY(tree, ParseText(data, "FIRE"));
    NIMBREL_TRY(player, tree.GetInt("player"));
    NIMBREL_TRY(turn, tree.GetInt("turn"));
    NIMBREL_TRY(hexValue, tree.Get("hex"));
    NIMBREL_TRY(hex, UnpackHex(hexValue));
    NIMBREL_TRY(tilesValue, tree.Get("tiles"));
    NIMBREL_TRY(tiles, UnpackHexesInfo(tilesValue));
    // turn goes before player although player is read first. Both are ints, so a swapped pair
    // would compile and go unnoticed.
    return Incoming::Fire{hex, std::move(tiles), turn, player};
}

Engine::Result<Incoming::Skill> CommandParser::ParseSkill(std::string_view data) {
    NIMBREL_TRY(tree, ParseText(data, "SKILL"));
    NIMBREL_TRY(id, tree.GetString("id"));
    NIMBREL_TRY(balloonId, tree.GetString("skillId"));
    NIMBREL_TRY(turn, tree.GetInt("turn"));
    NIMBREL_TRY(player, tree.GetInt("player"));
    NIMBREL_TRY(modulesValue, tree.Get("modules"));
    // The same reader serves the skills in NIMBS, so repeated names and modules without a known
    // shape behave alike in both messages.
    NIMBREL_TRY(modules, UnpackInstanceModulesInfo(modulesValue));
    return Incoming::Skill{std::move(id), std::move(balloonId), turn, player, std::move(modules)};
}

Engine::Result<Destroyed> CommandParser::ParseDestroyed(std::string_view data) {
    NIMBREL_TRY(tree, ParseText(data, "DESTROYED"));
    NIMBREL_TRY(player, tree.GetInt("player"));
    NIMBREL_TRY(turn, tree.GetInt("turn"));
    NIMBREL_TRY(energy, tree.GetInt("energy"));
    NIMBREL_TRY(energyTotal, tree.GetInt("energy_total"));
    NIMBREL_TRY(nimbs,
                ReadArrayMember<NimbrelInstanceInfo>(tree, "destroyedNimbs", UnpackNimbrelInstanceInfo));
    // ReadArray calls its reader as read(element), which a member function can't serve directly,
    // so AsString is wrapped in a lambda.
    NIMBREL_TRY(skills, ReadArrayMember<std::string>(tree, "deactivatedSkills",
                                                     [](const JsonValue& v) { return v.AsString(); }));
    // The first four values are ints filled by position, with turn ahead of player although they
    // were read the other way round.
    return Destroyed{turn, player, energy, energyTotal, std::move(nimbs), std::move(skills)};
}

Engine::Result<CommandError> CommandParser::ParseCommandError(std::string_view data) {
    NIMBREL_TRY(tree, ParseText(data, "ERROR"));
    CommandError error;
    // An error that names no command is still delivered, with cmd left as constructed, whereas a
    // missing msg fails the parse.
    if (tree.Has("cmd")) {
        NIMBREL_TRY(cmd, tree.GetString("cmd"));
        error.cmd = std::move(cmd);
    }
    NIMBREL_TRY(msg, tree.GetString("msg"));
    error.msg = std::move(msg);
    return error;
}

Engine::Result<Hex> CommandParser::ParseTutorialHighlightTile(std::string_view data) {
    NIMBREL_TRY(tree, ParseText(data, "tutorial_highlight_tile"));
    // The whole message is one hex object, such as {"q": 1, "r": 2}, so the root goes straight to
    // UnpackHex.
    return UnpackHex(tree);
}

Engine::Result<TutorialHexHandInfo> CommandParser::ParseTutorialHandHex(std::string_view data) {
    NIMBREL_TRY(tree, ParseText(data, "tutorial_hand_hex"));
    NIMBREL_TRY(hexesValue, tree.Get("hexes"));
    NIMBREL_TRY(hexes, UnpackHexes(hexesValue));
    // rotation is kept as the text that was sent; no number is made of it here.
    NIMBREL_TRY(rotation, tree.GetString("rotation"));
    NIMBREL_TRY(flip, tree.GetBool("flip"));
    return TutorialHexHandInfo{std::move(hexes), std::move(rotation), flip};
}

Engine::Result<TutorialSkillHandInfo> CommandParser::ParseTutorialHandSkill(std::string_view data) {
    NIMBREL_TRY(tree, ParseText(data, "tutorial_hand_skill"));
    // The hand is tied to a skill by id here, where ParseTutorialHandHex ties it to a list of
    // hexes.
    NIMBREL_TRY(skillId, tree.GetString("skillId"));
    NIMBREL_TRY(rotation, tree.GetString("rotation"));
    NIMBREL_TRY(flip, tree.GetBool("flip"));
    return TutorialSkillHandInfo{std::move(skillId), std::move(rotation), flip};
}

Engine::Result<TutorialMessageInfo> CommandParser::ParseTutorialMessage(std::string_view data) {
    NIMBREL_TRY(tree, ParseText(data, "tutorial_message"));
    NIMBREL_TRY(id, tree.GetString("id"));
    // Required, so leaving it out fails the message, where OptionalBool would have read it as
    // false.
    NIMBREL_TRY(shouldActivateBoard, tree.GetBool("shouldActivateBoard"));
    return TutorialMessageInfo{std::move(id), shouldActivateBoard};
}

Engine::Result<TutorialQuestCompleteInfo> CommandParser::ParseTutorialQuestComplete(std::string_view data) {
    NIMBREL_TRY(tree, ParseText(data, "tutorial_quest_complete"));
    NIMBREL_TRY(id, tree.GetString("id"));
    // action isn't matched against a list of known words, so an unfamiliar one reaches the caller
    // instead of failing here.
    NIMBREL_TRY(action, tree.GetString("action"));
    return TutorialQuestCompleteInfo{std::move(id), std::move(action)};
}

#undef NIMBREL_TRY

} // namespace NimbrelServer

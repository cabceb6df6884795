/*
 * Holds one sample text per command for tests to parse, each built from adjacent raw string pieces
 * that join into a single JSON document. Ids recur from one sample to another, so the nimb, its
 * skills and the rival's skill can be matched across them.
 */
#pragma once

#include <string>

// Command data exactly as the match server sends it.
namespace WireSamples {

// Defined ahead of kNimbs and kDestroyed, which copy it into their own text when they are
// initialised. Levels come both as a string, "2", and as a number, 3, so a reader has to take
// either form.
inline const std::string kNimb =
    R"({"balloonId":"balloon-bomb","hullId":"hull-a","uid":"n1","balloonLevel":"2","hullLevel":3,)"
    R"("direction":1,"hits":0,"hex":{"q":0,"r":0},"alive":true,"hexes":[{"q":0,"r":0},{"q":1,"r":0}]})";

// Here module values are wrapped in objects, such as {"number":3} for energy. The outer list of
// directions has one entry per facing: two for hull-a, one for hull-b.
inline const std::string kGameData =
    R"({"Hulls":{"hull-a":{"size":3,"formation":"THREE_LINE","directions":)"
    R"([[{"q":0,"r":0},{"q":1,"r":0},{"q":2,"r":0}],[{"q":0,"r":0},{"q":0,"r":1},{"q":0,"r":2}]]},)"
    R"("hull-b":{"size":1,"formation":"ONE","directions":[[{"q":0,"r":0}]]}},)"
    R"("Skills":{"s1":{"id":"balloon-bomb","name":"Bomb","type":"offensive","modules":[)"
    R"({"module":"energy","value":{"number":3}},{"module":"activations","value":{"number":2}},)"
    R"({"module":"selectArea","area":true,"confirmation":true,"value":{"offsets":[[{"q":0,"r":0},{"q":1,"r":0}]]}},)"
    R"({"module":"nHitsInArea","value":{"number":2,"type":"hit","missEndsTurn":true}},)"
    R"({"module":"filter","value":{"hiddenNimb":true,"target":false,"emptyCloud":true}}]}}})";

// For a player's own skills the same energy module carries a plain 3, so how a value is read
// depends on the command it came in.
inline const std::string kNimbs =
    R"({"playerId":0,"board":{"array":[{"hex":{"q":0,"r":0},"state":"open"},{"hex":{"q":1,"r":0},"state":"hit"}]},)"
    R"("nimbs":[)" +
    kNimb +
    R"(],"skills":[{"id":"s1","skillId":"balloon-bomb","nimbId":"n1","active":true,"modules":[)"
    R"({"module":"energy","value":3},{"module":"activations","value":2},{"module":"filter","value":{"x":1}}]}]})";

// The rival's side shows less: a formation has a count of hexes in place of their coordinates, and
// its skill comes without the active flag and the modules.
inline const std::string kNimbFormations =
    R"({"playerId":1,"board":{"array":[{"hex":{"q":0,"r":0},"state":"closed"}]},)"
    R"("formations":[{"uid":"r1","type":"TWO_LINE","hexes":2}],)"
    R"("skills":[{"id":"rs1","skillId":"balloon-scan","nimbId":"r1"}]})";

inline const std::string kTurn =
    R"({"player":1,"energy":2,"energy_total":5,"changed":true,"duration":30,"type":"new"})";

inline const std::string kFire =
    R"({"player":1,"turn":0,"hex":{"q":1,"r":-1},"tiles":[{"hex":{"q":1,"r":-1},"state":"hit"}]})";

// nHitsInArea stands before energy and activations here, so modules have to be found by name, not
// by position.
inline const std::string kSkill =
    R"({"id":"s1","skillId":"balloon-bomb","turn":0,"player":1,"modules":[)"
    R"({"module":"nHitsInArea","value":{"hexes":[{"q":0,"r":0}],"tiles":[{"hex":{"q":0,"r":0},"state":"hit"}]}},)"
    R"({"module":"energy","value":3},{"module":"activations","value":0}]})";

inline const std::string kDestroyed =
    R"({"player":1,"turn":0,"energy":4,"energy_total":6,"destroyedNimbs":[)" + kNimb +
    R"(],"deactivatedSkills":["rs1"]})";

// The inner cmd names the command that was refused.
inline const std::string kError = R"({"cmd":"FIRE","msg":"not your turn"})";
inline const std::string kHighlight = R"({"q":0,"r":0,"s":0})";
inline const std::string kHandHex = R"({"hexes":[{"q":0,"r":0,"s":0}],"rotation":"45","flip":true})";
inline const std::string kHandSkill = R"({"skillId":"s1","rotation":"0","flip":false})";
inline const std::string kMessage = R"({"id":"msg_1","shouldActivateBoard":true})";
inline const std::string kQuestComplete = R"({"id":"shoot_center","action":"regular move"})";

// chestFeedback arrives as a name here, while the tutorial builder writes it as a number.
// RemainingUses and slotsGranted are null, and the chest's level is a string inside CustomData.
inline const std::string kEndGameRewards =
    R"({"winnerId":0,"rewards":{"goldDelta":10,"goldTotal":110,"trophiesDelta":5,"trophiesTotal":25,"level":2,)"
    R"("xpDelta":7,"xpTotal":70,"grantedChest":{"ItemId":"chest-1","ItemClass":"chest","ItemInstanceId":"I1",)"
    R"("RemainingUses":null,"CustomData":{"level":"1"}},"chestFeedback":"ChestLimit","slotsGranted":null,)"
    R"("arena":"arena-2"},"matchInfo":{"profile":"P1","players":[{"id":"P1","name":"Ann"},{"id":"BOT","name":"Bot"}]}})";

} // namespace WireSamples

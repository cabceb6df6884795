#pragma once

#include "platform/JsonFields.h"
#include "shell/scenes/SceneName.h"
#include "shell/tutorial/LocalServerType.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The records of missions/missions.json, of the helpers' steps in missions/helpers.json, of the
// screens' own tutorials and of the hulls' shapes in rules/hulls.json.
namespace Nimbrel::Content {

struct AxialRecord {
    int q = 0;
    int r = 0;
    NIMBREL_JSON_FIELDS(AxialRecord, q, r)
};

struct HexRecord {
    int q = 0;
    int r = 0;
    int s = 0;
    NIMBREL_JSON_FIELDS(HexRecord, q, r, s)
};

// One hull of the rules' table: its hexes from the anchor, one list per direction index.
struct HullRecord {
    std::vector<std::vector<HexRecord>> directions;
    NIMBREL_JSON_FIELDS(HullRecord, directions)
};
using HullTable = std::map<std::string, HullRecord>;

struct NimbPlacementRecord {
    std::string hull;
    std::optional<std::string> balloon; // none: no skill
    int direction = 0;
    AxialRecord anchor;
    NIMBREL_JSON_FIELDS(NimbPlacementRecord, hull, balloon, direction, anchor)
};

struct DialogueLineRecord {
    std::string term;
    std::string speaker; // the name's localization term
    std::string body;    // "BODY_1" ...
    std::string face;    // "FACE_1" ...
    std::optional<bool> vibrate;
    NIMBREL_JSON_FIELDS(DialogueLineRecord, term, speaker, body, face, vibrate)
};

struct DialogueRecord {
    std::string id;
    std::vector<DialogueLineRecord> lines;
    NIMBREL_JSON_FIELDS(DialogueRecord, id, lines)
};

// Where a hand or spotlight points: exactly one of these.
struct HelperTargetRecord {
    std::optional<AxialRecord> rivalHex;
    std::optional<int> skillButton;
    std::optional<bool> confirmButton;
    NIMBREL_JSON_FIELDS(HelperTargetRecord, rivalHex, skillButton, confirmButton)
};

struct DragRecord {
    HelperTargetRecord from;
    HelperTargetRecord to;
    NIMBREL_JSON_FIELDS(DragRecord, from, to)
};

struct SpotlightRecord {
    std::string id;
    HelperTargetRecord at;
    std::string message;
    NIMBREL_JSON_FIELDS(SpotlightRecord, id, at, message)
};

// One helper of a mission's list: exactly one of these.
struct HelperRecord {
    std::optional<DialogueRecord> dialogue;
    std::optional<HelperTargetRecord> tap;
    std::optional<DragRecord> drag;
    std::optional<SpotlightRecord> spotlight;
    NIMBREL_JSON_FIELDS(HelperRecord, dialogue, tap, drag, spotlight)
};

// The home screen's context around a mission; fleetMission leads straight to that mission's fleet.
struct HomeRecord {
    bool tutorial = true;
    std::string fleetMission;
    NIMBREL_JSON_FIELDS(HomeRecord, tutorial, fleetMission)
};

struct ResultsRecord {
    bool isWinner = false;
    HomeRecord home;
    NIMBREL_JSON_FIELDS(ResultsRecord, isWinner, home)
};

// The scene after the mission and the mission whose context it opens (none: its default).
struct NextSceneRecord {
    SceneManagement::SceneName scene = SceneManagement::SceneName::ARENA;
    std::string mission;
    NIMBREL_JSON_FIELDS(NextSceneRecord, scene, mission)
};

// The game core's settings of a mission, written as the rules scripts read them.
struct GameConfigRecord {
    int energyStart = 0;
    int energyPerTurn = 0;
    int energyCap = 0;
    int energyPerDestroy = 0;
    NIMBREL_JSON_FIELDS(GameConfigRecord, energyStart, energyPerTurn, energyCap, energyPerDestroy)
};

struct MissionRecord {
    std::string name;
    NimbrelServer::LocalServerType serverType = NimbrelServer::LocalServerType::BASIC_SHOT;
    std::string bot; // the bot profile's lower-case name
    bool inMissionList = false;
    bool ftue = false;
    bool atStartUp = false;
    bool useDialogHelper = false;
    bool useHandHelper = false;
    bool useHighlightHelper = false;
    bool useQuestHelper = false;
    bool willShowVersus = false;
    std::string savingProgressMode; // "Always", "OnWin", "OnLose"
    int boardRadius = 0;
    bool randomRivalPositions = false;
    GameConfigRecord gameConfig;
    std::vector<NimbPlacementRecord> playerFleet;
    std::vector<NimbPlacementRecord> rivalFleet;
    std::vector<HelperRecord> helpersOnInit;
    std::vector<HelperRecord> helpersOnWin;
    std::vector<HelperRecord> helpersOnLose;
    HomeRecord home;
    std::optional<ResultsRecord> resultsOnWin;
    std::optional<ResultsRecord> resultsOnLose;
    NextSceneRecord onWin;
    NextSceneRecord onLose;
    NIMBREL_JSON_FIELDS(MissionRecord, name, serverType, bot, inMissionList, ftue, atStartUp, useDialogHelper,
                        useHandHelper, useHighlightHelper, useQuestHelper, willShowVersus, savingProgressMode,
                        boardRadius, randomRivalPositions, gameConfig, playerFleet, rivalFleet, helpersOnInit,
                        helpersOnWin, helpersOnLose, home, resultsOnWin, resultsOnLose, onWin, onLose)
};

// A point of a helper's steps. An axis with a from names the target (a tap's or spotlight's
// "target", a drag's "from" and "to") that its value is an offset of; without one it is absolute.
struct StepPointRecord {
    float x = 0;
    std::optional<std::string> xFrom;
    float y = 0;
    std::optional<std::string> yFrom;
    NIMBREL_JSON_FIELDS(StepPointRecord, x, xFrom, y, yFrom)
};

struct StepAreaRecord {
    StepPointRecord at;
    float width = 0;
    float height = 0;
    NIMBREL_JSON_FIELDS(StepAreaRecord, at, width, height)
};

// One step of a hand; what it leaves out keeps the step's default.
struct HandStepRecord {
    std::string id;
    std::string type;      // "Tween", "SwapImage", "Wait", "Debug", "TouchArea", "Setup", "Animation"
    std::string alignment; // "Center", "Top", ...
    std::optional<StepPointRecord> position;
    std::optional<StepPointRecord> scale;
    std::optional<float> time;
    std::optional<int> ease;              // the stored number of the ease
    std::optional<std::string> handState; // "Up", "Down", "Selection"
    std::optional<StepAreaRecord> touchArea;
    std::optional<bool> useDynamicAspect;
    std::optional<int> jumpTo; // the last step's: where the loop goes on
    NIMBREL_JSON_FIELDS(HandStepRecord, id, type, alignment, position, scale, time, ease, handState,
                        touchArea, useDynamicAspect, jumpTo)
};

// The spotlight's one step; its id and message come from the mission that shows it.
struct SpotlightStepRecord {
    StepPointRecord startPosition;
    StepPointRecord endPosition;
    StepPointRecord startScale;
    StepPointRecord endScale;
    std::string startAlignment;
    std::string endAlignment;
    StepPointRecord messageSize;
    StepPointRecord messagePosition;
    std::string messageAlignment;
    std::string textAlignment;
    StepPointRecord buttonPosition;
    std::string buttonAlignment;
    NIMBREL_JSON_FIELDS(SpotlightStepRecord, startPosition, endPosition, startScale, endScale, startAlignment,
                        endAlignment, messageSize, messagePosition, messageAlignment, textAlignment,
                        buttonPosition, buttonAlignment)
};

// How each kind of helper moves: a tap and a drag loop their steps, a spotlight shows its one.
struct HelperStepsTable {
    std::vector<HandStepRecord> tapHand;
    std::vector<HandStepRecord> dragHand;
    SpotlightStepRecord spotlight;
    NIMBREL_JSON_FIELDS(HelperStepsTable, tapHand, dragHand, spotlight)
};

// A screen's own tutorial: where each of its hands presses, as an offset from the screen's centre,
// and its dialogue entries, each reporting its id when its last line closes. The screen addresses
// both by index.
struct ScreenPointRecord {
    float x = 0;
    float y = 0;
    NIMBREL_JSON_FIELDS(ScreenPointRecord, x, y)
};

struct ScreenTutorialRecord {
    std::vector<ScreenPointRecord> hands;
    std::vector<DialogueRecord> dialogues;
    NIMBREL_JSON_FIELDS(ScreenTutorialRecord, hands, dialogues)
};

struct MissionTable {
    std::vector<std::string> botNames;
    std::vector<MissionRecord> missions;
    // The mission scene's own dialogue for the scripted battles.
    DialogueRecord basicBattleDialog;
    DialogueRecord skillBattleDialog;
    NIMBREL_JSON_FIELDS(MissionTable, botNames, missions, basicBattleDialog, skillBattleDialog)
};

} // namespace Nimbrel::Content

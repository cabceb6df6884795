/*
 * Plain data records for the payloads of tutorial commands, compared by value and written to JSON
 * under their field names. TutorialUtil turns them into command text: the helper record goes
 * through the object mapper, the others through plain JSON.
 */
#pragma once

#include "data/Hex.h"
#include "platform/JsonFields.h"

#include <string>
#include <vector>

namespace NimbrelServer::CommandData::Incoming {

// PushHelper fills this record by position, blockClick first. Both fields are bool, so reordering
// them would still compile and would swap the two values.
struct TutorialHelperExtraData {
    bool blockClick = false;
    bool shouldActivateBoard = false;

    bool operator==(const TutorialHelperExtraData&) const = default;
    NIMBREL_JSON_FIELDS(TutorialHelperExtraData, blockClick, shouldActivateBoard)
};

// Equality reaches into extraData: two helpers that differ only in blockClick are unequal.
struct TutorialHelperData {
    int index = 0;
    int helperType = 0; // 0 on init, 1 on win, 2 on lose
    TutorialHelperExtraData extraData;

    bool operator==(const TutorialHelperData&) const = default;
    NIMBREL_JSON_FIELDS(TutorialHelperData, index, helperType, extraData)
};

struct TutorialMessageInfo {
    std::string id;
    bool shouldActivateBoard = false;

    bool operator==(const TutorialMessageInfo&) const = default;
    NIMBREL_JSON_FIELDS(TutorialMessageInfo, id, shouldActivateBoard)
};

struct TutorialQuestCompleteInfo {
    std::string id;
    std::string action;

    bool operator==(const TutorialQuestCompleteInfo&) const = default;
    NIMBREL_JSON_FIELDS(TutorialQuestCompleteInfo, id, action)
};

struct TutorialHexHandInfo {
    std::vector<Hexagon::Hex> hexes;
    std::string rotation;
    bool flip = false;

    bool operator==(const TutorialHexHandInfo&) const = default;
    NIMBREL_JSON_FIELDS(TutorialHexHandInfo, hexes, rotation, flip)
};

struct TutorialSkillHandInfo {
    std::string skillId;
    std::string rotation;
    bool flip = false;

    bool operator==(const TutorialSkillHandInfo&) const = default;
    NIMBREL_JSON_FIELDS(TutorialSkillHandInfo, skillId, rotation, flip)
};

} // namespace NimbrelServer::CommandData::Incoming

#pragma once

#include "data/Hex.h"
#include "platform/JsonFields.h"

#include <string>

// What the client sends, written in the plain-record form.
namespace NimbrelServer::CommandData::Outgoing {

struct SelectAreaParams {
    Hexagon::Hex hex;     // the anchor of the chosen area
    int offsetsIndex = 0; // the rotation: an index into the skill's select-area offsets

    bool operator==(const SelectAreaParams&) const = default;
    NIMBREL_JSON_FIELDS(SelectAreaParams, hex, offsetsIndex)
};

struct ModulesParams {
    SelectAreaParams selectArea;

    bool operator==(const ModulesParams&) const = default;
    NIMBREL_JSON_FIELDS(ModulesParams, selectArea)
};

struct Fire {
    Hexagon::Hex hex;

    bool operator==(const Fire&) const = default;
    NIMBREL_JSON_FIELDS(Fire, hex)
};

struct Skill {
    std::string skillId; // the skill instance id
    ModulesParams skillParam;

    bool operator==(const Skill&) const = default;
    NIMBREL_JSON_FIELDS(Skill, skillId, skillParam)
};

} // namespace NimbrelServer::CommandData::Outgoing

#pragma once

#include "engine/AnimatorController.h"
#include "engine/Result.h"
#include "platform/JsonFields.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The animator controllers of animators/*.json: each file maps a controller's name to its
// parameters, states (clip lengths and events) and transitions.
namespace Nimbrel::Content {

struct AnimatorParameterRecord {
    std::string name;
    std::optional<std::string> type; // "Trigger" (none), "Int", "Bool"
    std::optional<int> defaultInt;
    std::optional<bool> defaultBool;
    NIMBREL_JSON_FIELDS(AnimatorParameterRecord, name, type, defaultInt, defaultBool)
};

struct AnimatorConditionRecord {
    std::optional<std::string> kind; // "Trigger" (none), "IntEquals", "Bool"
    std::string parameter;
    std::optional<int> intValue;
    std::optional<bool> boolValue;
    NIMBREL_JSON_FIELDS(AnimatorConditionRecord, kind, parameter, intValue, boolValue)
};

struct AnimationEventRecord {
    std::string name;
    float time = 0;
    std::optional<int> intParameter;
    std::optional<float> floatParameter;
    std::optional<std::string> stringParameter;
    NIMBREL_JSON_FIELDS(AnimationEventRecord, name, time, intParameter, floatParameter, stringParameter)
};

struct AnimatorStateRecord {
    std::string name;
    float length = 0;
    std::optional<bool> loop;
    std::optional<std::string> next;
    std::optional<std::vector<AnimationEventRecord>> events;
    NIMBREL_JSON_FIELDS(AnimatorStateRecord, name, length, loop, next, events)
};

struct AnimatorTransitionRecord {
    std::optional<std::string> from; // none: from any state
    std::string to;
    std::vector<AnimatorConditionRecord> conditions;
    NIMBREL_JSON_FIELDS(AnimatorTransitionRecord, from, to, conditions)
};

struct AnimatorControllerRecord {
    std::optional<std::vector<AnimatorParameterRecord>> parameters;
    std::vector<AnimatorStateRecord> states;
    std::optional<std::string> defaultState;
    std::optional<std::vector<AnimatorTransitionRecord>> transitions;
    NIMBREL_JSON_FIELDS(AnimatorControllerRecord, parameters, states, defaultState, transitions)
};

using AnimatorControllers = std::map<std::string, std::shared_ptr<const Engine::AnimatorController>>;

// Builds every controller of one file; fails naming the file and the key of a broken value.
Engine::Result<AnimatorControllers> LoadAnimators(const std::filesystem::path& file);

// The controllers of animators/<file> in the game's content folder, loaded once.
const AnimatorControllers& Animators(const std::string& file);
// One of them; a name the file lacks stops the run like a broken file.
std::shared_ptr<const Engine::AnimatorController> Animator(const std::string& file, const std::string& name);
// Seconds of a state's clip, for what waits on it.
float ClipLength(const std::string& file, const std::string& controller, const std::string& state);

} // namespace Nimbrel::Content

#pragma once

#include <string>
#include <vector>

namespace Engine {

enum class AnimatorParameterType { Trigger, Int, Bool };

struct AnimatorParameter {
    std::string Name{};
    AnimatorParameterType Type = AnimatorParameterType::Trigger;
    int DefaultInt = 0;
    bool DefaultBool = false;

    bool operator==(const AnimatorParameter&) const = default;
};

enum class AnimatorConditionKind {
    Trigger,   // the trigger is set; taking the transition consumes it
    IntEquals, // the int parameter equals IntValue
    Bool       // the bool parameter equals BoolValue
};

struct AnimatorCondition {
    AnimatorConditionKind Kind = AnimatorConditionKind::Trigger;
    std::string Parameter{};
    int IntValue = 0;
    bool BoolValue = true;

    bool operator==(const AnimatorCondition&) const = default;
};

// Taken when every condition holds. An empty From is a transition from any state, which never
// re-enters the current state unless a trigger asks for it.
struct AnimatorTransition {
    std::string From{};
    std::string To{};
    std::vector<AnimatorCondition> Conditions{};

    bool operator==(const AnimatorTransition&) const = default;
};

// A call placed at a time (seconds) within a clip, delivered by name to the object's receivers.
struct AnimationEvent {
    std::string Name{};
    float Time = 0;
    int IntParameter = 0;
    float FloatParameter = 0;
    std::string StringParameter{};

    bool operator==(const AnimationEvent&) const = default;
};

// A state plays one clip of Length seconds. A clip that does not loop ends there and moves on to
// Next when one is named; otherwise the state holds its last frame.
struct AnimatorState {
    std::string Name{};
    float Length = 1;
    bool Loop = false;
    std::string Next{};
    std::vector<AnimationEvent> Events{};

    bool operator==(const AnimatorState&) const = default;
};

// The state machine of an animated object, a data asset from content.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState; // the first state when empty
    std::vector<AnimatorTransition> transitions;

    const AnimatorState* FindState(const std::string& stateName) const;
    const AnimatorParameter* FindParameter(const std::string& parameterName) const;
};

} // namespace Engine

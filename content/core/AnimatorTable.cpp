/*
 * Turns the controller records of one JSON file into the engine's animator controllers and hands
 * them out by file and controller name. ReadContentFile maps the JSON, Build converts one record
 * at a time, and the first bad value ends the load with an error naming its file and key. Run-time
 * lookups go through a cache that fills on the first request for a file and lasts as long as the
 * process. There a failed load or an unknown name stops the run instead of returning an error.
 */
#include "content/core/AnimatorTable.h"

#include "content/core/ContentFile.h"
#include "content/core/ContentFolder.h"

#include <utility>

namespace Nimbrel::Content {

namespace {

Engine::Error Fail(const std::filesystem::path& file, const std::string& key, const std::string& what) {
    return {file.string() + ": " + key + ": " + what};
}

// A kind left out is the first of its names.
template <class E>
Engine::Result<E> Named(const std::optional<std::string>& text,
                        std::initializer_list<std::pair<E, const char*>> names,
                        const std::filesystem::path& file, const std::string& key) {
    // The first entry is the default, so the order of the list matters and the list may not be
    // empty. Text that is present has to match a name exactly, case included.
    if (!text)
        return names.begin()->first;
    return OneOf(*text, names, file, key);
}

Engine::Result<std::shared_ptr<const Engine::AnimatorController>>
Build(const std::string& name, const AnimatorControllerRecord& record, const std::filesystem::path& file,
      const std::string& key) {
    using Engine::AnimatorConditionKind;
    using Engine::AnimatorParameterType;
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = name;
    // A list left out of the file becomes an empty one, so the loop below simply does nothing.
    const auto parameters = record.parameters.value_or(std::vector<AnimatorParameterRecord>{});
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const auto& p = parameters[i];
        // Trigger stands first because a parameter without a type takes the first name. The index
        // in the key counts from 0: a bad type on the second parameter is reported at
        // .parameters[1].type.
        auto type = Named<AnimatorParameterType>(p.type,
                                                 {{AnimatorParameterType::Trigger, "Trigger"},
                                                  {AnimatorParameterType::Int, "Int"},
                                                  {AnimatorParameterType::Bool, "Bool"}},
                                                 file, key + ".parameters[" + std::to_string(i) + "].type");
        if (!type)
            return type.error();
        controller->parameters.push_back(
            {p.name, *type, p.defaultInt.value_or(0), p.defaultBool.value_or(false)});
    }
    for (const auto& s : record.states) {
        Engine::AnimatorState state{s.name, s.length, s.loop.value_or(false), s.next.value_or(""), {}};
        for (const auto& e : s.events.value_or(std::vector<AnimationEventRecord>{}))
            state.Events.push_back({e.name, e.time, e.intParameter.value_or(0), e.floatParameter.value_or(0),
                                    e.stringParameter.value_or("")});
        controller->states.push_back(std::move(state));
    }
    // The key check only asks that states is present, so an empty array gets past it and is caught
    // here.
    if (controller->states.empty())
        return Fail(file, key + ".states", "a controller needs a state");
    controller->defaultState = record.defaultState.value_or("");
    const auto transitions = record.transitions.value_or(std::vector<AnimatorTransitionRecord>{});
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        // A transition without a from carries an empty name, the mark for leaving any state.
        Engine::AnimatorTransition transition{t.from.value_or(""), t.to, {}};
        for (std::size_t c = 0; c < t.conditions.size(); ++c) {
            const auto& condition = t.conditions[c];
            auto kind = Named<AnimatorConditionKind>(condition.kind,
                                                     {{AnimatorConditionKind::Trigger, "Trigger"},
                                                      {AnimatorConditionKind::IntEquals, "IntEquals"},
                                                      {AnimatorConditionKind::Bool, "Bool"}},
                                                     file,
                                                     key + ".transitions[" + std::to_string(i) +
                                                         "].conditions[" + std::to_string(c) + "].kind");
            if (!kind)
                return kind.error();
            // The two Bool defaults differ: a condition without boolValue asks for true, while a
            // parameter without defaultBool is false.
            transition.Conditions.push_back({*kind, condition.parameter, condition.intValue.value_or(0),
                                             condition.boolValue.value_or(true)});
        }
        controller->transitions.push_back(std::move(transition));
    }
    // From here on the controller is const, since everyone who asks for it shares the one
    // instance.
    return std::shared_ptr<const Engine::AnimatorController>(std::move(controller));
}

} // namespace

// All or nothing: one controller that fails to build discards those built before it, so a caller
// never gets a partly filled table.
Engine::Result<AnimatorControllers> LoadAnimators(const std::filesystem::path& file) {
    auto records = ReadContentFile<std::map<std::string, AnimatorControllerRecord>>(file);
    if (!records)
        return records.error();
    AnimatorControllers controllers;
    for (const auto& [name, record] : *records) {
        auto built = Build(name, record, file, "$[\"" + name + "\"]");
        if (!built)
            return built.error();
        controllers.emplace(name, std::move(*built));
    }
    return controllers;
}

const AnimatorControllers& Animators(const std::string& file) {
    static std::map<std::string, AnimatorControllers> loaded;
    auto it = loaded.find(file);
    // Adding to a std::map leaves its other elements in place, so references returned for earlier
    // files stay valid as more files load.
    if (it == loaded.end())
        it = loaded.emplace(file, LoadedOrStop(LoadAnimators(ContentFolder() / "animators" / file))).first;
    return it->second;
}

std::shared_ptr<const Engine::AnimatorController> Animator(const std::string& file, const std::string& name) {
    const auto& controllers = Animators(file);
    auto it = controllers.find(name);
    if (it == controllers.end())
        ContentFileDetail::Stop(
            {(ContentFolder() / "animators" / file).string() + ": $[\"" + name + "\"]: missing key"});
    return it->second;
}

float ClipLength(const std::string& file, const std::string& controller, const std::string& state) {
    // The shared pointer from Animator is a temporary, yet the state stays valid after this line
    // because the cache keeps its own hold on the controller.
    const auto* found = Animator(file, controller)->FindState(state);
    if (!found)
        ContentFileDetail::Stop({(ContentFolder() / "animators" / file).string() + ": $[\"" + controller +
                                 "\"].states: no state " + state});
    return found->Length;
}

} // namespace Nimbrel::Content

#pragma once

#include "data/SkillInfo.h"

#include <optional>
#include <type_traits>
#include <variant>

namespace Nimbrel::DataModels {

using NimbrelServer::CommandData::ModuleType;
using NimbrelServer::CommandData::Incoming::ModuleValue;
using NimbrelServer::CommandData::Incoming::SkillInfo;

// The value of the first module of that type; null when the skill or the module is absent.
const ModuleValue* FindModuleValue(const std::optional<SkillInfo>& skill, ModuleType type);
// A module whose value has another shape is a fault of the tables: logged, then read as empty.
void LogModuleShapeMismatch(const SkillInfo& skill, ModuleType type);

template <class T> struct OptionalShape : std::false_type { using Shape = T; };
template <class U> struct OptionalShape<std::optional<U>> : std::true_type { using Shape = U; };

// The module's value as shape T (NumericInfo, or an optional shape that is empty without a value);
// the shape's empty value when there is no such module or it has no value.
template <class T> T ModuleStats(const std::optional<SkillInfo>& skill, ModuleType type) {
    using Shape = typename OptionalShape<T>::Shape;
    const ModuleValue* value = FindModuleValue(skill, type);
    if (value == nullptr || std::holds_alternative<std::monostate>(*value))
        return T{};
    if (const Shape* shape = std::get_if<Shape>(value))
        return T{*shape};
    LogModuleShapeMismatch(*skill, type);
    return T{};
}

} // namespace Nimbrel::DataModels

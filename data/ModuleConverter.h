#pragma once

#include "data/DataJson.h"
#include "data/SkillInfo.h"
#include "engine/Result.h"

#include <string_view>
#include <type_traits>

namespace NimbrelServer::CommandData::Incoming {

// Reads one skill module; the shape of its "value" is chosen by the "module" read before it.
// It serves reading only.
class ModuleConverter {
public:
    template <class T> static constexpr bool CanConvert() { return std::is_same_v<T, ModuleInfo>; }

    static Engine::Result<ModuleInfo> ReadJson(const DataJson::Json& moduleObject);
    static Engine::Result<ModuleInfo> ReadJsonText(std::string_view moduleText);
};

} // namespace NimbrelServer::CommandData::Incoming

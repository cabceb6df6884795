#pragma once

#include "platform/JsonValue.h"
#include "shell/analytics/VelmoraLogger.h"

#include <memory>
#include <optional>
#include <string>

namespace Talvex::Velmora {

// An event of the library as the game's observers get it: its type and, when the library sent a
// JSON object, its attributes (in the library's order; values may be objects themselves).
class VelmoraEvent {
public:
    // Logs the type and the attributes at verbose level.
    VelmoraEvent(std::string type, std::optional<Platform::JsonValue> attributes);

    const std::string& Type() const { return _type; }
    // An object, or none.
    const std::optional<Platform::JsonValue>& Attributes() const { return _attributes; }

private:
    void LogAttributes(const Platform::JsonValue& object) const;

    std::shared_ptr<VelmoraLogger> _logger;
    std::string _type;
    std::optional<Platform::JsonValue> _attributes;
};

} // namespace Talvex::Velmora

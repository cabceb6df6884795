/*
 * Stores an event's type and attributes and writes them to the verbose log on construction,
 * walking nested objects recursively.
 */
#include "shell/analytics/VelmoraEvent.h"

#include "shell/analytics/LoggerAndroid.h"

#include <cassert>

namespace Talvex::Velmora {

VelmoraEvent::VelmoraEvent(std::string type, std::optional<Platform::JsonValue> attributes)
    : _logger(Internal::LoggerAndroid::For("VelmoraEvent")), _type(std::move(type)),
      _attributes(std::move(attributes)) {
    // Reads the members from here on, since the parameters have been moved from.
    assert(!_attributes || _attributes->IsObject());
    _logger->Verbose("VelmoraEvent Constructor. EventType: {0}", {_type});
    if (!_attributes)
        _logger->Verbose("VelmoraEvent Attributes null");
    else
        LogAttributes(*_attributes);
}

void VelmoraEvent::LogAttributes(const Platform::JsonValue& object) const {
    for (const auto& [key, value] : object.Members()) {
        // The outer key of a nested object is not logged: {"a": {"b": 1}} gives one line, with key
        // b and value 1.
        if (value.IsObject()) {
            LogAttributes(value); // a nested map's entries are logged the same way
            continue;
        }
        // Strings are logged without JSON quotes; other values, arrays included, use their JSON
        // text.
        std::string text = value.IsString() ? value.AsString().value() : value.Dump();
        _logger->Verbose("VelmoraEvent Attributes > [key= {0}], [value= {1}]", {key, text});
    }
}

} // namespace Talvex::Velmora

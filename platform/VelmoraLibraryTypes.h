#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// An event as the maker's library hands it to an observer: its type and, for some, JSON attributes.
struct VelmoraLibraryEvent {
    std::string Type;
    std::optional<std::string> JsonAttributes;

    const std::string& GetType() const { return Type; }
    const std::optional<std::string>& GetJsonAttributes() const { return JsonAttributes; }
    bool operator==(const VelmoraLibraryEvent&) const = default;
};

// A trigger's data as the library reads it back from the payload text: outer key to inner entries.
using VelmoraTriggerEntries = std::vector<std::pair<std::string, std::string>>;
using VelmoraTriggerData = std::vector<std::pair<std::string, VelmoraTriggerEntries>>;

// One trigger the library received, in arrival order.
struct VelmoraTriggerRecord {
    std::string Name;
    std::optional<std::string> Payload;      // none for a trigger without data
    std::optional<VelmoraTriggerData> Data;  // what the library parsed from the payload
    std::optional<std::string> PayloadError; // set when the payload could not be parsed

    bool operator==(const VelmoraTriggerRecord&) const = default;
};

// A plain library-side object, sent as the sender of posted events.
struct VelmoraPlainObject {
    std::uint64_t Id = 0;
    bool operator==(const VelmoraPlainObject&) const = default;
};

// An event the game posted to the library's dispatcher.
struct VelmoraPostedEvent {
    std::string Type;
    std::uint64_t SenderId = 0; // 0 for no sender
    bool operator==(const VelmoraPostedEvent&) const = default;
};

// A line written through one of the library's loggers.
struct VelmoraLogLine {
    std::string Tag;
    std::string ClassName;
    std::string Text;
    bool operator==(const VelmoraLogLine&) const = default;
};

} // namespace Platform

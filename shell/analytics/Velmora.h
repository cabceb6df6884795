#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Talvex::Velmora {

// A trigger's data: outer keys (bare words of our own) to ordered text entries.
using TriggerEntries = std::vector<std::pair<std::string, std::string>>;
using TriggerData = std::vector<std::pair<std::string, TriggerEntries>>;

// The game's side of the maker's Android library: fire-and-forget triggers.
class Velmora {
public:
    virtual ~Velmora() = default;

    // Made on first use in a run, with the object "Velmora Helper" that runs the main-thread queue.
    static Velmora& Instance();

    virtual void ExecuteTrigger(const std::string& name) = 0;
    // The data reaches the library as one payload text.
    virtual void ExecuteTrigger(const std::string& name, const TriggerData& data) = 0;
};

} // namespace Talvex::Velmora

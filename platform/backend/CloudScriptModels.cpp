#include "platform/backend/CloudScriptModels.h"

namespace Platform::Backend {

void WriteMapped(JsonWriter& writer, const CloudScriptRevisionOption& option) {
    for (const auto& entry : JsonEnumNames(option)) {
        if (entry.value == option) {
            writer.String(entry.name);
            return;
        }
    }
    writer.Int(static_cast<int>(option));
}

} // namespace Platform::Backend

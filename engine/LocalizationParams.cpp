/*
 * Keeps named values, replacing a known name's value in place, and can have the labels on its own
 * object localize again.
 */
#include "engine/LocalizationParams.h"

#include "engine/GameObject.h"
#include "engine/LocalizedText.h"

namespace Engine {

void LocalizationParams::SetParameterValue(const std::string& name, const std::string& value, bool localize) {
    bool found = false;
    for (auto& [key, v] : _parameters)
        if (key == name) {
            v = value;
            found = true;
        }
    if (!found)
        _parameters.emplace_back(name, value);
    // Passing false lets several values be set before one refresh.
    if (localize)
        for (auto* label : gameObject().GetComponents<LocalizedText>())
            label->OnLocalize();
}

} // namespace Engine

#pragma once

#include "engine/Component.h"
#include "engine/Localization.h"

#include <string>

namespace Engine {

// The named values that the LocalizedText on the same object puts into its translation's
// "{[name]}" placeholders. Values stay until overwritten.
class LocalizationParams final : public Component {
public:
    // Sets the value and, when localize is set, shows the label again at once.
    void SetParameterValue(const std::string& name, const std::string& value, bool localize = true);
    const LocalizationParameters& parameters() const { return _parameters; }

private:
    LocalizationParameters _parameters;
};

} // namespace Engine

#include "platform/VelmoraRemoteAttributes.h"

namespace Platform {

std::optional<std::string> VelmoraRemoteAttributes::Get(const std::string& key) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end())
        return std::nullopt;
    return it->second;
}

void VelmoraRemoteAttributes::Set(const std::string& key, std::string value) {
    std::lock_guard lock(_mutex);
    _values[key] = std::move(value);
}

} // namespace Platform

#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Platform {

// The library's remote attributes: text values by key, as its configuration delivered them.
class VelmoraRemoteAttributes {
public:
    std::optional<std::string> Get(const std::string& key) const;
    // The library sets these when a configuration arrives; tests set them directly.
    void Set(const std::string& key, std::string value);

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _values;
};

} // namespace Platform

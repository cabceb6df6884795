#pragma once

#include <memory>

namespace Platform {
class VelmoraRemoteAttributes;
}

namespace Talvex::Velmora {

// The library's remote attributes; the game keeps the handle and reads nothing from it yet.
class RemoteAttributes {
public:
    virtual ~RemoteAttributes() = default;
};

namespace Internal {

class RemoteAttributesAndroid : public RemoteAttributes {
public:
    explicit RemoteAttributesAndroid(std::shared_ptr<Platform::VelmoraRemoteAttributes> api)
        : _remoteAttributesApi(std::move(api)) {}

private:
    std::shared_ptr<Platform::VelmoraRemoteAttributes> _remoteAttributesApi;
};

} // namespace Internal
} // namespace Talvex::Velmora

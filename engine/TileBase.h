#pragma once

#include <string>
#include <utility>

namespace Engine {

// A tile asset, registered as a data asset and painted into tile maps. Code tells tiles by name.
class TileBase {
public:
    explicit TileBase(std::string name) : _name(std::move(name)) {}
    virtual ~TileBase() = default;

    const std::string& name() const { return _name; }

private:
    std::string _name;
};

} // namespace Engine

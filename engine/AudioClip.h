#pragma once

#include <string>
#include <utility>

namespace Engine {

// A sound, registered from content as a data asset: its name and length in seconds.
class AudioClip {
public:
    AudioClip(std::string name, float length) : _name(std::move(name)), _length(length < 0 ? 0 : length) {}

    const std::string& name() const { return _name; }
    float length() const { return _length; }

private:
    std::string _name;
    float _length = 0;
};

} // namespace Engine

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A bus of a mixer that sources play into.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::string mixerName)
        : _name(std::move(name)), _mixerName(std::move(mixerName)) {}

    const std::string& name() const { return _name; }
    const std::string& mixerName() const { return _mixerName; }

private:
    std::string _name;
    std::string _mixerName;
};

// The audio mixer, a data asset: its exposed parameters (volumes in dB) and its groups.
class AudioMixer {
public:
    AudioMixer(std::string name, std::map<std::string, float> exposedParameters,
               const std::vector<std::string>& groupNames);

    const std::string& name() const { return _name; }
    // False, with value untouched, when no parameter of that name is exposed.
    bool GetFloat(const std::string& parameter, float& value) const;
    // False, changing nothing, when no parameter of that name is exposed.
    bool SetFloat(const std::string& parameter, float value);

    std::shared_ptr<const AudioMixerGroup> FindGroup(const std::string& groupName) const;
    const std::vector<std::shared_ptr<const AudioMixerGroup>>& groups() const { return _groups; }

private:
    std::string _name;
    std::map<std::string, float> _parameters;
    std::vector<std::shared_ptr<const AudioMixerGroup>> _groups;
};

} // namespace Engine

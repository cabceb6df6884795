/*
 * Fills a mixer's parameter table and groups at construction, then serves lookups by name. The set
 * of parameter names is fixed from then on: SetFloat overwrites entries but never adds one, so a
 * misspelt name logs a warning instead.
 */
#include "engine/AudioMixer.h"

#include "engine/Log.h"

namespace Engine {

AudioMixer::AudioMixer(std::string name, std::map<std::string, float> exposedParameters,
                       const std::vector<std::string>& groupNames)
    : _name(std::move(name)), _parameters(std::move(exposedParameters)) {
    // Reads _name because the name argument has already been moved from.
    for (auto& group : groupNames)
        _groups.push_back(std::make_shared<AudioMixerGroup>(group, _name));
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    auto it = _parameters.find(parameter);
    if (it == _parameters.end())
        return false;
    value = it->second;
    return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    auto it = _parameters.find(parameter);
    if (it == _parameters.end()) {
        Log::Warning("mixer '" + _name + "' exposes no parameter '" + parameter + "'");
        return false;
    }
    it->second = value;
    return true;
}

std::shared_ptr<const AudioMixerGroup> AudioMixer::FindGroup(const std::string& groupName) const {
    // Scans in construction order, so the first of two groups sharing a name wins.
    for (auto& g : _groups)
        if (g->name() == groupName)
            return g;
    return nullptr;
}

} // namespace Engine

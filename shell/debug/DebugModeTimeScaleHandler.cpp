/*
 * Turns a slider position into an index into _scalesAvailable and sets the runtime's time scale
 * from it. Start applies the stored index, and each slider change applies and stores a new one.
 */
#include "shell/debug/DebugModeTimeScaleHandler.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Slider.h"
#include "engine/Text.h"

#include <algorithm>
#include <cassert>
#include <sstream>

namespace {
constexpr const char* kKey = "DebugTimeScale";
// In the default table index 3 is scale 1, normal speed.
constexpr int kDefaultIndex = 3;
} // namespace

void DebugModeTimeScaleHandler::Start() {
    assert(!_scalesAvailable.empty());
    // Applied before the slider check, so the stored scale takes effect even without a slider.
    Apply(Engine::Runtime::Current().settings().GetInt(kKey, kDefaultIndex));
    if (!_slider)
        return;
    // The last valid index: six scales give a maximum of 5.
    _slider->SetMaxValue(static_cast<float>(_scalesAvailable.size() - 1));
    _slider->SetValueWithoutNotify(
        static_cast<float>(std::clamp(Engine::Runtime::Current().settings().GetInt(kKey, kDefaultIndex), 0,
                                      static_cast<int>(_scalesAvailable.size()) - 1)));
    // Added last, so that setting up the slider doesn't write to the settings.
    _slider->onValueChanged.AddListener([this](float) { OnValueChanged(); }, this);
}

void DebugModeTimeScaleHandler::OnValueChanged() {
    if (!_slider)
        return;
    // The cast drops the fraction, so 2.7 selects index 2.
    int index = static_cast<int>(_slider->value());
    Apply(index);
    if (auto stored = Engine::Runtime::Current().settings().SetInt(kKey, index); !stored)
        Engine::Log::Error("Settings: could not store \"DebugTimeScale\": " + stored.error().Message);
}

void DebugModeTimeScaleHandler::Apply(int index) {
    // A stored index outside the table is taken as its nearest end rather than read past it.
    index = std::clamp(index, 0, static_cast<int>(_scalesAvailable.size()) - 1);
    float scale = _scalesAvailable[static_cast<std::size_t>(index)];
    Engine::Runtime::Current().SetTimeScale(scale);
    if (_label) {
        std::ostringstream text;
        text << "TimeScale: " << scale;
        _label->text = text.str();
    }
}

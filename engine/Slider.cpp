/*
 * Changes to the value, whether from code, a moved limit or the pointer, all pass through Set,
 * which clamps, rounds for whole numbers and notifies only on a real change. Presses and drags are
 * first mapped from screen x to a value between the limits.
 */
#include "engine/Slider.h"

#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Slider::normalizedValue() const {
    // Equal limits would divide by zero, so they read as 0.
    return _maxValue == _minValue ? 0 : (_value - _minValue) / (_maxValue - _minValue);
}

void Slider::SetMinValue(float value) {
    _minValue = value;
    Set(_value, true);
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
}

void Slider::Set(float value, bool notify) {
    // The limits may be set in reverse order, but std::clamp requires lo <= hi.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    float v = std::clamp(value, lo, hi);
    if (_wholeNumbers)
        v = std::round(v);
    // The value is stored before listeners run, so one that sets the same value again stops here.
    if (v == _value)
        return;
    _value = v;
    if (notify)
        onValueChanged.Invoke(_value);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    if (!IsInteractable())
        return;
    Rect r = rectTransform().screenRect();
    if (r.width <= 0)
        return;
    // On a rectangle from x 100 to 300, a press at 150 gives 0.25; dragging past an edge holds
    // that limit.
    float t = std::clamp((screenPoint.x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(Lerp(_minValue, _maxValue, t));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    SetFromPointer(eventData.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {}

void Slider::OnDrag(PointerEventData& eventData) {
    SetFromPointer(eventData.position);
}

} // namespace Engine

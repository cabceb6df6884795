#pragma once

#include "engine/EventInterfaces.h"
#include "engine/Selectable.h"
#include "engine/UIEvent.h"

namespace Engine {

// A value between a minimum and a maximum, set by code or by pressing and dragging along the
// slider's rectangle from left (minimum) to right (maximum).
class Slider final : public Selectable,
                     public IPointerDownHandler,
                     public IInitializePotentialDragHandler,
                     public IDragHandler {
public:
    UIEvent<float> onValueChanged;

    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    bool wholeNumbers() const { return _wholeNumbers; }
    float value() const { return _value; }
    float normalizedValue() const;
    // Changing a limit clamps the value again and notifies when that changes it.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);
    // Clamped (and rounded for whole numbers); raises onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    void SetFromPointer(Vector2 screenPoint);

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
};

} // namespace Engine

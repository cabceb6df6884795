#pragma once

#include "engine/Math.h"
#include "engine/Tween.h"

#include <functional>

namespace Engine {

// Tweens one value of type T (float, Vector2, Vector3 or Color) through a setter, from a start value given
// up front or read once through the getter when the tween starts (after its delay).
template <class T> class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T end, double duration, Ease defaultEase, bool ignoreTimeScale);
    ValueTween(T start, Setter setter, T end, double duration, Ease defaultEase, bool ignoreTimeScale);

protected:
    void Begin() override;
    void Apply(double loopTime) override;
    void ApplyStart() override;

private:
    Getter _getter;
    Setter _setter;
    T _start{};
    T _end{};
};

extern template class ValueTween<float>;
extern template class ValueTween<Vector2>;
extern template class ValueTween<Vector3>;
extern template class ValueTween<Color>;

} // namespace Engine

/*
 * Moves one value from a start to an end by handing each eased result to a setter. Begin fixes the
 * start, Apply turns a time within the loop into a value, and ApplyStart writes the start back.
 */
#include "engine/ValueTween.h"

#include <cassert>
#include <utility>

namespace Engine {

template <class T>
ValueTween<T>::ValueTween(Getter getter, Setter setter, T end, double duration, Ease defaultEase,
                          bool ignoreTimeScale)
    : Tween(duration, defaultEase, ignoreTimeScale), _getter(std::move(getter)), _setter(std::move(setter)),
      _end(end) {
    assert(_getter && _setter);
}

template <class T>
ValueTween<T>::ValueTween(T start, Setter setter, T end, double duration, Ease defaultEase,
                          bool ignoreTimeScale)
    : Tween(duration, defaultEase, ignoreTimeScale), _setter(std::move(setter)), _start(start), _end(end) {
    assert(_setter);
}

template <class T> void ValueTween<T>::Begin() {
    // An empty getter means the start was passed to the constructor, so it is kept.
    if (_getter)
        _start = _getter();
}

template <class T> void ValueTween<T>::Apply(double loopTime) {
    // The end is set as given, not as a lerp that could round away from it.
    if (loopTime >= Length()) {
        _setter(_end);
        return;
    }
    // With a length of 2, a loopTime of 0.5 gives t = 0.25. A zero length has already returned
    // above, so it never divides here.
    float t = static_cast<float>(loopTime / Length());
    _setter(Lerp(_start, _end, EvaluateEase(GetEase(), t)));
}

template <class T> void ValueTween<T>::ApplyStart() {
    _setter(_start);
}

template class ValueTween<float>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Color>;

} // namespace Engine

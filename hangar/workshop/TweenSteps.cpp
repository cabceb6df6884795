/*
 * Builds the tweens the workshop widgets share, for scale, vertical position and alpha. Each
 * function reads the starting value through a getter, writes through a setter, tags the tween with
 * the animated object and returns it so that callers can adjust it or append it to a sequence. The
 * accessors hold bare pointers, so a tween must be stopped before its object goes away.
 */
#include "hangar/workshop/TweenSteps.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/TweenManager.h"

namespace Nimbrel::Workshop::TweenSteps {

namespace {
Engine::TweenManager& Tweens() {
    return Engine::Runtime::Current().tweens();
}
} // namespace

Engine::Tween& Scale(Engine::GameObject& object, Engine::Vector3 to, float duration, Engine::Ease ease) {
    Engine::GameObject* o = &object;
    return Tweens()
        .To<Engine::Vector3>([o] { return o->transform.localScale; },
                             [o](Engine::Vector3 s) { o->transform.localScale = s; }, to, duration)
        .SetEase(ease)
        .SetTarget(o);
}

// Only the y component is written, which leaves x free to be animated by ScaleX at the same time.
Engine::Tween& ScaleY(Engine::GameObject& object, float to, float duration, Engine::Ease ease) {
    Engine::GameObject* o = &object;
    return Tweens()
        .To<float>([o] { return o->transform.localScale->y; },
                   [o](float y) { o->transform.localScale.Set(&Engine::Vector3::y, y); }, to, duration)
        .SetEase(ease)
        .SetTarget(o);
}

Engine::Tween& ScaleX(Engine::GameObject& object, float to, float duration, Engine::Ease ease) {
    Engine::GameObject* o = &object;
    return Tweens()
        .To<float>([o] { return o->transform.localScale->x; },
                   [o](float x) { o->transform.localScale.Set(&Engine::Vector3::x, x); }, to, duration)
        .SetEase(ease)
        .SetTarget(o);
}

Engine::Tween& AnchorY(Engine::RectTransform& rect, float to, float duration, Engine::Ease ease) {
    Engine::RectTransform* r = &rect;
    // x is read afresh on every write, so a horizontal move made during the tween is kept.
    return Tweens()
        .To<float>([r] { return r->anchoredPosition().y; },
                   [r](float y) {
                       r->SetAnchoredPosition({r->anchoredPosition().x, y});
                   },
                   to, duration)
        .SetEase(ease)
        .SetTarget(&rect.gameObject());
}

// No ease is set, so the tween keeps its default one. The target is the graphic's object, not the
// graphic, matching the other functions for a kill by target.
Engine::Tween& Fade(Engine::Graphic& graphic, float alpha, float duration) {
    Engine::Graphic* g = &graphic;
    return Tweens()
        .To<float>([g] { return g->color->a; }, [g](float a) { g->color.Set(&Engine::Color::a, a); }, alpha,
                   duration)
        .SetTarget(&graphic.gameObject());
}

} // namespace Nimbrel::Workshop::TweenSteps

/*
 * Slides the character in for each message and, when the entry changes, also fades the picture and
 * slides the name tag and the box. Tweens are registered under the pointer of the object they
 * move, and that pointer is the key by which a new slide or KillAnimations stops them. Rest places
 * are read once and serve as the goal of later slides.
 */
#include "shell/tutorial/DialogAnimation.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

namespace Nimbrel::Scene {

namespace {
Engine::TweenManager& Tweens() {
    return Engine::Runtime::Current().tweens();
}
void Kill(const void* target) {
    if (target)
        Tweens().Kill(target);
}
void ResetScale(Engine::GameObject* object) {
    if (!object)
        return;
    Kill(object);
    object->transform.localScale = Engine::Vector3::One();
}
} // namespace

void DialogAnimation::Start() {
    m_startX = Engine::Screen::width();
    TakeRestPlaces();
}

// The name tag and the box slide along their anchored x, which layout keeps stable.
namespace {
float PlaceX(const Engine::GameObject& object) {
    if (auto* rect = Engine::RectTransform::Of(object))
        return rect->anchoredPosition().x;
    return object.position().x;
}
// Has to choose between anchored and world x exactly as PlaceX does, since a slide reads through
// one and writes through the other.
void SetPlaceX(Engine::GameObject& object, float x) {
    if (auto* rect = Engine::RectTransform::Of(object)) {
        auto p = rect->anchoredPosition();
        p.x = x;
        rect->SetAnchoredPosition(p);
        return;
    }
    auto p = object.position();
    p.x = x;
    object.SetPosition(p);
}
} // namespace

// Called from both Start and Animate, because a dialogue may be animated before its first frame;
// whichever comes first takes the places.
void DialogAnimation::TakeRestPlaces() {
    if (_restTaken)
        return;
    _restTaken = true;
    if (m_nameTag)
        _nameTagX = PlaceX(*m_nameTag);
    if (m_dialogBox)
        _dialogBoxX = PlaceX(*m_dialogBox);
}

void DialogAnimation::MoveXFrom(Engine::GameObject* object, float startX, float placeX, float duration) {
    if (!object)
        return;
    Kill(object);
    // The tween below is given a getter and a goal but no start value, so the object must already
    // stand at startX.
    SetPlaceX(*object, startX);
    Tweens()
        .To<float>([object] { return PlaceX(*object); }, [object](float x) { SetPlaceX(*object, x); }, placeX,
                   duration)
        .SetTarget(object);
}

void DialogAnimation::Animate(std::function<void()> callback, bool useSameBody, bool showArrow) {
    const float width = Engine::Screen::width();
    if (m_character) {
        Engine::GameObject* character = m_character;
        Kill(character);
        // Starts 300 units right of its goal: on a width of 1080 it goes from 1380 to 1080. This
        // also puts y and z to 0.
        character->SetPosition({width + 300, 0, 0});
        Tweens()
            .To<float>([character] { return character->position().x; },
                       [character](float x) {
                           auto p = character->position();
                           p.x = x;
                           character->SetPosition(p);
                       },
                       width, m_duration)
            .SetTarget(character)
            .OnComplete([callback = std::move(callback)] {
                if (callback)
                    callback();
            });
    } else if (callback) {
        // With no character there is no slide to wait for, so the callback runs at once.
        callback();
    }

    for (auto* object : {m_nameFrame, m_nameBorder, m_dialogFrame, m_dialogBorder})
        ResetScale(object);

    if (!useSameBody) {
        if (m_material) {
            Engine::Graphic* material = m_material;
            Kill(material);
            material->color = Engine::Color::FromBytes(255, 255, 255, 255);
            // The tint stays white while alpha rises from 0 to 1, in the same time as the
            // character's slide.
            Tweens()
                .FromTo<Engine::Color>(
                    Engine::Color(1, 1, 1, 0), [material](Engine::Color c) { material->color = c; },
                    Engine::Color::White(), m_duration)
                .SetTarget(material);
        }
        TakeRestPlaces();
        MoveXFrom(m_nameTag, m_startX, _nameTagX, m_duration);
        // The box takes 1.3 times as long as the name tag, 0.39 s against 0.3 s by default, so it
        // settles last.
        MoveXFrom(m_dialogBox, m_startX, _dialogBoxX, m_duration * 1.3f);
    }

    if (m_dialogArrow) {
        m_dialogArrow->SetActive(showArrow);
        if (showArrow)
            ResetScale(m_dialogArrow);
    }
}

void DialogAnimation::KillAnimations() {
    // The casts give the GameObject and Graphic pointers one common type for the list. Parts left
    // unset are null and are skipped by Kill.
    for (const void* target :
         {static_cast<const void*>(m_character), static_cast<const void*>(m_nameTag),
          static_cast<const void*>(m_dialogBox), static_cast<const void*>(m_nameFrame),
          static_cast<const void*>(m_dialogFrame), static_cast<const void*>(m_nameBorder),
          static_cast<const void*>(m_dialogBorder), static_cast<const void*>(m_dialogArrow),
          static_cast<const void*>(m_material)})
        Kill(target);
}

} // namespace Nimbrel::Scene

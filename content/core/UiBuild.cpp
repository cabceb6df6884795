/*
 * Small helpers with which templates build their UI objects: they create a child, place its
 * rectangle and add a picture or a label. They return references to what they made or changed, so
 * a caller can go on setting it up.
 */
#include "content/core/UiBuild.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace Nimbrel::Content::UiBuild {

// Creates the object through the current runtime, so one must exist; SizedChild and Label take
// their scene as an argument instead.
Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name) {
    return Engine::Runtime::Current().CreateObject(name, &parent);
}

// Leaves the anchors alone; use Box on the object when it needs a particular anchor.
Engine::GameObject& SizedChild(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                               Engine::Vector2 size, Engine::Vector2 position) {
    auto& object = scene.CreateObject(name, &parent);
    auto& rect = Engine::RectTransform::Ensure(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

Engine::RectTransform& Stretch(Engine::GameObject& o) {
    auto& rect = Engine::RectTransform::Ensure(o);
    // Anchors at opposite corners with a zero size delta make the rectangle follow its parent's
    // size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

Engine::RectTransform& Box(Engine::GameObject& o, Engine::Vector2 anchor, Engine::Vector2 position,
                           Engine::Vector2 size) {
    auto& rect = Engine::RectTransform::Ensure(o);
    // Both anchors share one point, so size is the rectangle's own size and not a margin against
    // the parent.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Engine::Image& Picture(Engine::GameObject& o, const std::string& sprite, bool raycastTarget) {
    auto& image = o.AddComponent<Engine::Image>();
    image.sprite = sprite;
    image.raycastTarget = raycastTarget;
    return image;
}

Engine::Text& Label(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                    Engine::Vector2 size, Engine::Vector2 position) {
    auto& text = SizedChild(scene, parent, name, size, position).AddComponent<Engine::Text>();
    // Labels do not take part in raycasts, so they cannot catch a pointer meant for something
    // behind them.
    text.raycastTarget = false;
    return text;
}

} // namespace Nimbrel::Content::UiBuild

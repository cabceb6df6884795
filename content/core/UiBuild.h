#pragma once

#include "engine/Math.h"

#include <string>

namespace Engine {
class GameObject;
class Image;
class Text;
class RectTransform;
class Scene;
} // namespace Engine

// The small steps every authored screen is built from.
namespace Nimbrel::Content::UiBuild {

// A new object under parent in the current runtime.
Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name);
// A new object of the scene under parent, of that size at that position from the default anchors.
Engine::GameObject& SizedChild(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                               Engine::Vector2 size, Engine::Vector2 position);
// Fills its parent.
Engine::RectTransform& Stretch(Engine::GameObject& o);
// A fixed size at position from a single anchor.
Engine::RectTransform& Box(Engine::GameObject& o, Engine::Vector2 anchor, Engine::Vector2 position,
                           Engine::Vector2 size);
// An image that lets taps through unless raycastTarget.
Engine::Image& Picture(Engine::GameObject& o, const std::string& sprite, bool raycastTarget = false);
// A text of that size at that position that lets taps through.
Engine::Text& Label(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                    Engine::Vector2 size, Engine::Vector2 position);

} // namespace Nimbrel::Content::UiBuild

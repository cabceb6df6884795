#pragma once

#include "engine/Ease.h"
#include "engine/Math.h"

namespace Engine {
class GameObject;
class Graphic;
class RectTransform;
class Tween;
} // namespace Engine

// The few tweens the workshop's widgets run, each with the object it animates as its target so a
// kill by target stops it.
namespace Nimbrel::Workshop::TweenSteps {

Engine::Tween& Scale(Engine::GameObject& object, Engine::Vector3 to, float duration, Engine::Ease ease);
Engine::Tween& ScaleY(Engine::GameObject& object, float to, float duration, Engine::Ease ease);
Engine::Tween& ScaleX(Engine::GameObject& object, float to, float duration, Engine::Ease ease);
Engine::Tween& AnchorY(Engine::RectTransform& rect, float to, float duration, Engine::Ease ease);
Engine::Tween& Fade(Engine::Graphic& graphic, float alpha, float duration);

} // namespace Nimbrel::Workshop::TweenSteps

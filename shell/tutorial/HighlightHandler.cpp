/*
 * Lays out one spotlight step and starts its tweens: the spot moves for 0.5 s, the message fades
 * in after 0.5 s, and the continue button opens after 1 s. The three parts are independent, and a
 * null reference skips its part. Each part first kills the tweens targeted at its own object, so a
 * step shown early takes over from the one still running.
 */
#include "shell/tutorial/HighlightHandler.h"

#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

namespace Nimbrel::Scene {

namespace {
Engine::TweenManager& Tweens() {
    return Engine::Runtime::Current().tweens();
}
} // namespace

// Center and values outside the enumeration both leave the switch and give MiddleCenter. With no
// default label, a compiler can warn when a new alignment lacks a case.
Engine::TextAnchor HighlightHandler::TextAnchorOf(ALIGNMENT alignment) {
    using Engine::TextAnchor;
    switch (alignment) {
    case ALIGNMENT::Top:
        return TextAnchor::UpperCenter;
    case ALIGNMENT::TopLeft:
        return TextAnchor::UpperLeft;
    case ALIGNMENT::TopRight:
        return TextAnchor::UpperRight;
    case ALIGNMENT::Bottom:
        return TextAnchor::LowerCenter;
    case ALIGNMENT::BottomLeft:
        return TextAnchor::LowerLeft;
    case ALIGNMENT::BottomRight:
        return TextAnchor::LowerRight;
    case ALIGNMENT::Left:
        return TextAnchor::MiddleLeft;
    case ALIGNMENT::Right:
        return TextAnchor::MiddleRight;
    case ALIGNMENT::Center:
        break;
    }
    return TextAnchor::MiddleCenter;
}

void HighlightHandler::ShowHelper(const TutorialDescriptor& td) {
    if (spot) {
        Engine::RectTransform* s = spot;
        // The anchor, position and scale tweens all carry the spot as target, so this one call
        // stops all three. Otherwise an earlier step's tweens would go on writing the same values.
        Tweens().Kill(s);
        const Engine::Vector2 startAnchor = AnchorOf(td.startAlignment);
        const Engine::Vector2 endAnchor = AnchorOf(td.endAlignment);
        // Both anchors get the same point, here and in the tween, so the spot is pinned to a point
        // and never stretched between two.
        s->SetAnchors(startAnchor, startAnchor);
        Tweens()
            .FromTo<Engine::Vector2>(
                startAnchor, [s](Engine::Vector2 a) { s->SetAnchors(a, a); }, endAnchor, 0.5f)
            .SetTarget(s);
        s->SetAnchoredPosition(td.startPosition);
        Tweens()
            .FromTo<Engine::Vector2>(
                td.startPosition, [s](Engine::Vector2 p) { s->SetAnchoredPosition(p); }, td.endPosition, 0.5f)
            .SetEase(Engine::Ease::InOutBack)
            .SetTarget(s);
        const Engine::Vector3 startScale(td.startScale.x, td.startScale.y, 0);
        s->SetLocalScale(startScale);
        Tweens()
            .FromTo<Engine::Vector3>(
                startScale, [s](Engine::Vector3 v) { s->SetLocalScale(v); },
                Engine::Vector3(td.endScale.x, td.endScale.y, 0), 0.5f)
            .SetEase(Engine::Ease::InOutBack)
            .SetTarget(s);
    }

    if (message) {
        Engine::Text* label = message;
        Tweens().Kill(label);
        auto& box = label->rectTransform();
        const Engine::Vector2 anchor = AnchorOf(td.messageAlignment);
        box.SetAnchors(anchor, anchor);
        box.SetSizeDelta(td.messageSize);
        box.SetAnchoredPosition(td.messagePosition);
        if (messageLocalize)
            messageLocalize->SetTerm(td.message);
        label->alignment = TextAnchorOf(td.textAlignment);
        // The text starts fully transparent. Its fade waits out the spot's 0.5 s move and lasts
        // 0.6 s, so the message is opaque 1.1 s after the step begins.
        label->color = Engine::Color(1, 1, 1, 0);
        Tweens()
            .FromTo<float>(
                0.0f, [label](float a) { label->color.Set(&Engine::Color::a, a); }, 1.0f, 0.6f)
            .SetDelay(0.5f)
            .SetTarget(label);
    }

    if (button) {
        Engine::RectTransform* b = button;
        Tweens().Kill(b);
        const Engine::Vector2 anchor = AnchorOf(td.buttonAlignment);
        b->SetAnchors(anchor, anchor);
        b->SetAnchoredPosition(td.buttonPosition);
        // A y scale of 0 flattens the button to nothing while x is already at its final 2. The
        // tween raises y from 0 to 2 between 1.0 s and 1.3 s, and OutBack overshoots 2 shortly
        // before settling.
        b->SetLocalScale({2, 0, 1});
        // Hidden for a second so that the player reads the message before continuing.
        Tweens()
            .To<float>([b] { return b->localScale().y; },
                       [b](float y) {
                           // The scale is read back on each update so that only y changes.
                           auto scale = b->localScale();
                           scale.y = y;
                           b->SetLocalScale(scale);
                       },
                       2.0f, 0.3f)
            .SetDelay(1.0f)
            .SetEase(Engine::Ease::OutBack)
            .SetTarget(b);
    }
}

} // namespace Nimbrel::Scene

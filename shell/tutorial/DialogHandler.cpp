/*
 * Puts one message on screen: picks the body and face by enum value, then writes the translated
 * line and name. It also offers two effects, a shake of the character and a fade of the click
 * area, both registered under the object they change. Parts that are not set on the template are
 * skipped.
 */
#include "shell/tutorial/DialogHandler.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

#include <cassert>

namespace Nimbrel::Scene {

namespace {
// The line in the current language; a term without a translation shows as written.
std::string Translate(const std::string& term) {
    auto translation = Engine::Runtime::Current().localization().TryGetTranslation(term);
    return translation ? *translation : term;
}
} // namespace

void DialogHandler::ShowDialog(const MessageDescriptor& md, int messageIndex) {
    assert(messageIndex >= 0 && messageIndex < static_cast<int>(md.messages.size()));
    const Message& m = md.messages[static_cast<std::size_t>(messageIndex)];
    if (character) {
        // All bodies go off first, so one left by an earlier message cannot show beside the new
        // one.
        for (auto* body : character->children())
            body->SetActive(false);
        // The enum value is the child index: BODY_3 picks child 2. If there is no such child, no
        // body is shown.
        if (auto* body = character->GetChild(static_cast<std::size_t>(m.body))) {
            body->SetActive(true);
            auto faceIndex = static_cast<std::size_t>(m.face);
            // FACE_4 picks faces[3]; an index past the end of the list keeps the face's earlier
            // sprite.
            if (auto* faceObject = body->GetChild(0); faceObject && faceIndex < faces.size())
                if (auto* face = faceObject->GetComponent<Engine::Image>()) {
                    face->sprite = faces[faceIndex];
                    // The native size comes from the sprite, so it is set after the sprite
                    // changes.
                    face->SetNativeSize();
                }
        }
    }
    if (message)
        message->text = Translate(m.text);
    if (characterName)
        characterName->text = Translate(m.name);
}

void DialogHandler::ShakeCharacter() {
    if (!character)
        return;
    Engine::GameObject* target = character;
    // Strength is 7 on x and y and 0 on z, so the shake leaves the depth alone.
    Engine::Runtime::Current()
        .tweens()
        .Shake([target] { return target->position(); },
               [target](Engine::Vector3 p) { target->SetPosition(p); }, 1.0f, {7, 7, 0}, 90, 90, true)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(target);
}

// Without a click area the callback runs at once, so the caller's next step still happens. Only
// the alpha changes; no object is deactivated here.
void DialogHandler::HideDialog(std::function<void()> callback) {
    if (!clickArea) {
        if (callback)
            callback();
        return;
    }
    Engine::Image* area = clickArea;
    Engine::Runtime::Current()
        .tweens()
        .To<float>([area] { return area->color->a; },
                   [area](float a) { area->color.Set(&Engine::Color::a, a); }, 0.0f, 0.3f)
        .SetTarget(area)
        .OnComplete([callback = std::move(callback)] {
            if (callback)
                callback();
        });
}

} // namespace Nimbrel::Scene

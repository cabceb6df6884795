/*
 * Sets the sprite's size once, at Start, so a later change of aspect is not followed.
 */
#include "shell/ui/SpriteUtils.h"

#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"

void SpriteUtils::Start() {
    auto* camera = Engine::Camera::main();
    if (!fullScreen || !spriteRenderer || !camera)
        return;
    // The orthographic size is half the view's height: 5 at aspect 2 gives 20 by 10.
    float height = 2 * camera->orthographicSize;
    spriteRenderer->size = {height * camera->aspect(), height};
}

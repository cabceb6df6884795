/*
 * Creates a single object that carries the notification permission component; no picture, text or
 * button is built here.
 */
#include "content/templates/shell/NotificationPermissionTemplate.h"

#include "engine/Scene.h"
#include "shell/services/NotificationPermission.h"

namespace Nimbrel::Content {

void BuildNotificationPermissionScene(Engine::Scene& scene) {
    scene.CreateObject("NotificationPermission").AddComponent<Scene::NotificationPermission>();
}

} // namespace Nimbrel::Content

#pragma once

namespace Engine {
class Scene;
}

namespace Nimbrel::Content {

// The NOTIFICATION_PERMISSION popup: its screen root only, the question itself is the message box's.
void BuildNotificationPermissionScene(Engine::Scene& scene);

} // namespace Nimbrel::Content

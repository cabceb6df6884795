/*
 * Applies one of two camera setups by name; a name outside the handled ones changes nothing.
 */
#include "shell/common/CameraState.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <cassert>

void CameraState::UpdateCameraState(const std::string& m_state) {
    auto* camera = gameObject().GetComponent<Engine::Camera>();
    assert(camera && "CameraState sits on the main camera");
    if (m_state == "normal") {
        Engine::Vector3 position = gameObject().position();
        // Recentres x and y but keeps z, so a camera at (3, 2, -10) moves to (0, 0, -10). The
        // battle setup leaves the position alone.
        gameObject().SetPosition({0, 0, position.z});
        camera->orthographicSize = NormalOrthographicSize;
        camera->clearFlags = Engine::CameraClearFlags::Skybox;
    } else if (m_state == "battle") {
        camera->orthographicSize = BattleOrthographicSize;
        camera->clearFlags = Engine::CameraClearFlags::DepthOnly;
    } else if (m_state == "default") {
        // Reached by the literal name "default", not by unknown names, which pass silently.
        Engine::Log::Error("Camera default case. Error.");
    }
}

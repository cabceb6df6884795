#pragma once

#include "shell/scenes/SceneBase.h"

namespace Nimbrel::Scene {

// The loading screen; it has no behaviour of its own.
class Loading : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {};

} // namespace Nimbrel::Scene

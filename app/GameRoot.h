#pragma once

#include "app/Options.h"
#include "engine/Result.h"
#include "platform/backend/BackendSettings.h"

namespace Engine {
class Runtime;
}

namespace Nimbrel::App {

// The game's root scene and scene table over a run's service settings: the shared player data, the
// "PlayFab" template, the shell's root scene with the intro as its first screen. Opens the root scene.
// The hangar's scene names open the chosen hangar. Fails, before anything opens, when the scene table
// names a scene without a builder.
Engine::Result<void> OpenGameRoot(Engine::Runtime& runtime, const Platform::Backend::BackendSettings& backend,
                                  HangarKind hangar = HangarKind::Slot);

} // namespace Nimbrel::App

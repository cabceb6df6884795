#pragma once

namespace Nimbrel::Scene {

// The two sides of a battle as the HUD and the battle controller name them.
enum class PlayerType { Local = 0, Rival = 1 };

} // namespace Nimbrel::Scene

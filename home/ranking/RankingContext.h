#pragma once

#include "shell/scenes/SceneContext.h"

namespace Nimbrel::Scene {

// What an opener may ask of the ranking screen; the view takes both switches and shows nothing
// different for them yet.
class RankingContext : public Talvex::SceneManagement::SceneContext {
public:
    bool showBackButton = false;
    bool showBackground = false;
};

} // namespace Nimbrel::Scene

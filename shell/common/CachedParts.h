#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

// Warms up nimbrel part templates so screens that show nimbrels create them without a stall. A
// data asset shared by the screens that reference it, living for the whole run.
class CachedParts {
public:
    std::vector<std::string> loadedParts;                   // resource paths already requested
    std::vector<Engine::Ref<Engine::GameObject>> loadedGOs; // the instances kept

    // Start it on one of the caller's components; it stops when that component goes away. Each
    // path is loaded at most once per run, found or not.
    Engine::Routine PreloadNimbrelPart(std::string path);
    // Destroys the kept instances; the paths stay known, so they are not loaded again.
    void DestroyParts();
    // Forgets both lists without destroying the instances.
    void Clear();

    static constexpr double DeactivateAfterSeconds = 2;
};

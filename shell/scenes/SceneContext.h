#pragma once

#include <memory>

namespace Talvex::SceneManagement {

// Base of every record handed to a screen. Authored records are shared: what a screen
// writes into one stays for the rest of the run.
class SceneContext {
public:
    virtual ~SceneContext() = default;
};

using SceneContextPtr = std::shared_ptr<SceneContext>;

} // namespace Talvex::SceneManagement

#pragma once

#include "engine/Component.h"

namespace Talvex::Velmora::Internal {

// Runs DispatchQueue once per frame. One per run; it tells the library the game is ready 0.1 s
// (game time) after it starts.
class DispatchQueueExecutor : public Engine::Component {
public:
    static DispatchQueueExecutor* Instance();

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Talvex::Velmora::Internal

#pragma once

#include "shell/scenes/SceneContext.h"

#include <memory>
#include <string>

namespace Nimbrel::Scene {

// The context of the VERSUS popup: both names as they are shown.
class VersusContext : public Talvex::SceneManagement::SceneContext {
public:
    std::string playerName;
    std::string rivalName;

    static std::shared_ptr<VersusContext> Init(std::string player, std::string rival) {
        auto context = std::make_shared<VersusContext>();
        context->playerName = std::move(player);
        context->rivalName = std::move(rival);
        return context;
    }
};

} // namespace Nimbrel::Scene

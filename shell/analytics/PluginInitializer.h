#pragma once

#include "engine/Component.h"

// Starts the tween library and the social-network SDK when the root scene starts.
class PluginInitializer : public Engine::Component {
protected:
    void Start() override;
};

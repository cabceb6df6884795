#pragma once

#include "engine/Component.h"

// Marks the object that carries the debug panel; it has no behaviour.
class DebugModeActivator : public Engine::Component {};

/*
 * Asks the runtime to destroy the object carrying this component.
 */
#include "shell/common/SelfDestruct.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

void SelfDestruct::DestroySelf() {
    Engine::Runtime::Current().Destroy(&gameObject());
}

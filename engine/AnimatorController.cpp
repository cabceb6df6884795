/*
 * Finds states and parameters by exact name; the first match wins, and the pointer refers into the
 * controller's own vectors.
 */
#include "engine/AnimatorController.h"

namespace Engine {

const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
    for (auto& s : states)
        if (s.Name == stateName)
            return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& parameterName) const {
    for (auto& p : parameters)
        if (p.Name == parameterName)
            return &p;
    return nullptr;
}

} // namespace Engine

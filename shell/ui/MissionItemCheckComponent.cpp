/*
 * Reads one stored boolean at Awake and sets its own object's active state from it; later changes
 * to the setting are not followed.
 */
#include "shell/ui/MissionItemCheckComponent.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "shell/common/SettingsStoreUtil.h"

namespace Nimbrel {

void MissionItemCheckComponent::Awake() {
    const bool shown =
        Engine::Runtime::Current().settings().HasKey(key) && SettingsStoreUtil::GetBool(key, false);
    gameObject().SetActive(shown);
}

} // namespace Nimbrel

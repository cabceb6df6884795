/*
 * Turns a scene value into its enumerator's spelling. The results are string literals, so callers
 * may keep the pointer for the whole run and must not free it.
 */
#include "shell/scenes/SceneName.h"

namespace Nimbrel::SceneManagement {

const char* SceneNameText(SceneName name) {
    // There is no default case, so a compiler that warns about unhandled enumerators can report a
    // scene added to the enum but not here.
    switch (name) {
    case SceneName::INTRO:
        return "INTRO";
    case SceneName::ARENA:
        return "ARENA";
    case SceneName::MISSIONS:
        return "MISSIONS";
    case SceneName::MENU_BAR:
        return "MENU_BAR";
    case SceneName::RANKING:
        return "RANKING";
    case SceneName::SETTINGS:
        return "SETTINGS";
    case SceneName::NEWS:
        return "NEWS";
    case SceneName::CHANGE_NAME:
        return "CHANGE_NAME";
    case SceneName::MISSION:
        return "MISSION";
    case SceneName::FLEET:
        return "FLEET";
    case SceneName::BATTLE:
        return "BATTLE";
    case SceneName::NOTIFICATION_PERMISSION:
        return "NOTIFICATION_PERMISSION";
    case SceneName::RATE_BOX:
        return "RATE_BOX";
    case SceneName::RESULTS:
        return "RESULTS";
    case SceneName::VERSUS:
        return "VERSUS";
    case SceneName::HANGAR:
        return "HANGAR";
    case SceneName::HANGAR_DETAILS:
        return "HANGAR_DETAILS";
    case SceneName::CHEST_UNLOCK:
        return "CHEST_UNLOCK";
    case SceneName::CHEST_DETAILS:
        return "CHEST_DETAILS";
    case SceneName::DROP_TABLE_WEIGHTS:
        return "DROP_TABLE_WEIGHTS";
    case SceneName::CRAFTING:
        return "CRAFTING";
    case SceneName::CRAFT_ANIMATION:
        return "CRAFT_ANIMATION";
    case SceneName::PURCHASE_CONFIRMATION:
        return "PURCHASE_CONFIRMATION";
    case SceneName::STORE_PLAYFAB:
        return "STORE_PLAYFAB";
    case SceneName::REWARDED_VIDEO:
        return "REWARDED_VIDEO";
    }
    // Reached only by a value outside the enumerators, such as the number 20 cast to SceneName,
    // which gives "UNKNOWN" instead of a null pointer.
    return "UNKNOWN";
}

} // namespace Nimbrel::SceneManagement

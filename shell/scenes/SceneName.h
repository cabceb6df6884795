/*
 * Gives the scenes fixed numbers and ties them to JSON and to text. A new scene has to be added in
 * three places: the enum, the mapper list below it and the switch in SceneNameText.
 */
#pragma once

#include "platform/JsonFields.h"

namespace Nimbrel::SceneManagement {

// The game's scenes. There is no scene 20.
enum class SceneName {
    INTRO = 0,
    ARENA = 1,
    MISSIONS = 2,
    MENU_BAR = 3,
    RANKING = 4,
    SETTINGS = 5,
    NEWS = 6,
    CHANGE_NAME = 7,
    MISSION = 8,
    FLEET = 9,
    BATTLE = 10,
    NOTIFICATION_PERMISSION = 11,
    RATE_BOX = 12,
    RESULTS = 13,
    VERSUS = 14,
    HANGAR = 15,
    HANGAR_DETAILS = 16,
    CHEST_UNLOCK = 17,
    CHEST_DETAILS = 18,
    DROP_TABLE_WEIGHTS = 19,
    // The explicit value keeps the gap; closing it would shift the later scenes, and data that
    // names a scene by number would open another one.
    CRAFTING = 21,
    CRAFT_ANIMATION = 22,
    PURCHASE_CONFIRMATION = 23,
    STORE_PLAYFAB = 24,
    REWARDED_VIDEO = 25,
};

// The object mapper reads a scene by number or by name.
NIMBREL_JSON_ENUM(SceneName, INTRO, ARENA, MISSIONS, MENU_BAR, RANKING, SETTINGS, NEWS, CHANGE_NAME, MISSION,
                  FLEET, BATTLE, NOTIFICATION_PERMISSION, RATE_BOX, RESULTS, VERSUS, HANGAR, HANGAR_DETAILS,
                  CHEST_UNLOCK, CHEST_DETAILS, DROP_TABLE_WEIGHTS, CRAFTING, CRAFT_ANIMATION,
                  PURCHASE_CONFIRMATION, STORE_PLAYFAB, REWARDED_VIDEO)

constexpr int ToInt(SceneName name) {
    return static_cast<int>(name);
}
const char* SceneNameText(SceneName name);

} // namespace Nimbrel::SceneManagement

/*
 * Loads the content tables from one folder and folds the loaders' different result types into a
 * single success or error. Checked drops the loaded value, so the loaders are called here to
 * surface errors and not for what they return. Nine steps run as one batch, then the animator
 * files one by one.
 */
#include "content/root/ContentTables.h"

#include "content/core/AnimatorTable.h"
#include "content/core/AudioClipTable.h"
#include "content/templates/battle/BattleHudTemplates.h"
#include "content/templates/battle/BoardContent.h"
#include "content/templates/battle/SkillEffectTemplates.h"
#include "content/templates/battle/VersusTemplate.h"
#include "content/templates/hangar/HangarHomeScene.h"
#include "content/templates/home/ChestUnlockTemplate.h"
#include "content/templates/match/ServerTemplate.h"
#include "content/templates/missions/MissionAssets.h"
#include "content/templates/onboarding/MissionsScene.h"
#include "content/templates/shell/QuestTemplate.h"
#include "content/templates/shell/ShellContent.h"

namespace Nimbrel::Content {

namespace {

// Copies the error out of a failed result, so loaders of unlike types fit one list.
template <class T> Engine::Result<void> Checked(const Engine::Result<T>& loaded) {
    if (!loaded)
        return loaded.error();
    return Engine::Ok();
}

} // namespace

Engine::Result<void> LoadContentTables(const std::filesystem::path& contentFolder) {
    // The braced list is built before the loop starts: all nine calls run, left to right, even if
    // the first fails. The earliest error in the list is the one returned.
    for (auto loaded :
         {Checked(LoadMissionAssets(contentFolder)), Checked(LoadSkillEffects(contentFolder)),
          CheckSkillEffectAnimators(contentFolder), Checked(LoadFullscreenEffects(contentFolder)),
          Checked(LoadAudioClips(contentFolder)), Checked(LoadCameraShake(contentFolder)),
          Checked(LoadLocalMatchInfo(contentFolder)), Checked(LoadMissionIcons(contentFolder)),
          Checked(LoadWorkshopTutorial(contentFolder))})
        if (!loaded)
            return loaded;
    // Unlike the batch above, this loads one file per turn, so a failure in the second leaves the
    // other three unread.
    for (const char* file :
         {kBoardAnimators, kBattleHudAnimators, kQuestAnimators, kVersusAnimators, kChestAnimators})
        if (auto loaded = Checked(LoadAnimators(contentFolder / "animators" / file)); !loaded)
            return loaded;
    return Engine::Ok();
}

} // namespace Nimbrel::Content

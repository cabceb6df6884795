/*
 * Runs the loaders of the content tables and reports the first failure; the loaded values are
 * dropped here and only success or the error is passed on.
 */
#include "content/ContentTables.h"

#include "content/AnimatorTable.h"
#include "content/AudioClipTable.h"
#include "content/BattleHudTemplates.h"
#include "content/BoardContent.h"
#include "content/MissionAssets.h"
#include "content/QuestTemplate.h"
#include "content/VersusTemplate.h"
#include "content/battle/SkillEffectTemplates.h"
#include "content/shell/ShellContent.h"

namespace Nimbrel::Content {

namespace {

// Drops the value type, so that results of different loaders fit in one list.
template <class T> Engine::Result<void> Checked(const Engine::Result<T>& loaded) {
    if (!loaded)
        return loaded.error();
    return Engine::Ok();
}

} // namespace

Engine::Result<void> LoadContentTables(const std::filesystem::path& contentFolder) {
    // The list is built in full before the loop starts, so these loaders all run even when the
    // first fails.
    for (auto loaded : {Checked(LoadMissionAssets(contentFolder)), Checked(LoadSkillEffects(contentFolder)),
                        Checked(LoadFullscreenEffects(contentFolder)), Checked(LoadAudioClips(contentFolder)),
                        Checked(LoadCameraShake(contentFolder))})
        if (!loaded)
            return loaded;
    for (const char* file : {kBoardAnimators, kBattleHudAnimators, kQuestAnimators, kVersusAnimators})
        if (auto loaded = Checked(LoadAnimators(contentFolder / "animators" / file)); !loaded)
            return loaded;
    return Engine::Ok();
}

} // namespace Nimbrel::Content

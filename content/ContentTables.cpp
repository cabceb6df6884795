#include "content/ContentTables.h"

#include "content/MissionAssets.h"
#include "content/battle/SkillEffectTemplates.h"
#include "content/shell/ShellContent.h"

namespace Nimbrel::Content {

namespace {

template <class T> Engine::Result<void> Checked(const Engine::Result<T>& loaded) {
    if (!loaded)
        return loaded.error();
    return Engine::Ok();
}

} // namespace

Engine::Result<void> LoadContentTables(const std::filesystem::path& contentFolder) {
    for (auto loaded : {Checked(LoadMissionAssets(contentFolder)), Checked(LoadSkillEffects(contentFolder)),
                        Checked(LoadFullscreenEffects(contentFolder))})
        if (!loaded)
            return loaded;
    return Engine::Ok();
}

} // namespace Nimbrel::Content

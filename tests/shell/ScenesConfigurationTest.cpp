/*
 * Checks how the configuration's scene list becomes the table the controller reads, and how a
 * screen takes a context of its own type. The table is filled by CopyValuesToParent, so the test
 * calls it again after editing the list.
 */
#include "shell/scenes/NimbrelScenesConfiguration.h"
#include "shell/scenes/SceneBase.h"

#include <gtest/gtest.h>

using namespace Nimbrel::SceneManagement;
using Talvex::SceneManagement::SceneBase;
using Talvex::SceneManagement::SceneContext;
using Talvex::SceneManagement::SceneType;

TEST(NimbrelScenesConfiguration, CopyRebuildsTheControllersWholeTable) {
    NimbrelScenesConfiguration config;
    config.initialScene = SceneName::INTRO;
    config.scenes = {{SceneName::INTRO, {1, SceneType::MAIN, {}, nullptr}},
                     {SceneName::ARENA, {2, SceneType::MAIN, {SceneName::MENU_BAR}, nullptr}},
                     {SceneName::MENU_BAR, {4, SceneType::ADDON, {}, nullptr}}};
    config.CopyValuesToParent();
    EXPECT_EQ(config.intInitialScene, SceneName::INTRO);
    ASSERT_EQ(config.scenesConfig.size(), 3u);
    EXPECT_EQ(config.scenesConfig.at(SceneName::ARENA).addons, std::vector<SceneName>{SceneName::MENU_BAR});
    EXPECT_EQ(config.scenesConfig.at(SceneName::MENU_BAR).type, SceneType::ADDON);

    config.scenes.pop_back(); // edited: the removed entry disappears
    // The second copy has to drop old entries, not just add new ones. INTRO and ARENA remain,
    // although ARENA still names MENU_BAR as an add-on.
    config.CopyValuesToParent();
    EXPECT_FALSE(config.scenesConfig.contains(SceneName::MENU_BAR));
}

namespace {
struct TypedContext : SceneContext {
    int value = 7;
};
struct TypedScreen : SceneBase<TypedContext> {
    int calls = 0;
    void OnSceneContext(std::shared_ptr<TypedContext>) override { ++calls; }
};
} // namespace

TEST(SceneBase, ContextIsTypedAndMayBeEmpty) {
    TypedScreen screen;
    screen.OnSceneContextLoad(nullptr);
    EXPECT_EQ(screen.calls, 1) << "no record: OnSceneContext still runs";
    EXPECT_EQ(screen.context, nullptr);

    screen.OnSceneContextLoad(std::make_shared<TypedContext>());
    ASSERT_NE(screen.context, nullptr);
    EXPECT_EQ(screen.context->value, 7);

    // The plain base record is not a TypedContext, so the cast throws. The count stays at 2, from
    // the null call and the typed one.
    EXPECT_THROW(screen.OnSceneContextLoad(std::make_shared<SceneContext>()), std::bad_cast);
    EXPECT_EQ(screen.calls, 2) << "a wrong record fails before OnSceneContext";
}

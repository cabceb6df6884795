/*
 * Builds the debug panel in a runtime with a manual clock and a settings file on disk, then works
 * its slider and buttons as a player would. Each Launch stands for one run of the game, so two of
 * them over the same file, one after the other, act as a restart. The tests check the defaults,
 * that the time scale and the counter switch are kept in the settings, and that the panel still
 * moves when game time stands still.
 */
#include "content/templates/shell/DebugPanelTemplate.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Slider.h"
#include "engine/SqliteSettingsStore.h"
#include "engine/Text.h"
#include "shell/debug/DebugModeFPSHandler.h"
#include "shell/debug/DebugModeHandle.h"
#include "shell/debug/FPSCounter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One launch of the game: a runtime over the settings file, with a screen carrying the panel.
struct Launch {
    // The order matters: the settings store goes in before the panel is built and its first frame
    // runs, because the panel takes its saved state from there as it starts. If the store cannot
    // be opened, the expectation fails but the launch carries on without it.
    explicit Launch(const std::filesystem::path& settingsFile) {
        // Frames advance by a fixed thirtieth of a second, which is where the 30 fps expected
        // later comes from.
        runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::ManualClock>(1.0 / 30));
        auto store = Engine::SqliteSettingsStore::Open(settingsFile);
        EXPECT_TRUE(store.ok());
        if (store.ok())
            runtime->SetSettings(std::move(*store));
        runtime->RegisterScene({0, "Root", nullptr});
        runtime->OpenRootScene(0);
        auto& screen = runtime->CreateObject("Screen");
        Engine::RectTransform::Ensure(screen);
        panel = &Nimbrel::Content::BuildDebugPanel(*runtime, &screen);
        runtime->Tick();
    }
    // The path is relative to the panel and must exist, since the result is dereferenced directly;
    // the helpers below rely on this too.
    Engine::GameObject& Find(const char* path) { return *panel->Find(path); }
    Engine::Slider& slider() { return *Find("TimeScale").GetComponent<Engine::Slider>(); }
    std::string timeScaleLabel() { return Find("TimeScale/Label").GetComponent<Engine::Text>()->text; }
    std::string fpsLabel() { return Find("FPSButton/Label").GetComponent<Engine::Text>()->text; }
    Engine::Button& button(const char* path) { return *Find(path).GetComponent<Engine::Button>(); }
    Engine::RectTransform& rect() { return *Engine::RectTransform::Of(*panel); }

    // Declared before the runtime, so it is created first and destroyed last and covers the
    // runtime's whole life.
    Engine::CapturedLog log;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::GameObject* panel = nullptr;
};

} // namespace

TEST(DebugPanel, FreshInstallShowsTheDefaults) {
    TempFolder folder;
    Launch game(folder / "settings.db");
    EXPECT_FALSE(game.Find("FPSCounter").activeSelf());
    EXPECT_EQ(game.fpsLabel(), "OFF");
    EXPECT_EQ(game.Find("FPSButton").GetComponent<Engine::Image>()->color,
              Engine::Color::FromBytes(255, 0, 67, 255));
    // The slider holds a position, not the scale itself: position 3 means scale 1, 5 means 4 and 0
    // means 0.
    EXPECT_EQ(game.slider().value(), 3);
    EXPECT_EQ(game.slider().maxValue(), 5);
    EXPECT_EQ(game.timeScaleLabel(), "TimeScale: 1");
    EXPECT_EQ(game.runtime->time().timeScale, 1);
    EXPECT_FALSE(game.runtime->settings().HasKey("DebugTimeScale")) << "opening stores nothing";
}

TEST(DebugPanel, TimeScaleAndCounterSwitchPersistAcrossARestart) {
    TempFolder folder;
    {
        // The inner block ends the first launch, closing its runtime, before the second opens the
        // same file.
        Launch first(folder / "settings.db");
        first.slider().SetValue(5);
        EXPECT_EQ(first.runtime->time().timeScale, 4);
        EXPECT_EQ(first.timeScaleLabel(), "TimeScale: 4");
        first.button("FPSButton").Click();
        EXPECT_TRUE(first.Find("FPSCounter").activeSelf());
        EXPECT_EQ(first.fpsLabel(), "ON");
        EXPECT_EQ(first.Find("FPSButton").GetComponent<Engine::Image>()->color,
                  Engine::Color::FromBytes(64, 180, 18, 255));
    }
    Launch second(folder / "settings.db");
    EXPECT_EQ(second.runtime->time().timeScale, 4) << "applied as soon as a screen with the panel starts";
    // The position is worked back from the saved state: scale 4 puts the handle at 5 again.
    EXPECT_EQ(second.slider().value(), 5);
    EXPECT_EQ(second.timeScaleLabel(), "TimeScale: 4");
    EXPECT_EQ(second.fpsLabel(), "ON");
    EXPECT_TRUE(second.Find("FPSCounter").activeSelf());
}

TEST(DebugPanel, PanelOpensAndClosesWithGameTimeStopped) {
    TempFolder folder;
    Launch game(folder / "settings.db");
    auto& rt = *game.runtime;
    game.button("FPSButton").Click();
    // Half a second is about 15 frames of a thirtieth, enough for the counter to refresh and show
    // 30.0 before time is stopped.
    rt.RunFor(0.5);
    auto* counter = game.Find("FPSCounter").GetComponent<FPSCounter>();
    EXPECT_NEAR(counter->fps(), 30, 0.5);
    EXPECT_EQ(counter->text(), "30.0");

    game.slider().SetValue(0);
    EXPECT_EQ(rt.time().timeScale, 0);
    // The handle hides while the panel slides in. The tween default is switched to ignore the time
    // scale, as at scale 0 the slide would otherwise never advance.
    game.button("OpenHandle").Click();
    EXPECT_FALSE(game.Find("OpenHandle").activeSelf());
    EXPECT_TRUE(rt.tweens().DefaultIgnoreTimeScale());
    // Long enough for the slide to finish: the anchors then span the whole parent and the handle
    // is back.
    rt.RunFor(0.4);
    EXPECT_EQ(game.rect().anchorMin(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(game.rect().anchorMax(), (Engine::Vector2{1, 1}));
    EXPECT_TRUE(game.Find("OpenHandle").activeSelf());

    std::string frozen = counter->text();
    game.button("CloseButton").Click();
    rt.RunFor(0.4);
    // Closed means one full parent width to the right, with the size unchanged: x runs from 1 to 2
    // instead of 0 to 1.
    EXPECT_EQ(game.rect().anchorMin(), (Engine::Vector2{1, 0}));
    EXPECT_EQ(game.rect().anchorMax(), (Engine::Vector2{2, 1}));
    EXPECT_FALSE(rt.tweens().DefaultIgnoreTimeScale()) << "new tweens follow the time scale again";
    EXPECT_EQ(counter->text(), frozen) << "the counter's refresh waits on game time";
    // Frames ran with no game time passing, where dividing zero by zero would give nan; none may
    // appear in the log.
    EXPECT_FALSE(game.log.Contains("nan"));
}

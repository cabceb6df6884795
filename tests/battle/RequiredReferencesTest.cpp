#include "battle/effects/VFXController.h"
#include "battle/hud/Timer.h"
#include "battle/hud/ToggleBoardButton.h"
#include "battle/hud/TurnRibbon.h"
#include "battle/scene/Versus.h"
#include "battle/scene/VersusScreenViewHandler.h"
#include "content/templates/battle/VersusTemplate.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Nimbrel;
using namespace Nimbrel::Scene;
using Engine::GameObject;

namespace {

std::vector<std::string> RequiredReferenceErrors(const Engine::CapturedLog& log) {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
        if (line.Level == Engine::LogLevel::Error &&
            line.Text.find("required reference") != std::string::npos)
            out.push_back(line.Text);
    return out;
}

// A template that lacks what its component needs says so once, as it wakes, naming the object and
// the field, instead of leaving the battle stuck at a silent return later.
TEST_F(EngineFixture, ABattleTemplateLackingARequiredReferenceNamesItAtWakeUp) {
    Content::RegisterBattleSceneContent(rt());
    struct Case {
        const char* Object;
        std::function<void(GameObject&)> Build;
        std::vector<std::string> Errors;
    };
    const Case cases[] = {
        {"Versus",
         [](GameObject& o) { o.AddComponent<Versus>(); },
         {"Versus: required reference _viewHandler is missing"}},
        {"VersusView",
         [](GameObject& o) { o.AddComponent<VersusScreenViewHandler>(); },
         {"VersusView: required reference eventDispatcher is missing"}},
        {"Countdown",
         [](GameObject& o) { o.AddComponent<Timer>(); },
         {"Countdown: required reference m_textCountdown is missing"}},
        {"Toggle",
         [](GameObject& o) { o.AddComponent<ToggleBoardButton>(); },
         {"Toggle: required reference button is missing"}},
        {"Explosion",
         [](GameObject& o) { o.AddComponent<VFXController>(); },
         {"Explosion: required reference eventDispatcher is missing"}},
        {"BoardsView",
         [](GameObject& o) { o.AddComponent<BattleScreenViewHandler>(); },
         {"BoardsView: required reference turnRibbons is missing"}},
        {"RibbonView",
         [this](GameObject& o) {
             auto& view = o.AddComponent<BattleScreenViewHandler>();
             view.turnRibbons = &Make("Ribbon", &o).AddComponent<TurnRibbon>();
         },
         {"RibbonView: required reference turnRibbons.eventDispatcher is missing"}},
        // The battle screen as authored, on a root without the server, the message box and the
        // player data it expects.
        {"Battle",
         [](GameObject& o) {
             Content::BuildBattle(o, {nullptr, nullptr});
         },
         {"Battle: required reference _server (tagged \"Server\") is missing",
          "Battle: required reference _feedbackView (tagged \"Feedback\") is missing",
          "Battle: required reference _playerInfo is missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Object);
        log.Clear();
        GameObject& object = rt().Build(c.Object, c.Build);
        rt().RunFrames(3);
        EXPECT_EQ(RequiredReferenceErrors(log), c.Errors) << "once, on waking";
        rt().Destroy(&object);
        rt().RunFrames(1);
    }
}

// The shipped battle screen over the root's services, and its versus intro, hold everything they
// require.
TEST_F(BattleRootFixture, TheAuthoredBattleScreensLackNoRequiredReference) {
    rt().Build("Battle", [this](GameObject& r) { Content::BuildBattle(r, {&player, &parts}); });
    rt().Build("Versus", [](GameObject& r) { Content::BuildVersus(r); });
    rt().RunFrames(3);
    EXPECT_EQ(RequiredReferenceErrors(log), std::vector<std::string>{});
}

} // namespace

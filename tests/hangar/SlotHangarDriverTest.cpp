#include "app/MessageBoxStrategy.h"
#include "app/PlayDriver.h"
#include "app/SessionPlan.h"
#include "app/SlotHangarStrategy.h"
#include "tests/hangar/SlotHangarFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Nimbrel::App;
using namespace std::chrono_literals;

// The play driver's craft errands in the shipped slot hangar against the real backend, one session
// plan each, starting from the hangar's overview.
class SlotHangarDriver : public SlotHangarFixture {
protected:
    struct Errand {
        std::vector<std::string> inputs;
        int goldBefore = 0;
        int goldAfter = 0;
        bool gaveUp = false;
    };

    // Runs one craft errand until the driver is back on the overview with nothing left to tap.
    Errand RunCraftErrand() {
        Errand errand;
        errand.goldBefore = ServerInventory().VirtualCurrency["GO"];
        SessionPlan plan(0, {});
        plan.ArrivedHome(false);
        EXPECT_EQ(plan.Current(), Nimbrel::App::Errand::Craft);
        PlayDriver driver([&](const std::string& what) { errand.inputs.push_back(what); });
        driver.AddStrategy(std::make_unique<MessageBoxStrategy>());
        driver.AddStrategy(std::make_unique<SlotHangarStrategy>(plan));
        log.Clear();
        auto back = [&] {
            const bool left =
                std::any_of(errand.inputs.begin(), errand.inputs.end(),
                            [](const std::string& w) { return w.starts_with("tap hangar editor back"); });
            return left && !control->isChangingMainScene() && Root("Hangar") && !Root("HangarDetails");
        };
        EXPECT_TRUE(Pump(
            [&] {
                driver.Frame(runtime->time().unscaledTime);
                return back();
            },
            60s))
            << testing::PrintToString(errand.inputs);
        // Nothing more to do there: the driver stays put.
        const auto made = errand.inputs.size();
        runtime->RunFor(2.0);
        for (int i = 0; i < 60; ++i) {
            runtime->RunFrames(1);
            driver.Frame(runtime->time().unscaledTime);
        }
        EXPECT_EQ(errand.inputs.size(), made) << testing::PrintToString(errand.inputs);
        errand.goldAfter = ServerInventory().VirtualCurrency["GO"];
        errand.gaveUp = log.Contains("nothing in the hangar can be crafted or upgraded");
        return errand;
    }
};

TEST_F(SlotHangarDriver, CraftErrandsSpendWhatTheCardsShowIsReadyThenSayNothingIsLeftAndEnd) {
    // A new player's parts and gold pay for a few crafts and upgrades, not for ever.
    Open("driver-craft", "");
    std::vector<Errand> errands;
    while (errands.size() < 6 && (errands.empty() || !errands.back().gaveUp))
        errands.push_back(RunCraftErrand());
    ASSERT_TRUE(errands.back().gaveUp) << "the parts ran out within six errands";
    ASSERT_GE(errands.size(), 2u) << "a new player can craft something";
    for (std::size_t i = 0; i + 1 < errands.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& inputs = errands[i].inputs;
        EXPECT_LT(errands[i].goldAfter, errands[i].goldBefore) << "paid on the server";
        EXPECT_TRUE(std::any_of(inputs.begin(), inputs.end(), [](const std::string& w) {
            return w.starts_with("tap hangar \"Collect\"");
        })) << testing::PrintToString(inputs);
    }
    EXPECT_EQ(errands.back().goldAfter, errands.back().goldBefore) << "giving up costs nothing";
}

} // namespace

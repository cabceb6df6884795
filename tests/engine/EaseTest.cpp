/*
 * Checks easing curves against a table of reference values, and the mapping from stored numbers to
 * eases. Each row gives the value halfway and at the end; the start is 0 for all of them. Rows
 * follow the numeric order of the enum, which the first test verifies, so reordering either would
 * be noticed.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

// For InQuad the half value is 0.5² = 0.25, and OutQuad mirrors it: 1 - 0.25 = 0.75. Elastic and
// Back curves leave the range from 0 to 1, so a caller can't rely on it.
struct EaseCase {
    Ease Id;
    float AtHalf;
    float AtEnd; // 1 except the Flash family
};

// Reference values of the standard curves; Flash ones follow the documented blink with 1.70158 steps.
constexpr EaseCase kEases[] = {
    {Ease::Linear, 0.5f, 1},
    {Ease::InSine, 0.292893f, 1},
    {Ease::OutSine, 0.707107f, 1},
    {Ease::InOutSine, 0.5f, 1},
    {Ease::InQuad, 0.25f, 1},
    {Ease::OutQuad, 0.75f, 1},
    {Ease::InOutQuad, 0.5f, 1},
    {Ease::InCubic, 0.125f, 1},
    {Ease::OutCubic, 0.875f, 1},
    {Ease::InOutCubic, 0.5f, 1},
    {Ease::InQuart, 0.0625f, 1},
    {Ease::OutQuart, 0.9375f, 1},
    {Ease::InOutQuart, 0.5f, 1},
    {Ease::InQuint, 0.03125f, 1},
    {Ease::OutQuint, 0.96875f, 1},
    {Ease::InOutQuint, 0.5f, 1},
    {Ease::InExpo, 0.03125f, 1},
    {Ease::OutExpo, 0.96875f, 1},
    {Ease::InOutExpo, 0.5f, 1},
    {Ease::InCirc, 0.133975f, 1},
    {Ease::OutCirc, 0.866025f, 1},
    {Ease::InOutCirc, 0.5f, 1},
    {Ease::InElastic, -0.015625f, 1},
    {Ease::OutElastic, 1.015625f, 1},
    {Ease::InOutElastic, 0.5f, 1},
    {Ease::InBack, -0.0876975f, 1},
    {Ease::OutBack, 1.0876975f, 1},
    {Ease::InOutBack, 0.5f, 1},
    {Ease::InBounce, 0.234375f, 1},
    {Ease::OutBounce, 0.765625f, 1},
    {Ease::InOutBounce, 0.5f, 1},
    {Ease::Flash, 0.85079f, 0.29842f},
    {Ease::InFlash, 0.72384f, 0.50779f},
    {Ease::OutFlash, 0.97774f, 0.08905f},
    {Ease::InOutFlash, 0.95547f, 0.17811f},
};

} // namespace

TEST(Ease, EveryEaseAtStartHalfAndEnd) {
    ASSERT_EQ(std::size(kEases), 35u); // ids 1 to 35
    for (std::size_t i = 0; i < std::size(kEases); ++i) {
        const EaseCase& c = kEases[i];
        SCOPED_TRACE("ease id " + std::to_string(static_cast<int>(c.Id)));
        // Numbers kept in stored data depend on these values: row 0 is Linear with id 1, and row
        // 26 is OutBack with id 27.
        EXPECT_EQ(static_cast<int>(c.Id), static_cast<int>(i) + 1);
        EXPECT_NEAR(EvaluateEase(c.Id, 0), 0, 1e-6);
        EXPECT_NEAR(EvaluateEase(c.Id, 0.5f), c.AtHalf, 2e-5);
        EXPECT_NEAR(EvaluateEase(c.Id, 1), c.AtEnd, 2e-5);
        // Outside [0, 1] the ends hold.
        EXPECT_EQ(EvaluateEase(c.Id, -1), EvaluateEase(c.Id, 0));
        // Compared exactly, since a time past the end must give the very value of the end, which
        // for Flash isn't 1.
        EXPECT_EQ(EvaluateEase(c.Id, 2), EvaluateEase(c.Id, 1));
    }
}

TEST(Ease, StoredNumbersMapToEasesAndOthersAreRefused) {
    // Starts at 0, which is accepted although the table above has no row for it. The ids just
    // outside the range, 36 and -1, must be refused rather than cast to an ease.
    for (int id = 0; id <= 35; ++id) {
        auto ease = EaseFromId(id);
        ASSERT_TRUE(ease.ok()) << id;
        EXPECT_EQ(static_cast<int>(*ease), id);
    }
    EXPECT_EQ(*EaseFromId(27), Ease::OutBack);
    EXPECT_EQ(*EaseFromId(16), Ease::InOutQuint);
    EXPECT_FALSE(EaseFromId(36).ok());
    EXPECT_FALSE(EaseFromId(-1).ok());
}

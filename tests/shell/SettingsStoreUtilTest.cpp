/*
 * Checks the helpers that read and write flags and counters in the settings store, then the
 * start-up component that applies stored settings to the application. The tests write to the store
 * directly, call the code under test and look at the store or the runtime afterwards, so both
 * sides work on the one store that the fixture's runtime owns. In the bootstrap tests the order
 * matters: language table and stored values go in before AddComponent, because the results are
 * read right after it with no frame run in between.
 */
#include "shell/common/SettingsStoreUtil.h"
#include "shell/scenes/NimbrelBootstrap.h"
#include "tests/support/EngineFixture.h"

#include <climits>
#include <optional>
#include <string>

namespace {

class SettingsStoreUtilTest : public EngineFixture {
protected:
    Engine::SettingsStore& store() { return rt().settings(); }
};

TEST_F(SettingsStoreUtilTest, GetBoolReadsNegativeAndMissingAsTheDefault) {
    struct Case {
        const char* label;
        std::optional<int> stored; // none: the key is missing
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {
        {"missing, default false", std::nullopt, false, false},
        {"missing, default true", std::nullopt, true, true},
        {"-5, default true", -5, true, true},
        {"-5, default false", -5, false, false},
        {"-1, default true", -1, true, true},
        {"0 is false whatever the default", 0, true, false},
        {"1 is true", 1, false, true},
        {"7 is true", 7, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this, the value stored by the row before would still be there for a row that
        // needs the key missing.
        ASSERT_TRUE(store().DeleteAll());
        if (c.stored) {
            ASSERT_TRUE(store().SetInt("flag", *c.stored));
        }
        EXPECT_EQ(SettingsStoreUtil::GetBool("flag", c.defaultValue), c.expected);
    }
}

// Both defaults are tried because one could not tell the cases apart: text "1" read as a number
// would also give true for the default true.
TEST_F(SettingsStoreUtilTest, AFlagStoredAsTextReadsAsTheDefault) {
    ASSERT_TRUE(store().SetString("flag", "1"));
    EXPECT_FALSE(SettingsStoreUtil::GetBool("flag", false));
    EXPECT_TRUE(SettingsStoreUtil::GetBool("flag", true));
}

TEST_F(SettingsStoreUtilTest, SetBoolStoresOneAndZeroThatReadBack) {
    SettingsStoreUtil::SetBool("on", true);
    SettingsStoreUtil::SetBool("off", false);
    // The fallback -9 differs from 0 and 1, so a key that was not written cannot pass for a stored
    // flag.
    EXPECT_EQ(store().GetInt("on", -9), 1);
    EXPECT_EQ(store().GetInt("off", -9), 0);
    EXPECT_TRUE(SettingsStoreUtil::GetBool("on", false));
    EXPECT_FALSE(SettingsStoreUtil::GetBool("off", true));
}

TEST_F(SettingsStoreUtilTest, IncrementCountsFromZeroAndStoresEachStep) {
    EXPECT_EQ(SettingsStoreUtil::Increment("count"), 1);
    EXPECT_EQ(store().GetInt("count", -9), 1);
    EXPECT_EQ(SettingsStoreUtil::Increment("count"), 2);
    EXPECT_EQ(store().GetInt("count", -9), 2);

    // A negative counter goes on from its own value, -5 to -4, while a negative flag counts as
    // unset.
    ASSERT_TRUE(store().SetInt("negative", -5));
    EXPECT_EQ(SettingsStoreUtil::Increment("negative"), -4);

    // At the top the counter stays instead of wrapping to a negative value.
    ASSERT_TRUE(store().SetInt("top", INT_MAX));
    EXPECT_EQ(SettingsStoreUtil::Increment("top"), INT_MAX);
}

class NimbrelBootstrapTest : public EngineFixture {};

TEST_F(NimbrelBootstrapTest, AppliesTheDeviceSettingsAndTurnsNotificationsBackOn) {
    ASSERT_TRUE(rt().localization().LoadTable("Term\tEnglish [en]\tSpanish [es]\nPLAY\tPlay\tJugar\n"));
    ASSERT_TRUE(rt().settings().SetString("game_language", "es"));
    ASSERT_TRUE(rt().settings().SetInt("allow_arena_notifications", 0));
    // The frame rate 60 and the stored 0 differ from the expected 30 and 1, so the checks below
    // prove that the component wrote them.
    rt().SetTargetFrameRate(60);

    Make("Bootstrap").AddComponent<Nimbrel::NimbrelBootstrap>();

    auto& app = rt().application();
    EXPECT_EQ(rt().time().targetFrameRate, 30);
    EXPECT_TRUE(app.runInBackground);
    EXPECT_FALSE(app.multiTouchEnabled);
    EXPECT_EQ(app.sleepTimeout, Engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(rt().localization().currentLanguageCode(), "es");
    EXPECT_EQ(rt().settings().GetInt("allow_native_push_notification_alert", -9), 1);
    EXPECT_EQ(rt().settings().GetInt("allow_arena_notifications", -9), 1);
}

TEST_F(NimbrelBootstrapTest, WithoutAStoredLanguageTheFirstLoadedStays) {
    ASSERT_TRUE(rt().localization().LoadTable("Term\tEnglish [en]\tSpanish [es]\nPLAY\tPlay\tJugar\n"));
    Make("Bootstrap").AddComponent<Nimbrel::NimbrelBootstrap>();
    EXPECT_EQ(rt().localization().currentLanguageCode(), "en");
}

TEST_F(NimbrelBootstrapTest, AnUnknownStoredLanguageIsLoggedAndLeavesTheCurrentOne) {
    ASSERT_TRUE(rt().localization().LoadTable("Term\tEnglish [en]\nPLAY\tPlay\n"));
    ASSERT_TRUE(rt().settings().SetString("game_language", "xx"));
    Make("Bootstrap").AddComponent<Nimbrel::NimbrelBootstrap>();
    EXPECT_EQ(rt().localization().currentLanguageCode(), "en");
    EXPECT_TRUE(log.Contains("Stored language \"xx\" is not available"));
    // A language that cannot be applied does not end the start-up: the notification flag is still
    // switched on.
    EXPECT_EQ(rt().settings().GetInt("allow_arena_notifications", -9), 1);
}

} // namespace

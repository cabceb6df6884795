/*
 * Checks that a present reference passes without logging, while a null one returns false and logs
 * one error naming the owning object and the field.
 */
#include "engine/RequiredReference.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

TEST_F(EngineFixture, AMissingRequiredReferenceNamesTheObjectAndTheField) {
    auto& owner = Make("MessageBox").AddComponent<Component>();
    int present = 0;
    EXPECT_TRUE(RequireReference(owner, &present, "title"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(RequireReference(owner, nullptr, "okButton"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              (CapturedLog::Line{LogLevel::Error, "MessageBox: required reference okButton is missing"}));
}

} // namespace

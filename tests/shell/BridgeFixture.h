#pragma once

#include "platform/SocialSdk.h"
#include "platform/VelmoraLibrary.h"
#include "shell/analytics/AnalyticsHub.h"
#include "tests/support/EngineFixture.h"

#include <memory>

// An engine run with a fresh Android library and social SDK stand-in, so nothing recorded by
// another test shows up here. The bridge takes the library on its first use in the run.
class BridgeFixture : public EngineFixture {
protected:
    BridgeFixture() {
        Platform::VelmoraLibrary::Install(library);
        Platform::SocialSdk::Install(social);
        Talvex::Analytics::AnalyticsHub::useSocialSDK = false;
    }
    ~BridgeFixture() override { Talvex::Analytics::AnalyticsHub::useSocialSDK = false; }

    // Lets the library's thread deliver what it was given, then runs a frame so the queue carries
    // it to the main thread.
    void DeliverLibraryEvents() {
        ASSERT_TRUE(library->WaitUntilIdle());
        rt().Tick();
    }

    std::shared_ptr<Platform::VelmoraLibrary> library = std::make_shared<Platform::VelmoraLibrary>();
    std::shared_ptr<Platform::SocialSdk> social = std::make_shared<Platform::SocialSdk>();
};

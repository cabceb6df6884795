#pragma once

#include "engine/LocalizedText.h"
#include "tests/hangar/WorkshopWidgets.h"
#include "tests/support/EngineFixture.h"

// A runtime with the workshop's terms loaded and the item card template registered.
class WorkshopFixture : public EngineFixture {
protected:
    WorkshopFixture() {
        EXPECT_TRUE(rt().localization()
                        .LoadTable("Term\tEnglish [en]\n"
                                   "level\tLevel\n"
                                   "max-level\tMax level\n"
                                   "item-hull-a-name\tCutter\n"
                                   "item-skill-a-name\tFlare\n"
                                   "item-skill-a-description\tFlare of {energy}\n"
                                   "item-mod-speed-description\tSpeed up\n")
                        .ok());
        Engine::LocalizedText::SetLocalization(&rt().localization());
        WorkshopTest::RegisterCardTemplate(rt());
        WorkshopTest::RegisterPopupTemplates(rt());
    }
    ~WorkshopFixture() override { Engine::LocalizedText::SetLocalization(nullptr); }

    Nimbrel::ShapeDescriptors shapes = WorkshopTest::Shapes();
    Nimbrel::BalloonDescriptors balloons = WorkshopTest::Balloons();
    Nimbrel::ModDescriptors mods = WorkshopTest::Mods();
};

/*
 * Sets up the engine for tests of the tutorial overlays by registering their templates and loading
 * their text table. LocalizedText holds a global pointer to the runtime's localization, set in the
 * constructor and cleared in the destructor. Tests then instantiate an overlay by path through
 * Load and drive it through the current event system.
 */
#pragma once

#include "content/templates/shell/TutorialTemplates.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/LocalizedText.h"
#include "tests/support/EngineFixture.h"

#include <string>

// The engine with the tutorial overlays' templates and the tutorial's English texts.
class TutorialFixture : public EngineFixture {
protected:
    TutorialFixture() {
        Nimbrel::Content::RegisterTutorialTemplates(rt());
        auto loaded = rt().localization().LoadTableFile(NIMBREL_CONTENT_DIR "/localization/tutorial.tsv");
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().Message);
        Engine::LocalizedText::SetLocalization(&rt().localization());
    }
    // Runs before the base destructor, so the global pointer is cleared while EngineFixture is
    // still whole.
    ~TutorialFixture() override { Engine::LocalizedText::SetLocalization(nullptr); }

    template <class T> T& Load(const std::string& path) {
        auto* root = rt().Instantiate(path);
        EXPECT_NE(root, nullptr);
        auto* component = root->GetComponentInChildren<T>(true);
        EXPECT_NE(component, nullptr);
        return *component;
    }

    Engine::EventSystem& input() { return Engine::EventSystem::Current(); }
    static constexpr Engine::Vector2 kCentre{540, 960};
};

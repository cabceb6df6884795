/*
 * Gives workshop tests a runtime that is ready before the test body starts: terms loaded, card,
 * popup and shell templates registered, and a live message box whose shown messages are recorded.
 * Tests pass the descriptor members to the widget builders, drive the box through Confirm and
 * Cancel, and compare what it showed with the messages list.
 */
#pragma once

#include "content/templates/shell/ShellContent.h"
#include "engine/LocalizedText.h"
#include "engine/Signal.h"
#include "shell/ui/FeedbackView.h"

#include "tests/hangar/WorkshopWidgets.h"
#include "tests/support/EngineFixture.h"
#include <string>
#include <utility>
#include <vector>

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
        // This is a static pointer into the runtime's own localization, so it has to be cleared
        // again before that runtime goes away.
        Engine::LocalizedText::SetLocalization(&rt().localization());
        WorkshopTest::RegisterCardTemplate(rt());
        WorkshopTest::RegisterPopupTemplates(rt());
        Nimbrel::Content::RegisterShellTemplates(rt());
        rt().Instantiate(Nimbrel::Content::FeedbackTemplate);
        // Works only after the Instantiate above, since the view is looked up by tag in the
        // runtime.
        feedback = rt().FindWithTag(Nimbrel::Feedback::FeedbackView::Tag)
                       ->GetComponent<Nimbrel::Feedback::FeedbackView>();
        _messages = Nimbrel::Feedback::FeedbackView::OnMessageShown.Connect(
            [this](const std::string& title, const std::string& text) {
                messages.emplace_back(title, text);
            });
    }
    // Answers the message box as a player would, once its taps are enabled.
    void Confirm() {
        rt().RunFor(0.5);
        feedback->OnConfirmationButtonClick();
    }
    void Cancel() {
        rt().RunFor(0.5);
        feedback->OnCancelButtonClick();
    }
    // Runs before the base class destructor, so the static pointer is cleared while the base
    // fixture still exists.
    ~WorkshopFixture() override { Engine::LocalizedText::SetLocalization(nullptr); }

    Nimbrel::ShapeDescriptors shapes = WorkshopTest::Shapes();
    Nimbrel::BalloonDescriptors balloons = WorkshopTest::Balloons();
    Nimbrel::ModDescriptors mods = WorkshopTest::Mods();
    Nimbrel::Feedback::FeedbackView* feedback = nullptr;
    using Message = std::pair<std::string, std::string>;
    std::vector<Message> messages; // title and text of every message shown

private:
    // Declared after messages, so it is destroyed before the list its handler appends to.
    Engine::Connection _messages;
};

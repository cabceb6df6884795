/*
 * Drives the change-name popup against a local service whose rename call is made to go wrong, then
 * repeats the rename with the faults cleared. Each run compares three views of the name: the text
 * typed in the popup, the game's player record and what the service returns to a separate login.
 * The player record must keep the old name until a rename is answered with success, even where the
 * service has already done the work.
 */
#include "backend/ChangeName.h"
#include "data/PlayerInfo.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/LocalizedText.h"
#include "peers/backend/Service.h"
#include "shell/scenes/SceneControl.h"
#include "tests/backend/LoginFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <thread>

using namespace std::chrono_literals;
using Nimbrel::Scene::ChangeName;
using Nimbrel::SceneManagement::SceneName;

namespace {

// How the backend misbehaves for the rename. The game gives up on an answer after 5 s; the
// delayed request still renames once its 6 s are up.
struct BackendFault {
    const char* Name;
    NimbrelBackend::Fault Fault;
    // True where the service ends up with the new name although the popup saw a failure; it picks
    // the name expected before the retry.
    bool WorkDone;
};

const BackendFault kFaults[] = {
    {"Error500", {NimbrelBackend::FaultKind::ServerError, 0ms, 1}, false},
    {"MalformedAnswer", {NimbrelBackend::FaultKind::MalformedJson, 0ms, 1}, false},
    {"NoAnswerUntilTheTimeOut", {NimbrelBackend::FaultKind::Delay, 6000ms, 1}, true},
    {"DroppedConnection", {NimbrelBackend::FaultKind::DropConnection, 0ms, 1}, false},
    {"AnswerLostAfterTheWork", {NimbrelBackend::FaultKind::ServerError, 0ms, 1, true}, true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BackendFault.
void PrintTo(const BackendFault& fault, std::ostream* out) {
    *out << fault.Name;
}

class NameFault : public ::testing::TestWithParam<BackendFault>, public LoginRun {
protected:
    ChangeName* Open() {
        control->LoadPopupScene(SceneName::CHANGE_NAME, nullptr, nullptr);
        ChangeName* popup = nullptr;
        // ASSERT macros need a void function, so a popup that does not appear is recorded here and
        // returned as null for the caller to assert on.
        EXPECT_TRUE(Pump([&] { return (popup = runtime->FindFirstObjectOfType<ChangeName>()) != nullptr; }));
        runtime->RunFrames(2);
        return popup;
    }
    // The name the service holds for the device's player.
    std::string ServerName() {
        httplib::Client client("127.0.0.1", service->Port());
        nlohmann::json body = {{"TitleId", "NIMBREL"},
                               {"AndroidDeviceId", kDevice},
                               {"InfoRequestParameters", {{"GetPlayerProfile", true}}}};
        // Logs in over plain HTTP with the device's id, past the game's own client, so the result
        // shows the service's state and not the game's copy.
        auto answer = client.Post("/Client/LoginWithAndroidDeviceID", body.dump(), "application/json");
        if (!answer || answer->status != 200)
            return "<no answer>";
        auto json = nlohmann::json::parse(answer->body, nullptr, false);
        return json["data"]["InfoResultPayload"]["PlayerProfile"].value("DisplayName", "<none>");
    }
};

TEST_P(NameFault, TheRenameFailsInThePopupAndItsRetryKeepsTheName) {
    const BackendFault& fault = GetParam();
    Start();
    ASSERT_TRUE(WaitForMain(SceneName::MISSION)) << Message();
    ASSERT_TRUE(Pump([&] { return assets.playerInfo->PlayerName == "Guest"; }));
    ASSERT_EQ(ServerName(), "Guest");

    auto* popup = Open();
    ASSERT_TRUE(popup);
    service->SetFault("UpdateUserTitleDisplayName", fault.Fault);
    popup->_nameInput->SetText("Captain Wren");
    popup->OnOk();
    // The 10 s limit has to outlast the game's own 5 s wait, or the delayed case would end here
    // too early.
    ASSERT_TRUE(Pump([&] { return popup->_okButton->interactable; }, 10s)) << "the popup takes taps again";
    EXPECT_TRUE(popup->_feedbackLabel->gameObject().activeSelf()) << "the failure is said in the popup";
    EXPECT_FALSE(popup->_feedbackLabel->term().empty());
    EXPECT_EQ(popup->_nameInput->text(), "Captain Wren") << "the typed name stays for the retry";
    EXPECT_EQ(assets.playerInfo->PlayerName, "Guest") << "a failure is not shown as a success";
    // The game gave up at about 5 s; 2 s more passes the 6 s mark, so the late rename is done
    // before the name is read.
    if (fault.Fault.Kind == NimbrelBackend::FaultKind::Delay)
        std::this_thread::sleep_for(2s);
    service->ClearFaults();
    // Names are stored in lower case.
    EXPECT_EQ(ServerName(), fault.WorkDone ? "captain wren" : "Guest");

    // The retry: a name the player already holds is theirs, so it goes through either way.
    std::vector<std::string> changed;
    ChangeName::OnNameChanged = [&](const std::string& name) { changed.push_back(name); };
    popup->OnOk();
    EXPECT_TRUE(Pump([&] { return !changed.empty(); })) << popup->_feedbackLabel->term();
    // The handler holds a reference to a local and belongs to the class, not to this popup, so it
    // must go before the test returns.
    ChangeName::OnNameChanged = nullptr;
    EXPECT_EQ(assets.playerInfo->PlayerName, "Captain Wren");
    EXPECT_EQ(ServerName(), "captain wren");
}

// The fault names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryFault, NameFault, ::testing::ValuesIn(kFaults),
                         [](const auto& test) { return std::string(test.param.Name); });

} // namespace

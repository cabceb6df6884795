#pragma once

#include "tests/battle/FleetLobbyFixture.h"
#include "tests/support/BackendServiceProcess.h"

#include <memory>
#include <optional>
#include <string>

namespace FleetTests {

// The lobby of a new player signed in to the backend service, which runs as a child process on
// 127.0.0.1: the login's inventory, deck and the title's tables loaded as the login leaves them.
class SignedInFleetFixture : public FleetLobbyFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs the device in (creating it), as the login road asks.
    std::optional<Platform::Backend::LoginResult> Login(const std::string& deviceId);
    // The deck as the service now stores it.
    std::string StoredDeck();

    std::string secretKey;
    std::string device;
    Platform::Backend::LoginResult login;
    std::unique_ptr<BackendServiceProcess> service;
    std::unique_ptr<Platform::Backend::BackendClient> client;
};

} // namespace FleetTests

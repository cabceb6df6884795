#pragma once

#include "peers/backend/Service.h"

#include <filesystem>
#include <memory>

// The backend service in this process over those folders, with the tests' secret key, listening on
// 127.0.0.1 at the port (0: a free one; service->Port() tells). A failure is a test failure and leaves
// the service null.
void StartInProcessBackend(const std::filesystem::path& dataFolder,
                           const std::filesystem::path& contentFolder,
                           std::unique_ptr<NimbrelBackend::Service>& service, int port = 0);

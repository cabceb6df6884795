/*
 * Creates a service over the given folders, starts it on the loopback address and hands it to the
 * caller.
 */
#include "tests/support/InProcessBackend.h"

#include <gtest/gtest.h>

void StartInProcessBackend(const std::filesystem::path& dataFolder,
                           const std::filesystem::path& contentFolder,
                           std::unique_ptr<NimbrelBackend::Service>& service, int port) {
    NimbrelBackend::ServiceOptions options;
    options.DataFolder = dataFolder;
    options.ContentFolder = contentFolder;
    options.SecretKey = "test-secret-key";
    auto created = NimbrelBackend::Service::Create(options);
    ASSERT_TRUE(created.ok()) << created.error().Message;
    auto started = (*created)->Start("127.0.0.1", port);
    ASSERT_TRUE(started.ok());
    // Reached only after both assertions pass, so the caller never receives a service that failed
    // to start.
    service = std::move(*created);
}

#pragma once

#include "peers/backend/Json.h"
#include "peers/backend/Service.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace NimbrelBackendTest {

using NimbrelBackend::Json;

struct Reply {
    int Status = 0; // 0: no answer
    Json Body;
};

inline std::filesystem::path ContentFolder() {
    return NIMBREL_BACKEND_CONTENT;
}

// Our own small client of the web API on cpp-httplib.
class ApiClient {
public:
    explicit ApiClient(int port) : _client("127.0.0.1", port) {
        _client.set_connection_timeout(2);
        _client.set_read_timeout(10);
    }
    Reply Post(const std::string& path, const Json& body, const httplib::Headers& headers = {},
               const std::string& type = "application/json") {
        auto result = _client.Post(path.c_str(), headers, NimbrelBackend::DumpJson(body), type.c_str());
        Reply reply;
        if (!result)
            return reply;
        reply.Status = result->status;
        reply.Body = NimbrelBackend::ParseJson(result->body);
        return reply;
    }
    Reply Client(const std::string& operation, const Json& body, const std::string& ticket) {
        httplib::Headers headers;
        if (!ticket.empty())
            headers.emplace("X-Authorization", ticket);
        return Post("/Client/" + operation, body, headers);
    }

private:
    httplib::Client _client;
};

// A service on a free port over a fresh data folder.
class BackendFixture : public ::testing::Test {
protected:
    static constexpr const char* SecretKey = "test-secret-key";

    void SetUp() override { StartService(ContentFolder()); }
    void TearDown() override {
        if (service)
            service->Stop();
    }

    void StartService(const std::filesystem::path& content) {
        NimbrelBackend::ServiceOptions options;
        options.DataFolder = data.path() / "data";
        options.ContentFolder = content;
        options.SecretKey = SecretKey;
        auto created = NimbrelBackend::Service::Create(options);
        ASSERT_TRUE(created.ok()) << created.error().Message;
        service = std::move(*created);
        auto port = service->Start("127.0.0.1", 0);
        ASSERT_TRUE(port.ok());
        api = std::make_unique<ApiClient>(*port);
    }

    // The service again, over a copy of the title whose scripts also hold `script`, in a file of
    // its own loaded after the title's.
    void StartServiceWithScript(const std::string& script) {
        std::filesystem::copy(ContentFolder(), _scriptContent.path(),
                              std::filesystem::copy_options::recursive);
        std::ofstream(_scriptContent.path() / "cloudscript" / "zz-test.js") << script;
        if (service)
            service->Stop();
        StartService(_scriptContent.path());
    }

    struct Player {
        std::string Ticket;
        std::string Id;
        Json Login;
    };
    Player Login(const std::string& device, bool bootstrap = true) {
        Json params = {{"GetTitleData", true},        {"GetUserReadOnlyData", true},
                       {"GetPlayerProfile", true},    {"GetUserVirtualCurrency", true},
                       {"GetPlayerStatistics", true}, {"GetUserInventory", true}};
        Reply reply = api->Client("LoginWithAndroidDeviceID",
                                  {{"TitleId", "NIMBREL"},
                                   {"AndroidDeviceId", device},
                                   {"OS", "Android 13"},
                                   {"AndroidDevice", "Pixel"},
                                   {"CreateAccount", true},
                                   {"InfoRequestParameters", params}},
                                  "");
        EXPECT_EQ(reply.Status, 200) << reply.Body.dump();
        Player player{reply.Body["data"].value("SessionTicket", ""),
                      reply.Body["data"].value("PlayFabId", ""), reply.Body["data"]};
        if (bootstrap) {
            EXPECT_EQ(Script(player, "BootstrapPlayer")["Success"], true);
        }
        return player;
    }
    // The whole ExecuteCloudScript data.
    Json Run(const Player& player, const std::string& function, const Json& parameter = Json()) {
        Json body = {
            {"FunctionName", function}, {"GeneratePlayStreamEvent", true}, {"RevisionSelection", "Live"}};
        if (!parameter.is_null())
            body["FunctionParameter"] = parameter;
        Reply reply = api->Client("ExecuteCloudScript", body, player.Ticket);
        EXPECT_EQ(reply.Status, 200) << reply.Body.dump();
        return reply.Body["data"];
    }
    Json Script(const Player& player, const std::string& function, const Json& parameter = Json()) {
        return Run(player, function, parameter).value("FunctionResult", Json());
    }
    Json Inventory(const Player& player) {
        return api->Client("GetUserInventory", Json::object(), player.Ticket).Body["data"];
    }
    static Json FirstOf(const Json& inventory, const std::string& itemId) {
        for (const Json& item : inventory["Inventory"])
            if (item["ItemId"] == itemId)
                return item;
        return Json();
    }
    static int CountOf(const Json& inventory, const std::string& itemId) {
        int count = 0;
        for (const Json& item : inventory["Inventory"])
            count += item["ItemId"] == itemId ? 1 : 0;
        return count;
    }

    TempFolder data;
    TempFolder _scriptContent; // the title copied for StartServiceWithScript
    std::unique_ptr<NimbrelBackend::Service> service;
    std::unique_ptr<ApiClient> api;
};

} // namespace NimbrelBackendTest

/*
 * Drives the backend through its HTTP interface and checks the answers as a game client or a game
 * server would receive them. A test logs a player in, which yields an id, a ticket and the login's
 * answer, then sends requests under that ticket or under the server's secret key and compares
 * status, error code and data. The fixture supplies the running service, the request helper and
 * the login, script and inventory helpers; where exact bytes or an unparsable body matter, a plain
 * httplib client talks to the same port. Tests of refused, spoiled or lost requests also read the
 * player's goods back, because the answer alone does not show what was stored.
 */
#include "tests/peers/BackendFixture.h"

#include "engine/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace NimbrelBackendTest {
namespace {

using ServiceApi = BackendFixture;

// Passing false to Login leaves the new player bare, so the inventory is empty until
// BootstrapPlayer is run by hand. Logging in twice with one device id shows what belongs to the
// account (id, data, items) and what belongs to the login (the ticket, the NewlyCreated flag).
TEST_F(ServiceApi, LoginCreatesAnAccountOnceAndAnswersTheStartUpInformation) {
    Player first = Login("device-a", false);
    EXPECT_TRUE(first.Login["NewlyCreated"].get<bool>());
    const Json& payload = first.Login["InfoResultPayload"];
    // Presence is checked key by key, so a failure names the key that is missing from the start-up
    // data.
    for (const char* key :
         {"android_min_version", "game-hull", "meta-craft-1", "level-info", "arena-range",
          "trophies_for_slot_4", "trophies_for_slot_5", "stores", "catalog", "local_notification"})
        EXPECT_TRUE(payload["TitleData"].contains(key)) << key;
    EXPECT_TRUE(payload["TitleData"]["game-hull"].is_string());
    // These starting balances are what other tests count from: 500 gold (GO) and 20 gems (GE).
    EXPECT_EQ(payload["UserVirtualCurrency"], (Json{{"GO", 500}, {"GE", 20}}));
    // A player who has not chosen a name has no DisplayName field at all, rather than an empty or
    // null one.
    EXPECT_FALSE(payload["PlayerProfile"].contains("DisplayName"));
    EXPECT_TRUE(payload["UserInventory"].empty());

    // Run between the two logins, so that the second answer must differ from the first: it has to
    // show the data and the 13 items the script stored.
    Script(first, "BootstrapPlayer");
    Player again = Login("device-a", false);
    EXPECT_FALSE(again.Login["NewlyCreated"].get<bool>());
    EXPECT_EQ(again.Id, first.Id);
    EXPECT_NE(again.Ticket, first.Ticket);
    const Json& readOnly = again.Login["InfoResultPayload"]["UserReadOnlyData"];
    EXPECT_TRUE(readOnly.contains("bootstrapped"));
    EXPECT_EQ(readOnly["Arena"]["Value"], "arena-1");
    EXPECT_TRUE(readOnly["Deck"].contains("LastUpdated"));
    EXPECT_EQ(again.Login["InfoResultPayload"]["UserInventory"].size(), 13u);
    // Both tickets stay valid; each names the same player.
    EXPECT_EQ(api->Client("GetUserInventory", Json::object(), first.Ticket).Status, 200);
}

// One session whose steps build on each other: the name set here comes back on the leaderboard,
// and the gems spent on the gold pack are the ones missing for the chest. Moving or removing a
// step changes the numbers expected later.
TEST_F(ServiceApi, ClientOperationsMainPaths) {
    Player player = Login("device-main");
    // A key that does not exist is left out of the answer and does not fail the request; comparing
    // the whole object proves that nothing else slipped in.
    Json title =
        api->Client("GetTitleData", {{"Keys", {"android_min_version", "missing"}}}, player.Ticket).Body;
    EXPECT_EQ(title["data"]["Data"], (Json{{"android_min_version", "1.0.0"}}));

    Json news = api->Client("GetTitleNews", Json::object(), player.Ticket).Body["data"]["News"];
    ASSERT_EQ(news.size(), 2u);
    EXPECT_TRUE(news[0]["Body"].is_string());

    Json named = api->Client("UpdateUserTitleDisplayName", {{"DisplayName", "skipper"}}, player.Ticket).Body;
    EXPECT_EQ(named["data"]["DisplayName"], "skipper");

    Json store =
        api->Client("GetStoreItems", {{"StoreId", "store-gold"}, {"CatalogVersion", "Meta"}}, player.Ticket)
            .Body["data"];
    EXPECT_EQ(store["StoreId"], "store-gold");
    EXPECT_EQ(store["Store"][0]["ItemId"], "gold-pack-small");
    // The purchase below has to send this same price; a request that names another one is refused.
    EXPECT_EQ(store["Store"][0]["VirtualCurrencyPrices"]["GE"], 10);

    // A gold pack credits its gold and never enters the inventory.
    Json bought = api->Client("PurchaseItem",
                              {{"StoreId", "store-gold"},
                               {"ItemId", "gold-pack-small"},
                               {"VirtualCurrency", "GE"},
                               {"Price", 10}},
                              player.Ticket)
                      .Body;
    // Stops the test here if the purchase failed, since the balances and the chest's refusal below
    // depend on it.
    ASSERT_EQ(bought["code"], 200) << bought.dump();
    EXPECT_EQ(bought["data"]["Items"][0]["ItemId"], "gold-pack-small");
    Json inventory = Inventory(player);
    // The pack costs 10 gems and brings 500 gold: 20 - 10 = 10 GE and 500 + 500 = 1000 GO.
    EXPECT_EQ(inventory["VirtualCurrency"], (Json{{"GO", 1000}, {"GE", 10}}));
    EXPECT_EQ(CountOf(inventory, "gold-pack-small"), 0);

    // The special offer's chest is kept, with its price, and opens without keys.
    Json chest = api->Client("PurchaseItem",
                             {{"StoreId", "store-special"},
                              {"ItemId", "chest-common-arena-1"},
                              {"VirtualCurrency", "GE"},
                              {"Price", 15}},
                             player.Ticket)
                     .Body;
    ASSERT_EQ(chest["code"], 400) << "only 10 gems are left";
    // The body's code only repeats the HTTP status; errorCode is what tells one refusal from
    // another, here a price of 15 against a balance of 10.
    EXPECT_EQ(chest["errorCode"], 1059);

    Json catalog =
        api->Client("GetCatalogItems", {{"CatalogVersion", "Meta"}}, player.Ticket).Body["data"]["Catalog"];
    EXPECT_GT(catalog.size(), 30u);
    // Custom data travels as text inside the JSON, so a nested object here would break a client
    // that expects a string or nothing.
    EXPECT_TRUE(catalog[0]["CustomData"].is_null() || catalog[0]["CustomData"].is_string());

    // A second account is needed for the boards below; with one player, neither order nor position
    // would be tested.
    Player other = Login("device-other");
    service->SetClock(nullptr);
    // Rewards are granted by a server call, authorised by the secret key and aimed at a player by
    // id. The 30 trophies put the other player ahead of the first, who has 0.
    ASSERT_EQ(api->Post("/Server/GrantMatchRewards",
                        {{"PlayFabId", other.Id}, {"TrophiesDelta", 30}, {"GoldDelta", 0}, {"Experience", 0}},
                        {{"X-SecretKey", SecretKey}})
                  .Status,
              200);
    // Three rows are asked for and two come back: the board is not padded, and a player with 0
    // trophies is still listed.
    Json top = api->Client("GetLeaderboard",
                           {{"StatisticName", "Trophies"}, {"StartPosition", 0}, {"MaxResultsCount", 3}},
                           player.Ticket)
                   .Body["data"]["Leaderboard"];
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]["PlayFabId"], other.Id);
    EXPECT_EQ(top[0]["StatValue"], 30);
    // Position counts from zero, so the second row has 1. The row is compared whole, which also
    // pins the display name set earlier.
    EXPECT_EQ(
        top[1],
        (Json{{"PlayFabId", player.Id}, {"DisplayName", "skipper"}, {"StatValue", 0}, {"Position", 1}}));
    // The same two rows are expected when the board is centred on a player, though 20 are allowed.
    Json around =
        api->Client("GetLeaderboardAroundPlayer",
                    {{"StatisticName", "Trophies"}, {"PlayFabId", player.Id}, {"MaxResultsCount", 20}},
                    player.Ticket)
            .Body["data"]["Leaderboard"];
    EXPECT_EQ(around.size(), 2u);
}

// Named keys are looked up one by one: the answer must be the whole read narrowed to them, in the
// same order, whatever order, repeats or unknown names the request has.
TEST_F(ServiceApi, DataReadByKeysIsTheWholeReadNarrowed) {
    // The ordinary login already leaves read-only data behind. At least two keys are needed, or
    // the first and the last would be the same and the reversed request would prove nothing.
    Player player = Login("device-keys");
    const Json all = api->Client("GetUserReadOnlyData", Json::object(), player.Ticket).Body["data"]["Data"];
    ASSERT_GE(all.size(), 2u) << all.dump();
    const std::string first = all.begin().key();
    const std::string last = std::prev(all.end()).key();
    struct Case {
        const char* Name;
        Json Keys;
        std::vector<std::string> Expected;
    };
    // Expected is empty in the last two rows for different reasons: unknown names must give an
    // empty object, while a null key list is sent as no Keys field and must give everything, so
    // the loop does not consult Expected for it.
    const Case cases[] = {
        {"one key", Json::array({last}), {last}},
        {"reversed, repeated and unknown", Json::array({last, "no-such-key", first, last}), {first, last}},
        {"unknown only", Json::array({"no-such-key"}), {}},
        {"no list: every key", Json(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Json body = c.Keys.is_null() ? Json::object() : Json{{"Keys", c.Keys}};
        const Json narrowed = api->Client("GetUserReadOnlyData", body, player.Ticket).Body["data"]["Data"];
        // Built by walking the whole read, so the expected object takes its order from there and
        // not from the request. Asking for last, unknown, first, last must therefore give first,
        // then last, each once.
        Json expected = Json::object();
        for (const auto& [key, value] : all.items())
            if (c.Keys.is_null() || std::count(c.Expected.begin(), c.Expected.end(), key))
                expected[key] = value;
        EXPECT_EQ(narrowed, expected);
        EXPECT_EQ(narrowed.dump(), expected.dump()); // the same order too
    }
}

// The client's data read is written as text, without a tree: it must be the very bytes the tree
// gives (the server read's data, less its PlayFabId), whatever the stored text holds.
class DataAsText : public BackendFixture {
protected:
    // Replaces the usual start so that the service runs this one handler. Store writes whatever
    // Data it is given to the calling player's read-only data, which lets the test put arbitrary
    // text into storage.
    void SetUp() override {
        StartServiceWithScript(
            "handlers.Store = function (args) {\n"
            "    server.UpdateUserReadOnlyData({ PlayFabId: currentPlayerId, Data: args.Data });\n"
            "    return { Success: true };\n"
            "};\n");
    }
};

// The values go in through the script and are read twice: by the server call, whose parsed answer
// is written out again with DumpJson, and by the client call, whose raw body must equal that text.
TEST_F(DataAsText, TheClientReadIsTheTreesBytes) {
    Player player = Login("device-text");
    // Each entry needs different care when written as JSON: quotes and a backslash, which must be
    // escaped, and a slash, which need not be; control characters, of which those below 0x20 must
    // be escaped while 0x7f need not be; UTF-8 characters of two, three and four bytes; an empty
    // value; and keys that hold a quote or a non-ASCII letter.
    const Json stored = {{"Plain", "arena-3"},
                         {"Quoted", "say \"hi\" \\ back/slash"},
                         {"Controls", std::string("line\nfeed\ttab\r\x01\x1f\x7f end")},
                         {"Unicode", "caf\xc3\xa9 \xe2\x98\x83 \xf0\x9f\x98\x80"},
                         {"Empty", ""},
                         {"Key \"quoted\"", "v"},
                         {"K\xc3\xa9y", "v2"}};
    ASSERT_EQ(Script(player, "Store", {{"Data", stored}})["Success"], true);
    // The api helper hands back a parsed body, which would lose the very bytes compared here.
    httplib::Client raw("127.0.0.1", service->Port());
    const httplib::Headers key = {{"X-SecretKey", SecretKey}};
    // The rows need no expected text, because the server read is asked with the same keys. So
    // whatever an empty list, a repeated key or an unknown key means there must hold for the
    // client read as well.
    const Json cases[] = {
        Json::array({"Plain"}),
        Json::array({"Quoted", "Controls", "Unicode"}),
        Json::array({"Unicode", "Empty", "Plain", "Plain", "no-such-key"}),
        Json::array({"Key \"quoted\"", "K\xc3\xa9y"}),
        Json::array(),
        Json(), // every key
    };
    for (const Json& keys : cases) {
        SCOPED_TRACE(keys.dump());
        Json serverBody = {{"PlayFabId", player.Id}};
        const Json clientBody = keys.is_null() ? Json::object() : Json{{"Keys", keys}};
        if (!keys.is_null())
            serverBody["Keys"] = keys;
        Json expected = api->Post("/Server/GetUserReadOnlyData", serverBody, key).Body["data"];
        ASSERT_TRUE(expected.is_object());
        // The server's answer names the player and the client's does not, so the field has to go
        // before the two can match.
        expected.erase("PlayFabId");
        auto answer = raw.Post("/Client/GetUserReadOnlyData", {{"X-Authorization", player.Ticket}},
                               NimbrelBackend::DumpJson(clientBody), "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        // The envelope is part of the comparison: the order of its fields and the absence of
        // spaces count as much as the data.
        EXPECT_EQ(answer->body,
                  R"({"code":200,"status":"OK","data":)" + NimbrelBackend::DumpJson(expected) + "}");
    }
}

// Every row is a request the service must turn down, with the HTTP status and the service's own
// error code it must give. The balances are read once at the end, to show that none of the refused
// purchases took anything.
TEST_F(ServiceApi, RefusesWithTheServiceCodes) {
    Player player = Login("device-refusals");
    // The rival takes a name first, so that the same letters in another case collide with it when
    // the player asks for them.
    Player rival = Login("device-rival");
    ASSERT_EQ(api->Client("UpdateUserTitleDisplayName", {{"DisplayName", "Taken"}}, rival.Ticket).Status,
              200);
    struct Case {
        const char* Name;
        const char* Operation;
        Json Body;
        // An empty ticket gives the code for a missing one, 1074, where a ticket the service does
        // not know gives 1100. The login row has none, because a ticket is what a login hands out.
        std::string Ticket;
        int Http;
        int Code;
    };
    // The purchase rows stay close to a purchase that would succeed (gold-pack-small from
    // store-gold for 10 GE), so the code can be traced to the field that differs. The large pack
    // is named with 45 GE and fails only because the player holds 20. A store id that looks like a
    // path is answered like any other unknown store. Among the names, two characters are too few
    // and 26 too many, while three are accepted at the end of the test.
    const Case cases[] = {
        {"no ticket", "GetUserInventory", Json::object(), "", 401, 1074},
        {"unknown ticket", "GetUserInventory", Json::object(), "0123456789ABCDEF-00", 401, 1100},
        {"unknown device without creation",
         "LoginWithAndroidDeviceID",
         {{"TitleId", "NIMBREL"}, {"AndroidDeviceId", "never-seen"}, {"CreateAccount", false}},
         "",
         400,
         1001},
        {"wrong price",
         "PurchaseItem",
         {{"StoreId", "store-gold"}, {"ItemId", "gold-pack-small"}, {"VirtualCurrency", "GE"}, {"Price", 1}},
         player.Ticket,
         400,
         1053},
        {"wrong currency",
         "PurchaseItem",
         {{"StoreId", "store-gold"}, {"ItemId", "gold-pack-small"}, {"VirtualCurrency", "GO"}, {"Price", 10}},
         player.Ticket,
         400,
         1052},
        {"real money",
         "PurchaseItem",
         {{"StoreId", "store-gems"}, {"ItemId", "gem-pack-small"}, {"VirtualCurrency", "RM"}, {"Price", 99}},
         player.Ticket,
         400,
         1052},
        {"item not in the store",
         "PurchaseItem",
         {{"StoreId", "store-gold"}, {"ItemId", "hull-tri"}, {"VirtualCurrency", "GE"}, {"Price", 10}},
         player.Ticket,
         400,
         1047},
        {"unknown store",
         "PurchaseItem",
         {{"StoreId", "../store"}, {"ItemId", "gold-pack-small"}, {"VirtualCurrency", "GE"}, {"Price", 10}},
         player.Ticket,
         400,
         1221},
        {"unknown store listing", "GetStoreItems", {{"StoreId", "nope"}}, player.Ticket, 400, 1221},
        {"not enough gems",
         "PurchaseItem",
         {{"StoreId", "store-gold"}, {"ItemId", "gold-pack-large"}, {"VirtualCurrency", "GE"}, {"Price", 45}},
         player.Ticket,
         400,
         1059},
        {"name taken in other case",
         "UpdateUserTitleDisplayName",
         {{"DisplayName", "tAKEN"}},
         player.Ticket,
         400,
         1058},
        {"name too short", "UpdateUserTitleDisplayName", {{"DisplayName", "ab"}}, player.Ticket, 400, 1000},
        {"name too long",
         "UpdateUserTitleDisplayName",
         {{"DisplayName", std::string(26, 'x')}},
         player.Ticket,
         400,
         1000},
        {"name with markup",
         "UpdateUserTitleDisplayName",
         {{"DisplayName", "<b>bold</b>"}},
         player.Ticket,
         400,
         1000},
        {"name with a control character",
         "UpdateUserTitleDisplayName",
         {{"DisplayName", "tab\there"}},
         player.Ticket,
         400,
         1000},
        {"no function name", "ExecuteCloudScript", Json::object(), player.Ticket, 400, 1000},
        {"unknown operation", "DeleteEverything", Json::object(), player.Ticket, 404, 1071},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Reply reply = api->Client(c.Operation, c.Body, c.Ticket);
        EXPECT_EQ(reply.Status, c.Http);
        EXPECT_EQ(reply.Body["code"], c.Http);
        EXPECT_EQ(reply.Body["errorCode"], c.Code) << reply.Body.dump();
        // A client reads both texts, so they must be strings in every refusal, whatever the code.
        EXPECT_TRUE(reply.Body["error"].is_string());
        EXPECT_TRUE(reply.Body["errorMessage"].is_string());
    }
    // Nothing was charged by the refusals.
    EXPECT_EQ(Inventory(player)["VirtualCurrency"], (Json{{"GO", 500}, {"GE", 20}}));
    // A name of three characters with a non-ASCII letter is fine.
    EXPECT_EQ(api->Client("UpdateUserTitleDisplayName", {{"DisplayName", "Zoë"}}, player.Ticket).Status, 200);
}

// A field of the wrong type fails its own request with InvalidParams; the transaction it ran in is
// undone, so the next caller, another player logging in, finds the service and the data as they were.
TEST_F(ServiceApi, AWronglyTypedFieldFailsItsRequestAlone) {
    Player player = Login("device-typed");
    // Stands for everyone else: this player sends none of the bad requests, so any change in its
    // login answer must come from another player's failed one.
    Player bystander = Login("device-bystander");
    // Only the payload is kept for comparison, because each login issues a new ticket and the
    // whole answers would differ anyway.
    const Json bystanderBefore = Login("device-bystander", false).Login["InfoResultPayload"];
    const Json inventoryBefore = Inventory(player);
    const Json login = {{"TitleId", "NIMBREL"}, {"AndroidDeviceId", "device-typed"}};
    // Lays a change over a valid request: merge_patch replaces the fields named and keeps the
    // rest, so a row spoils one thing. It takes null as an order to remove a field, which is why
    // the null requests further down are built by assignment.
    auto with = [](Json body, const Json& change) {
        body.merge_patch(change);
        return body;
    };
    // A purchase the player can afford. If a wrongly typed field were let through, it could
    // succeed, and the inventory comparison would show it.
    const Json purchase = {
        {"StoreId", "store-gold"}, {"ItemId", "gold-pack-small"}, {"VirtualCurrency", "GE"}, {"Price", 10}};
    struct Case {
        const char* Name;
        // Chooses both the route and the credential: /Server/ with the secret key, or /Client/
        // with the player's ticket.
        bool Server;
        const char* Operation;
        Json Body;
    };
    // No value is converted to the type wanted: 1 is not taken for true, the text "10" not for the
    // number, 10.5 is not rounded, and a list holding one good id is not unwrapped. The wrong type
    // may also sit deeper, as in InfoRequestParameters or among the elements of Keys, and must be
    // refused with the same code.
    const Case cases[] = {
        {"creation flag as text", false, "LoginWithAndroidDeviceID",
         with(login, {{"AndroidDeviceId", "device-new"}, {"CreateAccount", "yes"}})},
        {"information flag as text", false, "LoginWithAndroidDeviceID",
         with(login, {{"InfoRequestParameters", {{"GetUserInventory", "yes"}}}})},
        {"information as text", false, "LoginWithAndroidDeviceID",
         with(login, {{"InfoRequestParameters", "all"}})},
        {"key list as text", false, "LoginWithAndroidDeviceID",
         with(login, {{"InfoRequestParameters", {{"GetTitleData", true}, {"TitleDataKeys", "catalog"}}}})},
        {"device id as number", false, "LoginWithAndroidDeviceID", with(login, {{"AndroidDeviceId", 12}})},
        {"title keys as text", false, "GetTitleData", {{"Keys", "catalog"}}},
        {"news count as text", false, "GetTitleNews", {{"Count", "3"}}},
        {"combined flag as number",
         false,
         "GetPlayerCombinedInfo",
         {{"InfoRequestParameters", {{"GetTitleData", 1}}}}},
        {"name as number", false, "UpdateUserTitleDisplayName", {{"DisplayName", 123}}},
        {"store id as list", false, "GetStoreItems", {{"StoreId", {"store-gold"}}}},
        {"store id as number", false, "PurchaseItem", with(purchase, {{"StoreId", 5}})},
        {"price as text", false, "PurchaseItem", with(purchase, {{"Price", "10"}})},
        {"price as fraction", false, "PurchaseItem", with(purchase, {{"Price", 10.5}})},
        {"catalog as flag", false, "GetCatalogItems", {{"CatalogVersion", true}}},
        {"data keys of numbers", false, "GetUserReadOnlyData", {{"Keys", {1, 2}}}},
        {"statistic names as text", false, "GetPlayerStatistics", {{"StatisticNames", "Trophies"}}},
        {"board size as text",
         false,
         "GetLeaderboard",
         {{"StatisticName", "Trophies"}, {"MaxResultsCount", "5"}}},
        {"centre as number",
         false,
         "GetLeaderboardAroundPlayer",
         {{"StatisticName", "Trophies"}, {"PlayFabId", 7}}},
        {"event flag as text",
         false,
         "ExecuteCloudScript",
         {{"FunctionName", "UpdateKeys"}, {"GeneratePlayStreamEvent", "true"}}},
        {"ticket as object", true, "AuthenticateSessionTicket", {{"SessionTicket", Json::object()}}},
        {"server keys as text", true, "GetUserReadOnlyData", {{"PlayFabId", player.Id}, {"Keys", "Deck"}}},
        {"player id as list", true, "GetUserInventory", {{"PlayFabId", {player.Id}}}},
        {"player id as number",
         true,
         "GrantMatchRewards",
         {{"PlayFabId", 5}, {"TrophiesDelta", 1}, {"GoldDelta", 0}, {"Experience", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        httplib::Headers headers;
        if (c.Server)
            headers.emplace("X-SecretKey", SecretKey);
        else
            headers.emplace("X-Authorization", player.Ticket);
        Reply reply =
            api->Post(std::string(c.Server ? "/Server/" : "/Client/") + c.Operation, c.Body, headers);
        EXPECT_EQ(reply.Status, 400) << reply.Body.dump();
        EXPECT_EQ(reply.Body["error"], "InvalidParams");
        EXPECT_EQ(reply.Body["errorCode"], 1000);
        EXPECT_TRUE(reply.Body["errorMessage"].is_string());

        // Repeated after every row and not once at the end, so that a row which left something
        // behind is named by the trace. The bystander's login comes first, as the request right
        // after the failed one.
        Player again = Login("device-bystander", false);
        EXPECT_EQ(again.Id, bystander.Id);
        EXPECT_EQ(again.Login["InfoResultPayload"], bystanderBefore);
        EXPECT_EQ(Inventory(player), inventoryBefore);
    }
    // This login leaves CreateAccount out, which does not create an account. It can therefore ask
    // whether device-new exists without bringing it into being.
    EXPECT_EQ(api->Client("LoginWithAndroidDeviceID", with(login, {{"AndroidDeviceId", "device-new"}}), "")
                  .Body["errorCode"],
              1001)
        << "the refused creation made no account";

    // Null is what the client writes for a field it leaves out.
    EXPECT_EQ(
        api->Client("GetPlayerCombinedInfo", {{"InfoRequestParameters", nullptr}}, player.Ticket).Status,
        200);
    EXPECT_EQ(api->Client("GetTitleNews", {{"Count", nullptr}}, player.Ticket).Status, 200);
    // The account for this device already exists, so the login succeeds although a null
    // CreateAccount gives no permission to create one.
    Json nulls = login;
    nulls["CreateAccount"] = nullptr;
    nulls["InfoRequestParameters"] = nullptr;
    EXPECT_EQ(api->Client("LoginWithAndroidDeviceID", nulls, "").Status, 200);
}

// Covers what is checked around an operation: the content type, the body's syntax, and the header
// that changes how an error is reported.
TEST_F(ServiceApi, RequestFormatAndReportErrorAsSuccess) {
    Player player = Login("device-format");
    // The body is a valid empty object and the ticket is good, so the content type is the only
    // thing left to object to.
    Reply wrongType = api->Post("/Client/GetUserInventory", Json::object(),
                                {{"X-Authorization", player.Ticket}}, "text/plain");
    EXPECT_EQ(wrongType.Body["errorCode"], 1144);

    httplib::Client raw("127.0.0.1", service->Port());
    // Sent by the plain client, because the helper takes a Json value and so could not send broken
    // text.
    auto notJson = raw.Post("/Client/GetUserInventory", {{"X-Authorization", player.Ticket}}, "{oops",
                            "application/json");
    ASSERT_TRUE(notJson);
    EXPECT_EQ(NimbrelBackend::ParseJson(notJson->body)["errorCode"], 1200);

    // No ticket is sent, which is a 401. The header turns only the HTTP status into 200; the body
    // still says 401 and 1074, so a caller that uses it has to look at code.
    Reply asSuccess =
        api->Post("/Client/GetUserInventory", Json::object(), {{"X-ReportErrorAsSuccess", "true"}});
    EXPECT_EQ(asSuccess.Status, 200);
    EXPECT_EQ(asSuccess.Body["code"], 401);
    EXPECT_EQ(asSuccess.Body["errorCode"], 1074);
}

// Without a key the answer is 1074, with a wrong key 1089. A valid player ticket in its own header
// counts as no key, so a player cannot make server calls, even about himself.
TEST_F(ServiceApi, ServerCallsNeedTheSecretKey) {
    Player player = Login("device-server");
    Reply none = api->Post("/Server/AuthenticateSessionTicket", {{"SessionTicket", player.Ticket}});
    EXPECT_EQ(none.Body["errorCode"], 1074);
    Reply wrong = api->Post("/Server/AuthenticateSessionTicket", {{"SessionTicket", player.Ticket}},
                            {{"X-SecretKey", "guess"}});
    EXPECT_EQ(wrong.Body["errorCode"], 1089);
    // The client's ticket is no server key.
    Reply ticketAsKey = api->Post("/Server/GetUserInventory", {{"PlayFabId", player.Id}},
                                  {{"X-Authorization", player.Ticket}});
    EXPECT_EQ(ticketAsKey.Body["errorCode"], 1074);

    httplib::Headers key = {{"X-SecretKey", SecretKey}};
    Reply who = api->Post("/Server/AuthenticateSessionTicket", {{"SessionTicket", player.Ticket}}, key);
    EXPECT_EQ(who.Body["data"]["UserInfo"]["PlayFabId"], player.Id);
    // The right key opens the call but does not vouch for the ticket asked about: an unknown one
    // gives the same 1100 a client would get.
    EXPECT_EQ(
        api->Post("/Server/AuthenticateSessionTicket", {{"SessionTicket", "forged"}}, key).Body["errorCode"],
        1100);
    Reply deck =
        api->Post("/Server/GetUserReadOnlyData", {{"PlayFabId", player.Id}, {"Keys", {"Deck"}}}, key);
    EXPECT_TRUE(deck.Body["data"]["Data"]["Deck"]["Value"].is_string());
    Reply items = api->Post("/Server/GetUserInventory", {{"PlayFabId", player.Id}}, key);
    // The same 13 items that BootstrapPlayer gives in the first test; the ordinary login has them
    // in place already.
    EXPECT_EQ(items.Body["data"]["Inventory"].size(), 13u);
    // An unknown player id shares its code, 1001, with a login from an unknown device.
    EXPECT_EQ(api->Post("/Server/GetUserInventory", {{"PlayFabId", "NOBODY"}}, key).Body["errorCode"], 1001);
}

// A fault is armed for one operation and one request. Each round checks the spoiled answer, then
// that another operation and the next call of the same one are answered normally.
TEST_F(ServiceApi, FaultsHitOnlyTheirOperation) {
    Player player = Login("device-faults");
    struct Case {
        const char* Name;
        // The values are, in order, the kind, the length of a delay, how many requests it strikes,
        // and whether it strikes after the operation has been committed.
        NimbrelBackend::Fault Fault;
        // False means the client gets no response at all, in which case Status is not looked at.
        bool Answered;
        int Status;
    };
    const Case cases[] = {
        {"server error", {NimbrelBackend::FaultKind::ServerError, {}, 1, false}, true, 500},
        {"malformed", {NimbrelBackend::FaultKind::MalformedJson, {}, 1, false}, true, 200},
        {"dropped", {NimbrelBackend::FaultKind::DropConnection, {}, 1, false}, false, 0},
        {"delay", {NimbrelBackend::FaultKind::Delay, std::chrono::milliseconds(300), 1, false}, true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        service->SetFault("GetUserInventory", c.Fault);
        // Taken before the request goes out, so that the whole delay falls inside the measured
        // time.
        auto started = std::chrono::steady_clock::now();
        httplib::Client raw("127.0.0.1", service->Port());
        // Five seconds leave ample room for the 300 ms delay, which must arrive as a late answer
        // and not as a lost one.
        raw.set_read_timeout(5);
        auto result = raw.Post("/Client/GetUserInventory", {{"X-Authorization", player.Ticket}}, "{}",
                               "application/json");
        ASSERT_EQ(static_cast<bool>(result), c.Answered);
        if (result) {
            EXPECT_EQ(result->status, c.Status);
            // The malformed answer has status 200 like a good one, so only parsing tells them
            // apart. ParseJson marks bad text as discarded instead of throwing.
            bool parses = !NimbrelBackend::ParseJson(result->body).is_discarded();
            EXPECT_EQ(parses, c.Fault.Kind != NimbrelBackend::FaultKind::MalformedJson);
        }
        // Only a lower bound is checked, since a busy machine may well take longer.
        if (c.Fault.Kind == NimbrelBackend::FaultKind::Delay) {
            EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
        }
        // Other operations are untouched, and the fault was used up.
        EXPECT_EQ(api->Client("GetTitleNews", Json::object(), player.Ticket).Status, 200);
        EXPECT_EQ(api->Client("GetUserInventory", Json::object(), player.Ticket).Status, 200);
    }
    // Spoiled after the commit: the purchase happened though its answer was lost.
    service->SetFault("PurchaseItem", {NimbrelBackend::FaultKind::DropConnection, {}, 1, true});
    Reply lost = api->Client(
        "PurchaseItem",
        {{"StoreId", "store-gold"}, {"ItemId", "gold-pack-small"}, {"VirtualCurrency", "GE"}, {"Price", 10}},
        player.Ticket);
    // Status 0 is how the helper reports that no answer came.
    EXPECT_EQ(lost.Status, 0);
    // 20 - 10 = 10 gems: the charge went through. A client that sees a lost answer must read its
    // inventory before it buys again, or it may pay twice.
    EXPECT_EQ(Inventory(player)["VirtualCurrency"]["GE"], 10);
}

TEST_F(ServiceApi, NoTicketOrDeviceIdInTheLog) {
    // Capturing starts before the login, because that is the request that carries the device id
    // and creates the ticket.
    Engine::CapturedLog log;
    Player player = Login("secret-device-id-1234");
    Script(player, "UpdateKeys");
    // The altered ticket is unknown to the service, so whatever is logged about a refusal is
    // searched too.
    api->Client("GetUserInventory", Json::object(), player.Ticket + "x");
    api->Post("/Server/AuthenticateSessionTicket", {{"SessionTicket", player.Ticket}},
              {{"X-SecretKey", SecretKey}});
    // With nothing captured, the loop below would pass without having looked at a single line.
    ASSERT_FALSE(log.lines().empty());
    // Only the part after the dash is searched for, so a line may name the part before it. For a
    // ticket without a dash, find gives npos, adding one wraps to 0, and the whole ticket is
    // searched for.
    const std::string ticketSecret = player.Ticket.substr(player.Ticket.find('-') + 1);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.Text.find("secret-device-id-1234"), std::string::npos) << line.Text;
        EXPECT_EQ(line.Text.find(ticketSecret), std::string::npos) << line.Text;
        EXPECT_EQ(line.Text.find(SecretKey), std::string::npos) << line.Text;
    }
}

} // namespace
} // namespace NimbrelBackendTest

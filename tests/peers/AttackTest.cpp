#include "tests/peers/BackendFixture.h"

#include "platform/ChildProcess.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace NimbrelBackendTest {
namespace {

using Attack = BackendFixture;

// Undoes mt19937_64's output tempering, as an attacker would.
uint64_t Untemper(uint64_t y) {
    y ^= y >> 43;
    y ^= (y << 37) & 0xFFF7EEE000000000ull;
    uint64_t x = y;
    for (int i = 0; i < 4; ++i)
        x = y ^ ((x << 17) & 0x71D67FFFEDA60000ull);
    y = x;
    x = y;
    for (int i = 0; i < 3; ++i)
        x = y ^ ((x >> 29) & 0x5555555555555555ull);
    return x;
}

uint64_t Temper(uint64_t x) {
    x ^= (x >> 29) & 0x5555555555555555ull;
    x ^= (x << 17) & 0x71D67FFFEDA60000ull;
    x ^= (x << 37) & 0xFFF7EEE000000000ull;
    return x ^ (x >> 43);
}

// The output that follows 312 consecutive untempered mt19937_64 outputs.
uint64_t NextOutput(const std::vector<uint64_t>& state) {
    const uint64_t y = (state[0] & 0xFFFFFFFF80000000ull) | (state[1] & 0x7FFFFFFFull);
    const uint64_t next = state[156] ^ (y >> 1) ^ ((y & 1) ? 0xB5026F5AA96619E9ull : 0);
    return Temper(next);
}

TEST(AttackTools, TheUntemperingInvertsTheTempering) {
    for (uint64_t x : {0ull, 1ull, 0xFFFFFFFFFFFFFFFFull, 0x0123456789ABCDEFull})
        EXPECT_EQ(Untemper(Temper(x)), x);
}

// 312 throw-away accounts must not tell the next account's id (nor the seeds drawn beside them).
TEST_F(Attack, PlayerIdsCannotBePredictedFromEarlierIds) {
    std::vector<uint64_t> state;
    for (int i = 0; i < 312; ++i) {
        Player player = Login("throw-away-" + std::to_string(i), false);
        ASSERT_EQ(player.Id.size(), 16u);
        state.push_back(Untemper(std::stoull(player.Id, nullptr, 16)));
    }
    const uint64_t predicted = NextOutput(state);
    Player victim = Login("victim", false);
    EXPECT_NE(std::stoull(victim.Id, nullptr, 16), predicted);
    // The service goes on serving: a normal login and a bootstrap succeed.
    Player normal = Login("normal-player");
    EXPECT_FALSE(normal.Ticket.empty());
}

// A stolen ticket stops working after its lifetime; others are untouched and a new login works.
TEST_F(Attack, SessionTicketsExpire) {
    using namespace std::chrono_literals;
    httplib::Headers key = {{"X-SecretKey", SecretKey}};
    auto authenticate = [&](const std::string& ticket) {
        return api->Post("/Server/AuthenticateSessionTicket", {{"SessionTicket", ticket}}, key).Body;
    };
    Player stolen = Login("ticket-victim");
    service->AdvanceClock(12h);
    Player second = Login("ticket-victim", false);
    // Logging in again keeps the first ticket: a player may hold several, each with its own end.
    service->AdvanceClock(12h - 1s);
    EXPECT_EQ(api->Client("GetUserInventory", Json::object(), stolen.Ticket).Status, 200);
    EXPECT_EQ(authenticate(stolen.Ticket)["data"]["IsSessionTicketExpired"], false);

    service->AdvanceClock(2s);
    Reply refused = api->Client("GetUserInventory", Json::object(), stolen.Ticket);
    EXPECT_EQ(refused.Status, 401);
    EXPECT_EQ(refused.Body["errorCode"], 1100);
    Json expired = authenticate(stolen.Ticket);
    EXPECT_EQ(expired["data"]["IsSessionTicketExpired"], true) << expired.dump();
    EXPECT_EQ(expired["data"]["UserInfo"]["PlayFabId"], stolen.Id);

    EXPECT_EQ(api->Client("GetUserInventory", Json::object(), second.Ticket).Status, 200);
    Player again = Login("ticket-victim", false);
    EXPECT_EQ(again.Id, stolen.Id);
    EXPECT_EQ(authenticate(again.Ticket)["data"]["IsSessionTicketExpired"], false);
}

// The lifetime is a setting of the service.
TEST_F(Attack, TicketLifetimeIsASetting) {
    using namespace std::chrono_literals;
    service->Stop();
    NimbrelBackend::ServiceOptions options;
    options.DataFolder = data.path() / "short";
    options.ContentFolder = ContentFolder();
    options.SecretKey = SecretKey;
    options.TicketLifetime = 1min;
    auto created = NimbrelBackend::Service::Create(options);
    ASSERT_TRUE(created.ok()) << created.error().Message;
    service = std::move(*created);
    auto port = service->Start("127.0.0.1", 0);
    ASSERT_TRUE(port.ok());
    api = std::make_unique<ApiClient>(*port);

    Player player = Login("short-lived");
    service->AdvanceClock(59s);
    EXPECT_EQ(api->Client("GetUserInventory", Json::object(), player.Ticket).Status, 200);
    service->AdvanceClock(2s);
    EXPECT_EQ(api->Client("GetUserInventory", Json::object(), player.Ticket).Status, 401);
}

// Only what a store lists sells, at the listed price: no store means no sale.
TEST_F(Attack, PurchasesNameAStoreThatListsTheItem) {
    Player player = Login("shopper");
    const Json before = Inventory(player);
    struct Case {
        const char* Name;
        Json Body;
        int Code;
    };
    const Case cases[] = {
        {"no store: an arena-2 chest for an arena-1 player",
         {{"ItemId", "chest-common-arena-2"}, {"VirtualCurrency", "GE"}, {"Price", 20}},
         1000},
        {"empty store id",
         {{"StoreId", ""}, {"ItemId", "chest-common-arena-2"}, {"VirtualCurrency", "GE"}, {"Price", 20}},
         1000},
        {"null store id",
         {{"StoreId", nullptr}, {"ItemId", "chest-common-arena-1"}, {"VirtualCurrency", "GE"}, {"Price", 15}},
         1000},
        {"a store that lists other items",
         {{"StoreId", "store-gold"},
          {"ItemId", "chest-common-arena-2"},
          {"VirtualCurrency", "GE"},
          {"Price", 20}},
         1047},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Reply reply = api->Client("PurchaseItem", c.Body, player.Ticket);
        EXPECT_EQ(reply.Status, 400) << reply.Body.dump();
        EXPECT_EQ(reply.Body["errorCode"], c.Code);
    }
    // Nothing was charged or granted, and the listed offer still sells.
    EXPECT_EQ(Inventory(player), before);
    Reply listed = api->Client("PurchaseItem",
                               {{"StoreId", "store-special"},
                                {"ItemId", "chest-common-arena-1"},
                                {"VirtualCurrency", "GE"},
                                {"Price", 15}},
                               player.Ticket);
    EXPECT_EQ(listed.Status, 200) << listed.Body.dump();
    EXPECT_FALSE(Login("after-shopper").Ticket.empty());
}

// A script run for the caller that stores whatever it is asked to: stands in for a deck or any other
// player data that a hole in a script's checks might let through.
TEST_F(Attack, StoredPlayerDataHasASizeLimit) {
    StartServiceWithScript(
        "function Text(size) { var t = 'x'; while (t.length < size) t = t + t; return t.substring(0, "
        "size); }\n"
        "handlers.Store = function (args) {\n"
        "    var data = {};\n"
        "    for (var i = 0; i < args.keys; i++) data['Key' + i] = Text(args.size);\n"
        "    server.UpdateUserReadOnlyData({ PlayFabId: currentPlayerId, Data: data });\n"
        "    return { Success: true };\n"
        "};\n");
    Player player = Login("hoarder");
    ASSERT_EQ(Script(player, "Store", {{"keys", 1}, {"size", 1000}})["Success"], true);
    auto readOnly = [&] {
        return api->Client("GetUserReadOnlyData", Json::object(), player.Ticket).Body["data"]["Data"];
    };
    const Json before = readOnly();
    ASSERT_TRUE(before.contains("Key0"));

    struct Case {
        const char* Name;
        int Keys;
        int Size;
    };
    const Case cases[] = {
        {"one huge value", 1, 11 * 1024 * 1024},
        {"one value just over the limit", 1, 64 * 1024 + 1},
        {"many values, each allowed, too much together", 40, 60 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Json run = Run(player, "Store", {{"keys", c.Keys}, {"size", c.Size}});
        EXPECT_TRUE(run.contains("Error")) << run.dump().substr(0, 300);
        EXPECT_EQ(readOnly(), before);
    }
    // A value at the limit is kept, and the player goes on playing.
    EXPECT_EQ(Script(player, "Store", {{"keys", 1}, {"size", 64 * 1024}})["Success"], true);
    Player again = Login("hoarder", false);
    EXPECT_EQ(again.Login["InfoResultPayload"]["UserReadOnlyData"]["Key0"]["Value"].get<std::string>().size(),
              64u * 1024u);
}

// Names that would look like a taken one, or turn the text around them, are refused.
TEST_F(Attack, DisplayNamesRefuseInvisibleAndDirectionCharacters) {
    Player owner = Login("name-owner", false);
    ASSERT_EQ(api->Client("UpdateUserTitleDisplayName", {{"DisplayName", "skipper"}}, owner.Ticket).Status,
              200);
    Player impostor = Login("name-impostor", false);
    struct Case {
        const char* Name;
        const char* DisplayName;
    };
    const Case cases[] = {
        {"zero-width space", "skip\u200Bper"},       {"zero-width joiner", "skip\u200Dper"},
        {"right-to-left override", "\u202Ereppiks"}, {"left-to-right isolate", "\u2066skipper"},
        {"right-to-left mark", "skipper\u200F"},     {"word joiner", "ski\u2060pper"},
        {"byte order mark", "\uFEFFskipper"},        {"soft hyphen", "skip\u00ADper"},
        {"variation selector", "skipper\uFE0F"},     {"tag character", "skipper\U000E0041"},
        {"hangul filler", "skipper\u3164"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Reply reply =
            api->Client("UpdateUserTitleDisplayName", {{"DisplayName", c.DisplayName}}, impostor.Ticket);
        EXPECT_EQ(reply.Status, 400) << reply.Body.dump();
        EXPECT_EQ(reply.Body["errorCode"], 1000);
    }
    // Visible letters of other scripts still make a name.
    for (const char* name : {"Kapitän", "船長さん", "skipper-2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(api->Client("UpdateUserTitleDisplayName", {{"DisplayName", name}}, impostor.Ticket).Status,
                  200);
    }
}

// A name that reads like a taken one, in another script, case or width, is taken too.
TEST_F(Attack, DisplayNamesThatLookLikeATakenOneAreRefused) {
    Player owner = Login("look-owner", false);
    Player other = Login("look-other", false);
    auto rename = [&](const Player& player, const std::string& name) {
        return api->Client("UpdateUserTitleDisplayName", {{"DisplayName", name}}, player.Ticket);
    };
    ASSERT_EQ(rename(owner, "skipper").Status, 200);
    ASSERT_EQ(rename(other, "marlin").Status, 200);
    Player impostor = Login("look-impostor", false);
    struct Case {
        const char* Name;
        const char* DisplayName;
    };
    const Case cases[] = {
        {"Cyrillic er", "ski\u0440\u0440er"},
        {"Cyrillic dze, capital", "\u0405kipper"},
        {"Cyrillic i", "sk\u0456pper"},
        {"all capitals", "SKIPPER"},
        {"full width", "\uFF53\uFF4B\uFF49\uFF50\uFF50\uFF45\uFF52"},
        {"r and n for m", "rnarlin"},
        {"digit one for l", "mar1in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Reply reply = rename(impostor, c.DisplayName);
        EXPECT_EQ(reply.Body["errorCode"], 1058) << reply.Body.dump();
    }
    // Owners keep their names; a different name is free.
    EXPECT_EQ(rename(owner, "skipper").Status, 200);
    EXPECT_EQ(rename(other, "marlin").Status, 200);
    EXPECT_EQ(rename(impostor, "skimmer").Status, 200);
    // A freed name, and so its look-alikes, can be taken again.
    EXPECT_EQ(rename(owner, "captain").Status, 200);
    EXPECT_EQ(rename(impostor, "ski\u0440\u0440er").Status, 200);
}

// Look-alike names stored before names were compared so: each owner keeps theirs, nobody new
// gets a third.
TEST_F(Attack, LookAlikeNamesStoredEarlierStayWithTheirOwners) {
    Player first = Login("legacy-first", false);
    Player second = Login("legacy-second", false);
    ASSERT_EQ(api->Client("UpdateUserTitleDisplayName", {{"DisplayName", "skipper"}}, first.Ticket).Status,
              200);
    service.reset();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data.path() / "data" / "backend.sqlite").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db,
                               "UPDATE accounts SET name_skeleton = NULL, display_name = CASE player_id "
                               "WHEN ?1 THEN ?2 ELSE display_name END",
                               -1, &statement, nullptr),
            SQLITE_OK);
        const std::string lookAlike = "ski\u0440\u0440er";
        sqlite3_bind_text(statement, 1, second.Id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, lookAlike.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    StartService(ContentFolder());
    EXPECT_EQ(api->Client("UpdateUserTitleDisplayName", {{"DisplayName", "skipper"}}, first.Ticket).Status,
              200);
    EXPECT_EQ(api->Client("UpdateUserTitleDisplayName", {{"DisplayName", "ski\u0440\u0440er"}}, second.Ticket)
                  .Status,
              200);
    Player third = Login("legacy-third", false);
    EXPECT_EQ(api->Client("UpdateUserTitleDisplayName", {{"DisplayName", "\u0405kipper"}}, third.Ticket)
                  .Body["errorCode"],
              1058);
}

unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0xffffu;
}

// Every player's data and the hashed tickets are for the service's owner alone, whatever the umask.
TEST(AttackStorage, TheDataFolderAndItsFilesAreOwnerOnly) {
    TempFolder root;
    const std::filesystem::path folder = root.path() / "data";
    const mode_t old = ::umask(022);
    NimbrelBackend::ServiceOptions options;
    options.DataFolder = folder;
    options.ContentFolder = ContentFolder();
    options.SecretKey = "key";
    auto created = NimbrelBackend::Service::Create(options);
    ::umask(old);
    ASSERT_TRUE(created.ok()) << created.error().Message;
    auto port = (*created)->Start("127.0.0.1", 0);
    ASSERT_TRUE(port.ok());
    ApiClient api(*port);
    Reply login =
        api.Client("LoginWithAndroidDeviceID",
                   {{"TitleId", "NIMBREL"}, {"AndroidDeviceId", "owner-only"}, {"CreateAccount", true}}, "");
    EXPECT_EQ(login.Status, 200);
    EXPECT_EQ(ModeOf(folder), 0700u);
    for (const char* name : {"backend.sqlite", "backend.sqlite-wal", "backend.sqlite-shm"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ModeOf(folder / name), 0600u);
    }
    (*created)->Stop();
}

// An existing storage file left readable by others is made owner-only when the service opens it.
TEST(AttackStorage, AnOpenReadableStorageFileIsClosedUp) {
    TempFolder root;
    const std::filesystem::path folder = root.path() / "data";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "backend.sqlite").close();
    ::chmod(folder.c_str(), 0755);
    ::chmod((folder / "backend.sqlite").c_str(), 0644);
    NimbrelBackend::ServiceOptions options;
    options.DataFolder = folder;
    options.ContentFolder = ContentFolder();
    options.SecretKey = "key";
    auto created = NimbrelBackend::Service::Create(options);
    ASSERT_TRUE(created.ok()) << created.error().Message;
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder / "backend.sqlite"), 0600u);
}

// A key others can read would let them act as the match server: the executable refuses it.
TEST(AttackStorage, ASecretKeyFileOthersCanReadIsRefused) {
    TempFolder root;
    struct Case {
        const char* Name;
        bool InDataFolder; // the folder's own key file rather than --secret-key-file
        unsigned Mode;
        bool Starts;
    };
    const Case cases[] = {
        {"named file, owner-only", false, 0600, true},
        {"named file, group-readable", false, 0640, false},
        {"named file, world-readable", false, 0644, false},
        {"data folder's file, world-readable", true, 0644, false},
        {"data folder's file, owner-only", true, 0600, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::filesystem::path data = root.path() / ("data-" + std::to_string(n++));
        std::filesystem::create_directories(data);
        const std::filesystem::path key = c.InDataFolder ? data / "secret-key" : root.path() / "key";
        std::ofstream(key) << "a-secret-key\n";
        ::chmod(key.c_str(), c.Mode);
        Platform::ChildProcess::Options options;
        options.Executable = NIMBREL_BACKEND_EXECUTABLE;
        options.Arguments = {"--host", "127.0.0.1",   "--port",    "0",
                             "--data", data.string(), "--content", ContentFolder().string()};
        if (!c.InDataFolder) {
            options.Arguments.push_back("--secret-key-file");
            options.Arguments.push_back(key.string());
        }
        auto started = Platform::ChildProcess::StartListening(options);
        ASSERT_EQ(started.ok(), c.Starts) << (started.ok() ? "" : started.error().Message);
        if (!c.Starts) {
            EXPECT_NE(started.error().Message.find(key.string() + " may be read by others"),
                      std::string::npos)
                << started.error().Message;
            continue;
        }
        ApiClient api((*started)->port());
        Reply login = api.Client(
            "LoginWithAndroidDeviceID",
            {{"TitleId", "NIMBREL"}, {"AndroidDeviceId", "key-check"}, {"CreateAccount", true}}, "");
        EXPECT_EQ(login.Status, 200);
        Reply server = api.Post("/Server/AuthenticateSessionTicket",
                                {{"SessionTicket", login.Body["data"].value("SessionTicket", "")}},
                                {{"X-SecretKey", "a-secret-key"}});
        EXPECT_EQ(server.Status, 200) << server.Body.dump();
        (*started)->Stop();
    }
}

} // namespace
} // namespace NimbrelBackendTest

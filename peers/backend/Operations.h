#pragma once

#include "engine/Result.h"
#include "peers/backend/Json.h"
#include "peers/backend/Storage.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace NimbrelBackend {

struct Content;
class NameSkeleton;

// The service's rules over its storage and content: the client operations, the server calls of
// the match server and the `server` API of the cloud scripts. Expected refusals come back as
// Engine::Error with the service's error code. Runs inside the caller's transaction; one thread.
class Operations {
public:
    using Clock = std::function<int64_t()>; // milliseconds since the epoch, UTC

    struct TicketOwner {
        std::string PlayerId;
        bool Expired = false;
    };
    // New ids while a tape is set: those it recorded, in order, then fresh ones that it records.
    // Calls played again over the tape so hand out the ids they handed out the first time.
    struct IdTape {
        std::vector<std::string> Ids;
        size_t Next = 0;
    };

    Operations(Storage& storage, const Content& content, Clock clock, int64_t ticketLifetimeMs);
    ~Operations();

    // Gives names stored before look-alikes were compared their skeletons; inside a transaction.
    Engine::Result<void> FoldStoredNames();

    // The login is the only call without a ticket; on success `ticket` holds the new session ticket.
    Engine::Result<Json> Login(const Json& request, std::string& ticket);
    // The player of a live ticket, or InvalidSessionTicket (unknown or expired).
    Engine::Result<std::string> PlayerOfTicket(std::string_view ticket);
    // The owner of a known ticket, live or expired, or InvalidSessionTicket.
    Engine::Result<TicketOwner> OwnerOfTicket(std::string_view ticket);
    // Every other client operation but ExecuteCloudScript; `playerId` comes from the ticket.
    Engine::Result<Json> Client(const std::string& operation, const std::string& playerId,
                                const Json& request);
    // Client's GetUserReadOnlyData answer as the text DumpJson gives of it, written without the
    // tree: it is the commonest request. `keys` is the request's Keys, or null for every key.
    std::string ReadOnlyDataText(const std::string& playerId, const Json& keys);
    // The server API as the cloud scripts and the match server see it. Requests that name a player
    // must name `playerId` (scripts act for the caller only).
    Engine::Result<Json> Server(const std::string& name, const std::string& playerId, const Json& request);

    bool IsServerApi(const std::string& name) const;
    // Server calls answered from the title's content alone: nothing a request does changes their
    // answers, and they touch neither the storage nor the clock, so any thread may make them.
    static bool ReadsContentOnly(const std::string& name);
    // Every server call the cloud scripts may make, in a fixed order.
    static const std::vector<std::string>& ServerApiNames();
    int64_t NowMs() const { return _clock(); }
    std::string NowText() const;
    // A fresh cryptographic seed per script run, unrelated to any id a client has seen.
    uint64_t NextSeed() const;
    void SetIdTape(IdTape* tape) { _ids = tape; } // null: fresh ids, recorded nowhere

private:
    Engine::Result<Json> CombinedInfo(const std::string& playerId, const Json& params);
    Json ItemJson(const ItemRow& item) const;
    Json InventoryJson(const std::string& playerId);
    Json BalancesJson(const std::string& playerId);
    std::map<std::string, DataRow> ReadOnlyRows(const std::string& playerId, bool internal, const Json& keys);
    Json ReadOnlyDataJson(const std::string& playerId, bool internal, const Json& keys);
    Json StatisticsJson(const std::string& playerId, const Json& names);
    Engine::Result<Json> Grant(const std::string& playerId, const Json& itemIds, const std::string& currency,
                               int price);
    Engine::Result<int64_t> AddCurrency(const std::string& playerId, const std::string& code, int64_t delta);
    Engine::Result<Json> Purchase(const std::string& playerId, const Json& request);
    Engine::Result<Json> Leaderboard(const std::string& playerId, const Json& request, bool aroundPlayer);
    Engine::Result<Json> UpdateData(const std::string& playerId, bool internal, const Json& request);
    std::string NewId();

    Storage& _storage;
    const Content& _content;
    Clock _clock;
    int64_t _ticketLifetimeMs;
    std::unique_ptr<NameSkeleton> _skeletons;
    IdTape* _ids = nullptr;
};

} // namespace NimbrelBackend

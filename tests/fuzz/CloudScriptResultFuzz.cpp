// fuzz-sources: backend/PlayFabUtil.cpp backend/PlayFabErrorHandler.cpp
// fuzz-sources: backend/NimbrelPlayFabErrorCode.cpp backend/PlayFabKeys.cpp
// fuzz-sources: backend/PlayFabChest.cpp backend/PlayFabInventory.cpp backend/ItemConversion.cpp
// fuzz-sources: backend/ItemLevels.cpp shell/analytics/EventBroadcaster.cpp platform/JsonValue.cpp
// fuzz-sources: platform/JsonWriter.cpp platform/backend/CloudScriptModels.cpp
// fuzz-sources: engine/*.cpp
// fuzz-sources: data/CommandDataTypes.cpp data/DeckReader.cpp data/DataJson.cpp
// fuzz-sources: data/DescriptorContent.cpp data/DescriptorTypes.cpp data/Descriptors.cpp
// fuzz-sources: data/DiffCalculator.cpp data/Hex.cpp data/MetaInstanceDescriptors.cpp
// fuzz-sources: data/MetaInstances.cpp data/MetaNimbrelInstance.cpp data/ModuleConverter.cpp
// fuzz-sources: data/ModuleStats.cpp data/NimbrelDeck.cpp data/PlayerInfo.cpp data/TagReader.cpp
// fuzz-sources: data/UserDeck.cpp data/UserInventory.cpp
// Every change of game state comes back as a cloud-script answer. The sorting into success,
// game failure or error lives in a private step of PlayFabUtil, so the answer goes in through
// the component's one call, with the backend client answered here in place of the network. The
// first byte picks the typed reader of a success, the rest is the answer's data as the service
// sends it: nothing may crash, and every call must be answered through exactly one callback.
#include "backend/PlayFabChest.h"
#include "backend/PlayFabConnection.h"
#include "backend/PlayFabErrorHandler.h"
#include "backend/PlayFabKeys.h"
#include "backend/PlayFabUtil.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/JsonMapper.h"
#include "platform/backend/BackendClient.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

using namespace Nimbrel::PlayFab;
using Platform::JsonValue;
using Platform::Backend::BackendClient;
using Platform::Backend::ExecuteCloudScriptResult;

// ---- the seam: a backend client whose cloud-script call answers at once with the fuzzed answer.
namespace {
const ExecuteCloudScriptResult* g_answer = nullptr;
}

struct Platform::HttpClient::Impl {};
Platform::HttpClient::HttpClient(Engine::MainThreadQueue&, HttpClientOptions) {}
Platform::HttpClient::~HttpClient() = default;

BackendClient::BackendClient(Engine::MainThreadQueue& mainThread, BackendSettings settings)
    : _settings(std::move(settings)), _http(mainThread) {}
BackendClient::~BackendClient() = default;

void BackendClient::ExecuteCloudScript(const Platform::Backend::ExecuteCloudScriptRequest&,
                                       ResultCallback<ExecuteCloudScriptResult> onResult, ErrorCallback) {
    onResult(*g_answer);
}

// The inventory component beside the chest calls these; nothing here reaches them.
void BackendClient::GetCatalogItems(const Platform::Backend::GetCatalogItemsRequest&,
                                    ResultCallback<Platform::Backend::GetCatalogItemsResult>, ErrorCallback) {
    std::abort();
}
void BackendClient::GetUserInventory(const Platform::Backend::GetUserInventoryRequest&,
                                     ResultCallback<Platform::Backend::GetUserInventoryResult>,
                                     ErrorCallback) {
    std::abort();
}
void BackendClient::PurchaseItem(const Platform::Backend::PurchaseItemRequest&,
                                 ResultCallback<Platform::Backend::PurchaseItemResult>, ErrorCallback) {
    std::abort();
}

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

template <class T>
Engine::Result<void> Read(Engine::Result<T> (*parse)(const JsonValue&), const JsonValue& result) {
    auto read = parse(result);
    if (!read) {
        return read.error();
    }
    return {};
}

using SuccessReader = Engine::Result<void> (*)(const JsonValue&);

const SuccessReader kReaders[] = {
    [](const JsonValue&) { return Engine::Result<void>(); },
    [](const JsonValue& r) { return Read(&PlayFabKeys::ParseUpdateKeysResponse, r); },
    [](const JsonValue& r) { return Read(&PlayFabChest::ParseChestRewards, r); },
    [](const JsonValue& r) { return Read(&PlayFabChest::ParseUnlockChestResult, r); },
};
constexpr std::size_t kReaderCount = sizeof(kReaders) / sizeof(kReaders[0]);

struct Backend {
    Engine::MainThreadQueue queue;
    BackendClient client{queue, {}};
    Engine::Runtime runtime{std::make_unique<Engine::ManualClock>()};
    PlayFabUtil* util = nullptr;

    Backend() {
        runtime.RegisterScene({0, "Root", nullptr});
        runtime.OpenRootScene(0);
        Engine::GameObject& playFab = runtime.CreateObject("PlayFab");
        playFab.AddComponent<PlayFabConnection>().SetClient(&client);
        playFab.AddComponent<PlayFabErrorHandler>();
        util = &playFab.AddComponent<PlayFabUtil>();
    }
};

Backend* g_backend = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every failure is logged; the lines are not what is under test.
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    g_backend = new Backend();
    return 0;
}

// Seeds start with the reader's letter: 'a' + its index in kReaders.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const SuccessReader reader = kReaders[static_cast<std::uint8_t>(data[0] - 'a') % kReaderCount];
    const auto answer = Platform::JsonMapper::FromJson<ExecuteCloudScriptResult>(
        std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (!answer) {
        return 0; // the client reports an unreadable answer as its own error
    }
    g_answer = &*answer;
    int answers = 0;
    g_backend->util->ExecuteCloudScript(
        "Fuzzed", std::nullopt,
        [&](const JsonValue& result) {
            auto read = reader(result);
            if (read) {
                ++answers;
            }
            return read;
        },
        [&](NimbrelPlayFabErrorCode) { ++answers; }, [&](const std::string&) { ++answers; });
    Require(answers == 1);
    g_answer = nullptr;
    return 0;
}

// fuzz-sources: backend/TitleDataTables.cpp backend/LevelsInfo.cpp
// fuzz-sources: shell/services/LocalNotificationHandler.cpp
// fuzz-sources: shell/analytics/AnalyticsHub.cpp shell/common/SettingsStoreUtil.cpp
// fuzz-sources: platform/LocalNotificationScheduler.cpp
// fuzz-sources: shell/analytics/EventBroadcaster.cpp shell/analytics/Velmora*.cpp
// fuzz-sources: shell/analytics/DispatchQueue*.cpp
// fuzz-sources: shell/analytics/EventDispatcher*.cpp shell/analytics/DictionaryExtension.cpp
// fuzz-sources: shell/analytics/LoggerAndroid.cpp
// fuzz-sources: platform/SocialSdk.cpp platform/Velmora*.cpp
// fuzz-sources: platform/JsonValue.cpp platform/JsonWriter.cpp engine/*.cpp
// fuzz-sources: data/CommandDataTypes.cpp data/DeckReader.cpp data/DataJson.cpp
// fuzz-sources: data/DescriptorContent.cpp data/DescriptorTypes.cpp data/Descriptors.cpp
// fuzz-sources: data/DiffCalculator.cpp data/Hex.cpp data/MetaInstanceDescriptors.cpp
// fuzz-sources: data/MetaInstances.cpp data/MetaNimbrelInstance.cpp data/ModuleConverter.cpp
// fuzz-sources: data/ModuleStats.cpp data/NimbrelDeck.cpp data/PlayerInfo.cpp data/TagReader.cpp
// fuzz-sources: data/UserDeck.cpp data/UserInventory.cpp
// The title data is read at every login, each table by its handler. The input is a JSON object of
// title-data keys; a value that is not a text stands for its JSON text, as the title data file keeps
// it. Every handler runs over it: none may crash.
#include "backend/LevelsInfo.h"
#include "backend/StoreInfo.h"
#include "backend/TitleDataTables.h"
#include "data/DataJson.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "platform/LocalNotificationScheduler.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

using namespace Nimbrel::PlayFab;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refused tables are logged; the lines are not what is under test.
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    static Engine::Runtime runtime(std::make_unique<Engine::ManualClock>());
    Engine::WallClock::Override(std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = DataJson::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json || !json->is_object()) {
        return 0;
    }
    TitleDataTables::TitleData titleData;
    for (const auto& [key, value] : json->items()) {
        titleData[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    Platform::LocalNotificationScheduler::Install(std::make_shared<Platform::LocalNotificationScheduler>());

    TitleDataTables::HandleAnalytics(titleData);
    TitleDataTables::HandleNewsVersion(titleData);
    TitleDataTables::HandleRateBox(titleData);
    (void)TitleDataTables::HandleCatalogVersion(titleData);
    TitleDataTables::HandleLocalNotifications(titleData);
    Nimbrel::LevelGameShapeInfoDictionary gameShapes;
    Nimbrel::LevelGameBalloonInfoDictionary gameBalloons;
    (void)TitleDataTables::HandleGameTables(titleData, gameShapes, gameBalloons);
    Nimbrel::LevelMetaShapeInfoDictionary metaShapes;
    Nimbrel::LevelMetaBalloonInfoDictionary metaBalloons;
    Nimbrel::LevelMetaModInfoDictionary metaMods;
    (void)TitleDataTables::HandleMetaTables(titleData, metaShapes, metaBalloons, metaMods);
    Nimbrel::LevelMetaCraftInfoDictionary craft;
    (void)TitleDataTables::HandleCraftTables(titleData, craft);
    LevelsInfo levels;
    (void)TitleDataTables::HandleLevelInfo(titleData, levels);
    Nimbrel::UserDeck deck;
    (void)TitleDataTables::HandleSlotArenas(titleData, deck);
    StoreInfo stores;
    (void)TitleDataTables::HandleStoreOrder(titleData, stores);
    return 0;
}

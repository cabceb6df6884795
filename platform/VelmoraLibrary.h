#pragma once

#include "platform/VelmoraLibraryDispatcher.h"
#include "platform/VelmoraLibraryLogger.h"
#include "platform/VelmoraLibraryTypes.h"
#include "platform/VelmoraRemoteAttributes.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// Our stand-in for the maker's Android library: it takes triggers, keeps remote attributes, runs
// an event dispatcher on its own thread and gives out loggers. It records what the game sends so
// tests and the trace can read it, and tests make it announce its ad, banner and configuration events.
class VelmoraLibrary {
public:
    // The library's event names that the game reacts to.
    static constexpr const char* BannerPresentScreen = "BannerEvent_OnPresentScreen";
    static constexpr const char* BannerDismissScreen = "BannerEvent_OnDismissScreen";
    static constexpr const char* BannerAdsResult = "BannerEvent_AdsResult";
    static constexpr const char* ConfigurationLoadSuccess =
        "VelmoraInternalEvent_AppConfigurationLoadSuccess";
    static constexpr const char* ConfigurationLoadFailure =
        "VelmoraInternalEvent_AppConfigurationLoadFailure";
    static constexpr const char* ConfigurationAvailable = "VelmoraInternalEvent_AppConfigurationAvailable";

    VelmoraLibrary();

    // The process's library, made on first use. Install swaps in another (tests give each a fresh one);
    // whoever took the old one keeps it.
    static std::shared_ptr<VelmoraLibrary> Instance();
    static void Install(std::shared_ptr<VelmoraLibrary> library);

    // ---- what the game calls
    void ExecuteTrigger(const std::string& name);
    void ExecuteTrigger(const std::string& name, const std::string& payload);
    std::shared_ptr<VelmoraRemoteAttributes> GetRemoteAttributes() const { return _remoteAttributes; }
    std::shared_ptr<VelmoraLibraryDispatcher> GetDispatcher() const { return _dispatcher; }
    std::shared_ptr<VelmoraLibraryLogger> GetLogger(const std::string& tag,
                                                    const std::string& className) const;
    // A plain object of the library's, for a sender.
    std::shared_ptr<const VelmoraPlainObject> CreatePlainObject();

    // ---- what tests and the trace read
    std::vector<VelmoraTriggerRecord> triggers() const;
    std::vector<std::string> triggerNames() const;
    void ClearTriggers();
    std::vector<VelmoraLogLine> logLines() const { return _logBook->lines(); }
    std::vector<VelmoraPostedEvent> postedEvents() const { return _dispatcher->postedEvents(); }

    // ---- events the library announces, delivered from its own thread
    void PostBannerPresentScreen();
    void PostBannerDismissScreen();
    void PostBannerAdsResult(bool isAdReady);
    void PostAdEvent(const std::string& type, std::optional<std::string> jsonAttributes = std::nullopt);
    void PostConfigurationLoaded(bool success);
    void PostConfigurationAvailable();
    // Blocks until the dispatcher has delivered what was posted before the call; false on time-out.
    bool WaitUntilIdle() const { return _dispatcher->WaitUntilIdle(); }

private:
    void Record(VelmoraTriggerRecord record);

    // A match sends some 45 turn triggers of about 2 KB kept each: this keeps a match or two.
    static constexpr std::size_t RecordLimit = 64;

    mutable std::mutex _mutex;
    std::vector<VelmoraTriggerRecord> _triggers; // the latest, up to twice RecordLimit
    std::uint64_t _nextObjectId = 1;
    std::shared_ptr<VelmoraLogBook> _logBook = std::make_shared<VelmoraLogBook>();
    std::shared_ptr<VelmoraRemoteAttributes> _remoteAttributes = std::make_shared<VelmoraRemoteAttributes>();
    std::shared_ptr<VelmoraLibraryDispatcher> _dispatcher = std::make_shared<VelmoraLibraryDispatcher>();
};

} // namespace Platform

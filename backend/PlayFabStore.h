#pragma once

#include "backend/StoreInfo.h"
#include "engine/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform::Backend {
struct GetStoreItemsResult;
struct ServiceError;
} // namespace Platform::Backend

namespace Nimbrel::PlayFab {

// Loads the store listings of StoreInfo's order, every store at once.
class PlayFabStore : public Engine::Component {
public:
    using ErrorCallback = std::function<void(const Platform::Backend::ServiceError&)>;

    explicit PlayFabStore(StoreInfo* storeInfo) : _storeInfo(storeInfo) {}

    // onSuccess once every store has answered (at once for an empty order); a failed request
    // calls onError and the load never completes. Answers of an earlier call are dropped.
    void UpdateStoreData(std::function<void()> onSuccess, ErrorCallback onError);
    void LoadStore(const std::string& storeId, const std::string& catalogName,
                   std::function<void(const Platform::Backend::GetStoreItemsResult&)> onSuccess,
                   ErrorCallback onError);

private:
    StoreInfo* _storeInfo = nullptr;
    std::size_t _answers = 0;
    int _load = 0; // the current UpdateStoreData
};

} // namespace Nimbrel::PlayFab

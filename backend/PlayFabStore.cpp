/*
 * Sends one listing request per store of the configured order and gathers the answers in
 * StoreInfo, finishing when the number of answers equals the length of the order. Each load has a
 * number that its callbacks carry, so an answer to an earlier load neither writes to the map nor
 * adds to the count.
 */
#include "backend/PlayFabStore.h"

#include "backend/PlayFabConnection.h"
#include "engine/Object.h"
#include "platform/backend/BackendClient.h"

namespace Nimbrel::PlayFab {

void PlayFabStore::UpdateStoreData(std::function<void()> onSuccess, ErrorCallback onError) {
    assert(_storeInfo && "no StoreInfo on the PlayFab template");
    // Raised even for an empty order, so answers still on their way for a previous load no longer
    // match.
    const int load = ++_load;
    if (_storeInfo->storesOrder.empty()) {
        if (onSuccess)
            onSuccess();
        return;
    }
    _storeInfo->stores.clear();
    _answers = 0;
    Engine::Ref<PlayFabStore> self(this);
    for (const auto& storeId : _storeInfo->storesOrder)
        LoadStore(
            storeId, "Meta",
            [self, load, onSuccess](const Platform::Backend::GetStoreItemsResult& result) {
                auto* store = self.get();
                if (!store || store->_load != load)
                    return;
                // Only successful answers are counted. With three stores and one failure the count
                // stops at 2 and onSuccess stays uncalled, while each failing store calls onError
                // on its own.
                ++store->_answers;
                store->_storeInfo->stores[result.StoreId] = Store{result.StoreId, result.Store};
                if (store->_answers == store->_storeInfo->storesOrder.size() && onSuccess)
                    onSuccess();
            },
            [self, load, onError](const Platform::Backend::ServiceError& error) {
                auto* store = self.get();
                if (!store || store->_load != load)
                    return;
                if (onError)
                    onError(error);
            });
}

void PlayFabStore::LoadStore(const std::string& storeId, const std::string& catalogName,
                             std::function<void(const Platform::Backend::GetStoreItemsResult&)> onSuccess,
                             ErrorCallback onError) {
    Platform::Backend::GetStoreItemsRequest request;
    request.StoreId = storeId;
    request.CatalogVersion = catalogName;
    Sibling<PlayFabConnection>(*this).client().GetStoreItems(request, std::move(onSuccess),
                                                             std::move(onError));
}

} // namespace Nimbrel::PlayFab

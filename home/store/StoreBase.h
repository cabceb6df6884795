#pragma once

#include "backend/StoreInfo.h"
#include "engine/Component.h"
#include "engine/Signal.h"
#include "home/items/ItemBundle.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Nimbrel::Feedback {
class FeedbackView;
}
namespace Nimbrel::Common {
class LoadingViewHandler;
}

namespace Nimbrel::Store {

// One panel of the store screen. Every purchase goes through the confirmation popup, whose confirm
// comes back to PurchaseItem; the server checks and charges, the panel mirrors the result.
class StoreBase : public Engine::Component {
public:
    static constexpr float kMessageSeconds = 3;

    Engine::Signal<> OnItemPurchased;
    Engine::Signal<> OnStoreOutdated;

    virtual void Populate(const PlayFab::Store& store) = 0;
    virtual void PurchaseItem(const std::string& storeId, const std::string& itemId,
                              const std::string& currencyID, int cost) = 0;

    void DisplayPurchaseConfirmation(const std::string& storeId, const std::string& itemId,
                                     const std::string& itemClass, const std::string& currencyID, int cost,
                                     std::optional<std::vector<Chest::ItemBundle>> itemsReceived,
                                     std::optional<std::vector<Chest::ChestDropBundle>> droppedItems,
                                     std::function<void(const PlayFab::ChestDropItem&)> onItemClicked);
    // The currency a listing is sold in: real money first, then gems, then gold.
    static std::string GetCurrency(const std::map<std::string, std::uint32_t>& prices);
    void ShowPurchaseErrorFeedback(int errorCode, const std::string& currency);

protected:
    void Awake() override;
    void Message(const std::string& title, const std::string& text);

    Feedback::FeedbackView* _feedbackView = nullptr;
    Common::LoadingViewHandler* _loadingViewHandler = nullptr;
};

} // namespace Nimbrel::Store

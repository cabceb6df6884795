#pragma once

#include "home/store/PurchaseConfirmationContext.h"
#include "shell/scenes/SceneBase.h"

#include <string>

namespace Nimbrel::Store::View {
class PurchaseConfirmationViewHandler;
}

namespace Nimbrel::Scene {

// PURCHASE_CONFIRMATION: stands between a tap on an offer and its purchase. Confirming hands back to
// the store, which closes the popup when the purchase ends.
class PurchaseConfirmation : public Talvex::SceneManagement::SceneBase<PurchaseConfirmationContext> {
public:
    // Set on the template.
    Store::View::PurchaseConfirmationViewHandler* _purchaseViewHandler = nullptr;

    void OnSceneContext(std::shared_ptr<PurchaseConfirmationContext> given) override;
    void OnConfirmClicked();
    void OnBackClicked();

protected:
    void Awake() override;

private:
    std::string _itemClass;
};

} // namespace Nimbrel::Scene

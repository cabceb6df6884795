#pragma once

namespace Engine {
class Runtime;
class Scene;
} // namespace Engine

namespace Nimbrel::Content {

inline constexpr const char* StoreCurrencyPanelTemplate = "Home/Store/CurrencyPanel";
inline constexpr const char* StoreSpecialPanelTemplate = "Home/Store/SpecialPanel";
inline constexpr const char* StorePackTemplate = "Home/Store/Pack";
inline constexpr const char* ItemQuantityRowTemplate = "Home/Items/QuantityRow";

// The store's panels, its pack tile and the quantity list's row; once per runtime.
void RegisterStoreTemplates(Engine::Runtime& runtime);

// STORE_PLAYFAB: the screen's top bar and its column of panels.
void BuildStoreScene(Engine::Scene& scene);

// PURCHASE_CONFIRMATION: the item's icon and sentence, the price, what it gives, confirm and back.
void BuildPurchaseConfirmationScene(Engine::Scene& scene);

} // namespace Nimbrel::Content

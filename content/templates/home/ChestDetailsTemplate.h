#pragma once

namespace Engine {
class Scene;
} // namespace Engine

namespace Nimbrel::Content {

// CHEST_DETAILS: the chest and its arena's name, what it can give, the open button, or without a
// key the rewarded-video panel with the time to the next key; and the close button. The rows are
// the store's quantity rows and the chest picture the rack's descriptors, registered beforehand.
void BuildChestDetailsScene(Engine::Scene& scene);

} // namespace Nimbrel::Content

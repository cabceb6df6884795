#pragma once

namespace Engine {
class Runtime;
class Scene;
} // namespace Engine

namespace Nimbrel::Content {

inline constexpr const char* DropItemRowTemplate = "Home/DropTableWeights/Row";

// The drop-table row template and its descriptors; once per runtime.
void RegisterDropTableWeightsTemplates(Engine::Runtime& runtime);

// DROP_TABLE_WEIGHTS: the list of rows and the close button.
void BuildDropTableWeightsScene(Engine::Scene& scene);

} // namespace Nimbrel::Content

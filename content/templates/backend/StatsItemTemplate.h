#pragma once

namespace Engine {
class Runtime;
}

namespace Nimbrel::Content {

// The statistics row that the part popups instantiate, one per statistic.
inline constexpr const char* StatsItemTemplate = "StatsItem";

// Registers the row at StatsItemTemplate: background, icon, title, amount and new amount.
void RegisterStatsItemTemplate(Engine::Runtime& runtime);

} // namespace Nimbrel::Content

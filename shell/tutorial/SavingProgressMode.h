#pragma once

namespace Nimbrel::Scene {

// When a finished mission counts as completed. The mission screen names it Mission::SavingProgressMode.
enum class SavingProgressMode { Always = 0, OnWin = 1, OnLose = 2 };

} // namespace Nimbrel::Scene

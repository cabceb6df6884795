#pragma once

// The full-screen effects and transitions, also the index of each one's template.
enum class FullscreenVFXType : int {
    WIPE_IN = 0,          // covering transition of ordinary moves
    WIPE_OUT = 1,         // revealing transition of ordinary moves
    FLASH = 2,            // one-shot flash of a skill animation
    FLASH_SMOOTH = 3,     // not requested
    FLASH_SMOOTH_IN = 4,  // covering transition into and out of battles and missions, and from the intro
    FLASH_SMOOTH_OUT = 5, // the matching revealing transition
    QUICK_FLASH = 6,      // not requested
    CLOUD_IN = 7,         // covering transition from the results popup back home
    CLOUD_OUT = 8,        // the matching revealing transition
};

inline constexpr int FullscreenVFXTypeCount = 9;

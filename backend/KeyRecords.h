#pragma once

#include <chrono>

namespace Nimbrel::PlayFab {

// The key state as the server answers it; the chest rack keeps the counter and the timer.
struct UpdateKeysResponse {
    int Keys = 0;
    int MaxKeys = 0;
    std::chrono::milliseconds NextKey{0};     // until the next key
    std::chrono::milliseconds KeyInterval{0}; // between two keys
    float RewardedTime = 0;                   // seconds one rewarded video takes off the timer
    bool operator==(const UpdateKeysResponse&) const = default;
};

} // namespace Nimbrel::PlayFab

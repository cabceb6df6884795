#pragma once

#include <string_view>

// The one encoding of booleans and counters in the device settings store: booleans are the
// integers 1 and 0, and a missing key or a negative value reads as the default.
class SettingsStoreUtil {
public:
    // Missing reads as 0; stores the value + 1 and returns it.
    static int Increment(std::string_view key);
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
};

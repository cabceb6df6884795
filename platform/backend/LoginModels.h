#pragma once

#include "platform/backend/SharedModels.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Backend {

// What the login's combined information should carry; a list of keys left out means all keys.
struct GetPlayerCombinedInfoRequestParams {
    bool GetUserAccountInfo = false;
    bool GetUserInventory = false;
    bool GetUserVirtualCurrency = false;
    bool GetUserData = false;
    bool GetUserReadOnlyData = false;
    bool GetTitleData = false;
    bool GetPlayerStatistics = false;
    bool GetPlayerProfile = false;
    std::optional<std::vector<std::string>> UserDataKeys;
    std::optional<std::vector<std::string>> UserReadOnlyDataKeys;
    std::optional<std::vector<std::string>> TitleDataKeys;
    std::optional<std::vector<std::string>> PlayerStatisticNames;
    std::optional<PlayerProfileViewConstraints> ProfileConstraints;
    NIMBREL_JSON_FIELDS(GetPlayerCombinedInfoRequestParams, GetUserAccountInfo, GetUserInventory,
                        GetUserVirtualCurrency, GetUserData, GetUserReadOnlyData, GetTitleData,
                        GetPlayerStatistics, GetPlayerProfile, UserDataKeys, UserReadOnlyDataKeys,
                        TitleDataKeys, PlayerStatisticNames, ProfileConstraints)
    bool operator==(const GetPlayerCombinedInfoRequestParams&) const = default;
};

// Each part is present only when it was asked for.
struct GetPlayerCombinedInfoResultPayload {
    std::optional<std::vector<ItemInstance>> UserInventory;
    std::optional<std::map<std::string, int>> UserVirtualCurrency;
    std::optional<std::map<std::string, VirtualCurrencyRechargeTime>> UserVirtualCurrencyRechargeTimes;
    std::optional<std::map<std::string, UserDataRecord>> UserData;
    std::uint32_t UserDataVersion = 0;
    std::optional<std::map<std::string, UserDataRecord>> UserReadOnlyData;
    std::uint32_t UserReadOnlyDataVersion = 0;
    std::optional<std::map<std::string, std::string>> TitleData;
    std::optional<std::vector<StatisticValue>> PlayerStatistics;
    std::optional<PlayerProfileModel> PlayerProfile;
    NIMBREL_JSON_FIELDS(GetPlayerCombinedInfoResultPayload, UserInventory, UserVirtualCurrency,
                        UserVirtualCurrencyRechargeTimes, UserData, UserDataVersion, UserReadOnlyData,
                        UserReadOnlyDataVersion, TitleData, PlayerStatistics, PlayerProfile)
    bool operator==(const GetPlayerCombinedInfoResultPayload&) const = default;
};

// An empty TitleId is filled from the client's settings.
struct LoginWithAndroidDeviceIDRequest {
    std::string TitleId;
    std::string AndroidDeviceId;
    std::string AndroidDevice;
    std::string OS;
    std::optional<bool> CreateAccount;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
    NIMBREL_JSON_FIELDS(LoginWithAndroidDeviceIDRequest, TitleId, AndroidDeviceId, AndroidDevice, OS,
                        CreateAccount, InfoRequestParameters)
    bool operator==(const LoginWithAndroidDeviceIDRequest&) const = default;
};

struct LoginResult {
    std::string SessionTicket;
    std::string PlayFabId;
    bool NewlyCreated = false;
    std::optional<std::string> LastLoginTime;
    std::optional<GetPlayerCombinedInfoResultPayload> InfoResultPayload;
    NIMBREL_JSON_FIELDS(LoginResult, SessionTicket, PlayFabId, NewlyCreated, LastLoginTime, InfoResultPayload)
    bool operator==(const LoginResult&) const = default;
};

} // namespace Platform::Backend

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Nimbrel::PlayFab {

// The codes the cloud scripts return in "ErrorCode". There is no 0: a failure whose code cannot
// be read carries 0.
enum class NimbrelPlayFabErrorCode : std::int32_t {
    GenericError = 1,
    NoCraftInfo = 2001,
    InsufficientGold = 2002,
    InsufficientResources = 2003,
    ItemDoesntExistInPlayerInventory = 2004,
    ItemExceededLimit = 2005,
    InvalidItemInstanceId = 3001,
    WaitingCooldown = 3002,
    ChestInstanceNotFound = 4001,
    ChestInvalidContainerData = 4002,
    InsufficientKeys = 4003,
    InsufficientCurrency = 6001,
    PlayerAlreadyBootstrapped = 7001,
    ChestItemDoesntExistInCatalog = 8001,
    ChestItemHasNoContainer = 8002,
    ChestRewardInvalidContainerData = 8003,
};

// The name of a defined code; none for any other value.
std::optional<std::string_view> ErrorCodeName(NimbrelPlayFabErrorCode code);
// A defined name (exact case) or a 32-bit number, surrounding blanks allowed; a number need not
// be a defined code. None for anything else.
std::optional<NimbrelPlayFabErrorCode> ParseErrorCode(std::string_view text);

} // namespace Nimbrel::PlayFab

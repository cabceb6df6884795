/*
 * Translates cloud script error codes to names and back through one table. Parsing trims the text,
 * tries the names first and only then reads a number.
 */
#include "backend/NimbrelPlayFabErrorCode.h"

#include <array>
#include <charconv>
#include <utility>

namespace Nimbrel::PlayFab {

namespace {
using Code = NimbrelPlayFabErrorCode;
// The size must match the number of entries. A larger one would append a pair of code 0 and an
// empty name, which blank text would then match.
constexpr std::array<std::pair<Code, std::string_view>, 16> kNames{{
    {Code::GenericError, "GenericError"},
    {Code::NoCraftInfo, "NoCraftInfo"},
    {Code::InsufficientGold, "InsufficientGold"},
    {Code::InsufficientResources, "InsufficientResources"},
    {Code::ItemDoesntExistInPlayerInventory, "ItemDoesntExistInPlayerInventory"},
    {Code::ItemExceededLimit, "ItemExceededLimit"},
    {Code::InvalidItemInstanceId, "InvalidItemInstanceId"},
    {Code::WaitingCooldown, "WaitingCooldown"},
    {Code::ChestInstanceNotFound, "ChestInstanceNotFound"},
    {Code::ChestInvalidContainerData, "ChestInvalidContainerData"},
    {Code::InsufficientKeys, "InsufficientKeys"},
    {Code::InsufficientCurrency, "InsufficientCurrency"},
    {Code::PlayerAlreadyBootstrapped, "PlayerAlreadyBootstrapped"},
    {Code::ChestItemDoesntExistInCatalog, "ChestItemDoesntExistInCatalog"},
    {Code::ChestItemHasNoContainer, "ChestItemHasNoContainer"},
    {Code::ChestRewardInvalidContainerData, "ChestRewardInvalidContainerData"},
}};

// The result is a view into the caller's text, so it lives no longer than that text.
std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}
} // namespace

std::optional<std::string_view> ErrorCodeName(NimbrelPlayFabErrorCode code) {
    for (const auto& [value, name] : kNames)
        if (value == code)
            return name;
    return std::nullopt;
}

std::optional<NimbrelPlayFabErrorCode> ParseErrorCode(std::string_view text) {
    text = Trim(text);
    for (const auto& [value, name] : kNames)
        if (name == text)
            return value;
    // from_chars takes a leading minus but no plus, so "+2001" is read as "2001".
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end check refuses trailing characters, as in "2001x"; the error check refuses numbers
    // beyond 32 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // The enum's fixed underlying type can hold any 32-bit value: "9999" gives a code for which
    // ErrorCodeName returns none.
    return static_cast<NimbrelPlayFabErrorCode>(number);
}

} // namespace Nimbrel::PlayFab

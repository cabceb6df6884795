/*
 * Runs the "CheckLevelUp" cloud script and turns its JSON answer into a CheckLevelUpResult, going
 * through file-local wire structs that keep the JSON's shape apart from the game's own records.
 */
#include "backend/PlayFabLevel.h"

#include "backend/ItemConversion.h"
#include "backend/PlayFabConnection.h"
#include "platform/JsonMapper.h"

#include <optional>
#include <utility>

namespace Nimbrel::PlayFab {

namespace {
struct WireCurrency {
    std::string id;
    int balance = 0;
    NIMBREL_JSON_FIELDS(WireCurrency, id, balance)
};
struct WireReward {
    int level = 0;
    std::optional<Platform::Backend::ItemInstance> reward;
    std::optional<WireCurrency> currency;
    int amount = 0;
    NIMBREL_JSON_FIELDS(WireReward, level, reward, currency, amount)
};
struct WireCheckLevelUp {
    int level = 0;
    std::optional<WireReward> levelUpRewards;
    NIMBREL_JSON_FIELDS(WireCheckLevelUp, level, levelUpRewards)
};
} // namespace

Engine::Result<CheckLevelUpResult> PlayFabLevel::ParseCheckLevelUpResult(const Platform::JsonValue& result) {
    auto wire = Platform::JsonMapper::FromValue<WireCheckLevelUp>(result);
    if (!wire)
        return wire.error();
    CheckLevelUpResult out;
    out.level = wire->level;
    // The whole block may be missing, and inside it reward and currency may each be missing on
    // their own. An answer with level 5 and levelUpRewards of level 5, amount 50 and a currency
    // sets level and amount to 5 and 50, fills currency and leaves reward.reward at its default.
    // Without the block only out.level is set.
    if (wire->levelUpRewards) {
        LevelUpRewardResult reward;
        reward.level = wire->levelUpRewards->level;
        reward.amount = wire->levelUpRewards->amount;
        if (wire->levelUpRewards->reward)
            reward.reward = ToItemInstance(*wire->levelUpRewards->reward);
        if (wire->levelUpRewards->currency)
            reward.currency =
                VirtualCurrency{wire->levelUpRewards->currency->id, wire->levelUpRewards->currency->balance};
        out.levelUpRewards = std::move(reward);
    }
    return out;
}

void PlayFabLevel::CheckLevelUp(std::function<void(const CheckLevelUpResult&)> onSuccess,
                                PlayFabUtil::OnFailure onFailure, PlayFabUtil::OnError onError) {
    Sibling<PlayFabUtil>(*this).ExecuteCloudScript(
        "CheckLevelUp", std::nullopt,
        [onSuccess = std::move(onSuccess)](const Platform::JsonValue& result) -> Engine::Result<void> {
            // An answer that does not parse goes back to ExecuteCloudScript as an error, and
            // onSuccess does not run.
            auto parsed = ParseCheckLevelUpResult(result);
            if (!parsed)
                return parsed.error();
            if (onSuccess)
                onSuccess(*parsed);
            return {};
        },
        std::move(onFailure), std::move(onError));
}

} // namespace Nimbrel::PlayFab

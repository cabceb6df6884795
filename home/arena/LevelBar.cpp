/*
 * Shows the player's level, the next one with its reward, and the XP progress between them.
 * Populate sets the whole bar at once and ends in UpdateXpBar, which the tween in AnimateXpBar
 * also calls at each step. PlayLevelUpAnimation joins the two: it fills the old level's span, then
 * populates the bar for the new level. An empty next level means the top has been reached.
 */
#include "home/arena/LevelBar.h"

#include "backend/PlayFabInventory.h"
#include "data/Descriptors.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"

#include <cmath>

namespace Nimbrel::Arena {

namespace {
std::string LevelText(int level) {
    return "<size=50%>LV</size> " + std::to_string(level);
}
} // namespace

void LevelBar::Awake() {
    if (auto* playFab = Engine::Runtime::Current().FindWithTag("PlayFab"))
        _playfabInventory = playFab->GetComponent<PlayFab::PlayFabInventory>();
}

void LevelBar::Populate(int currentXp, const LevelInfo& current, const std::optional<LevelInfo>& next) {
    if (_levelLabel)
        _levelLabel->text = LevelText(current.level);
    if (_nextLevelLabel)
        _nextLevelLabel->text = next ? LevelText(next->level) : "<size=50%>LV</size> MAX";
    if (_rewardContainer)
        _rewardContainer->SetActive(next.has_value());
    if (next && _rewardImage) {
        if (next->reward.type == PlayFab::LevelUpRewardType::item) {
            // Without the inventory an item reward can't be looked up, and the image keeps its
            // last sprite.
            if (_playfabInventory) {
                // The answer may come after the bar is gone, so the callback holds a Ref and its
                // own copy of the id, not this or next.
                Engine::Ref<LevelBar> self(this);
                const std::string id = next->reward.id;
                _playfabInventory->GetItemById(
                    id,
                    [self, id](const CatalogItem& item) {
                        auto* bar = self.get();
                        if (!bar || !bar->_rewardImage)
                            return;
                        Sprite sprite;
                        // The item's class picks the table. A class whose table isn't set falls
                        // through to the general item table, but an id missing from a table that
                        // is set gets no second lookup.
                        if (item.ItemClass == "hull" && bar->_hullDescriptors) {
                            if (auto it = bar->_hullDescriptors->map.find(id);
                                it != bar->_hullDescriptors->map.end() && !it->second.shapeImage.empty())
                                sprite = it->second.shapeImage.front();
                        } else if (item.ItemClass == "skill" && bar->_skillDescriptor) {
                            if (auto it = bar->_skillDescriptor->map.find(id);
                                it != bar->_skillDescriptor->map.end() && !it->second.balloonImage.empty())
                                sprite = it->second.balloonImage.front();
                        } else if (item.ItemClass == "mod" && bar->_modDescriptors) {
                            if (auto it = bar->_modDescriptors->map.find(id);
                                it != bar->_modDescriptors->map.end())
                                sprite = it->second.modImage;
                        } else if (bar->_itemDescriptors) {
                            if (auto it = bar->_itemDescriptors->map.find(id);
                                it != bar->_itemDescriptors->map.end())
                                sprite = it->second.icon;
                        }
                        // An id without artwork leaves the image as it was.
                        if (!sprite.empty())
                            bar->_rewardImage->sprite = sprite;
                    },
                    nullptr);
            }
        } else if (_itemDescriptors) {
            // Rewards of other types are found under their id with a suffix: "gold" is looked up
            // as "gold-bundle".
            if (auto it = _itemDescriptors->map.find(next->reward.id + "-bundle");
                it != _itemDescriptors->map.end())
                _rewardImage->sprite = it->second.icon;
        }
    }
    UpdateXpBar(currentXp, current, next);
}

void LevelBar::UpdateXpBar(int currentXp, const LevelInfo& current, const std::optional<LevelInfo>& next) {
    if (_xpLabel)
        _xpLabel->text = std::to_string(currentXp);
    // A full ratio stands when there is no next level.
    float ratio = 1;
    if (next) {
        // The ratio counts from the current level's threshold, not from zero: with thresholds 100
        // and 300, 150 XP gives 50 / 200 = 0.25. The cast keeps the division out of integers, and
        // equal thresholds count as full instead of dividing by zero.
        const double span = static_cast<double>(next->requiredXp) - current.requiredXp;
        ratio = static_cast<float>(span == 0 ? 1.0 : (currentXp - current.requiredXp) / span);
    }
    if (_xpBarFill) {
        _xpBarFill->SetAnchorMin({ratio, _xpBarFill->anchorMin().y});
        // With no extra width, the horizontal extent follows the anchors alone.
        _xpBarFill->SetSizeDelta({0, _xpBarFill->sizeDelta().y});
    }
}

void LevelBar::AnimateXpBar(int from, int to, const LevelInfo& current, const std::optional<LevelInfo>& next,
                            std::function<void()> onComplete) {
    Engine::Ref<LevelBar> self(this);
    Engine::Runtime::Current()
        .tweens()
        .FromTo<float>(
            static_cast<float>(from),
            [self, current, next](float xp) {
                // Rounded down, so the label shows whole XP and reaches the target only at the
                // end.
                if (auto* bar = self.get())
                    bar->UpdateXpBar(static_cast<int>(std::floor(xp)), current, next);
            },
            static_cast<float>(to), 0.5f)
        .SetEase(Engine::Ease::InFlash)
        .SetTarget(this)
        .OnComplete([onComplete = std::move(onComplete)] {
            if (onComplete)
                onComplete();
        });
}

void LevelBar::PlayLevelUpAnimation(int startXp, const LevelInfo& previous, const LevelInfo& current,
                                    const std::optional<LevelInfo>& next, std::function<void()> onComplete) {
    Engine::Ref<LevelBar> self(this);
    // The new level's threshold is the end of the old span. With thresholds 100, 300 and 600 and a
    // start at 250, the ratio runs from 0.75 to 1, and Populate then restarts it at 0.
    AnimateXpBar(startXp, current.requiredXp, previous, current,
                 [self, current, next, onComplete = std::move(onComplete)] {
                     if (auto* bar = self.get())
                         bar->Populate(current.requiredXp, current, next);
                     // Called after Populate, so the caller continues with the new level already
                     // on display.
                     if (onComplete)
                         onComplete();
                 });
}

} // namespace Nimbrel::Arena

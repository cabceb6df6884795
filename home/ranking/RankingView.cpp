#include "home/ranking/RankingView.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "home/ranking/RankingItem.h"

#include <algorithm>
#include <cctype>

namespace {

// Names are shown in capitals; bytes of non-ASCII letters pass through unchanged.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c < 0x80 ? std::toupper(c) : c); });
    return text;
}

void SetText(Engine::Text* label, const std::string& text) {
    if (label)
        label->text = text;
}

} // namespace

void RankingView::Awake() {
    Engine::RequireReference(*this, _rankingContainer, "_rankingContainer");
    Engine::RequireReference(*this, _scrollRect, "_scrollRect");
}

void RankingView::OnDestroy() {
    if (_scrollRect)
        Engine::Runtime::Current().tweens().Kill(_scrollRect);
}

std::string RankingView::ParsePlayerName(const std::string& displayName, bool isLocalPlayer) {
    if (!displayName.empty())
        return displayName;
    const char* term = isLocalPlayer ? "YOU" : "NAMELESS_RIVAL";
    return Engine::Runtime::Current().localization().TryGetTranslation(term).value_or(term);
}

void RankingView::ClearContainer() {
    if (!_rankingContainer)
        return;
    auto& rt = Engine::Runtime::Current();
    for (auto* child : std::vector<Engine::GameObject*>(_rankingContainer->children()))
        rt.Destroy(child);
}

void RankingView::PopulateRanking(const Nimbrel::PlayFab::RankingData& data) {
    for (std::size_t i = 0; i < data.top3.size() && i < _topItems.size(); ++i) {
        auto* slot = _topItems[i];
        if (!slot)
            continue;
        const auto& entry = data.top3[i];
        if (slot->profileImage) {
            slot->profileImage->sprite = _defaultProfileSprite;
            slot->profileImage->gameObject().SetActive(true);
        }
        SetText(slot->name, Upper(ParsePlayerName(entry.DisplayName, entry.PlayFabId == data.playFabId)));
        SetText(slot->trophies, std::to_string(entry.StatValue));
    }
    ClearContainer();
    // However few players stand around the local one, they are listed: a young board has fewer
    // than a screenful.
    if (data.leaderboard.empty() || !_rankingContainer)
        return;
    const int first = std::max(3, data.leaderboard.front().Position) + 1;
    const auto count = static_cast<float>(data.leaderboard.size());
    float target = -1;
    float height = 0;
    auto& rt = Engine::Runtime::Current();
    for (std::size_t i = 0; i < data.leaderboard.size(); ++i) {
        const auto& entry = data.leaderboard[i];
        const bool local = entry.PlayFabId == data.playFabId;
        auto* row = rt.Instantiate(local ? _playerRankItem : _generalRankItem, _rankingContainer);
        auto* item = row ? row->GetComponent<RankingItem>() : nullptr;
        if (!item)
            continue;
        SetText(item->name, Upper(ParsePlayerName(entry.DisplayName, local)));
        SetText(item->trophies, std::to_string(entry.StatValue));
        SetText(item->position, std::to_string(first + static_cast<int>(i)));
        row->SetAsLastSibling();
        height += Engine::RectTransform::Ensure(*row).sizeDelta().y;
        if (local)
            target = 1.0f - static_cast<float>(i) / count;
    }
    // The list grows with its rows, so the scroll view has the whole list to scroll over.
    Engine::RectTransform::Ensure(*_rankingContainer)
        .SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
    if (target > 0) {
        auto* scroll = _scrollRect;
        rt.tweens()
            .To<float>([scroll] { return scroll->verticalNormalizedPosition(); },
                       [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, target,
                       kScrollSeconds)
            .SetTarget(scroll);
    }
}

#include "home/items/ItemQuantityView.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RequiredReference.h"
#include "engine/Text.h"

void ItemQuantityView::Awake() {
    Engine::RequireReference(*this, _nameLabel, "_nameLabel");
    Engine::RequireReference(*this, _amountLabel, "_amountLabel");
    if (_infoButton)
        _infoButton->onClick.AddListener([this] { OnClickInfo(); }, this);
}

void ItemQuantityView::OnDestroy() {
    _onInfoClicked = nullptr;
}

void ItemQuantityView::Populate(const std::string& sprite, Engine::Color color, const std::string& name,
                                const std::string& amount, std::function<void()> onClickInfo) {
    if (_icon) {
        _icon->sprite = sprite;
        _icon->color = color;
        _icon->SetNativeSize();
    }
    SetLabel(name);
    SetAmount(amount);
    if (_infoButton)
        _infoButton->gameObject().SetActive(static_cast<bool>(onClickInfo));
    _onInfoClicked = std::move(onClickInfo);
}

void ItemQuantityView::Populate(const std::string& sprite, const std::string& name, const std::string& amount,
                                std::function<void()> onClickInfo) {
    Populate(sprite, Engine::Color::White(), name, amount, std::move(onClickInfo));
}

void ItemQuantityView::OnClickInfo() {
    if (_onInfoClicked)
        _onInfoClicked();
}

void ItemQuantityView::SetAmount(const std::string& amount) {
    _amountLabel->text = amount;
}

void ItemQuantityView::SetLabel(const std::string& label) {
    _nameLabel->text = label;
}

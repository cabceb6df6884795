/*
 * Shows a placed mod's icon and turns a button tap into an OnRemove call with the stored instance
 * id.
 */
#include "hangar/workshop/ModInstanceCardInUse.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

namespace Nimbrel::Workshop {

void ModInstanceCardInUse::Populate(const std::string& instanceId, const std::string& sprite) {
    _cardInstanceId = instanceId;
    if (_icon) {
        _icon->sprite = sprite;
        _icon->gameObject().SetActive(true);
    }
    if (_button)
        _button->onClick.AddListener(
            [this] {
                // Handler and id are read at the tap, so OnRemove may be assigned after Populate.
                if (OnRemove)
                    OnRemove(_cardInstanceId);
            },
            this);
}

} // namespace Nimbrel::Workshop

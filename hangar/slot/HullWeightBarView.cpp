/*
 * Draws a nimbrel's load as a row of pooled segments, the skill first and then the modifiers, and
 * adds up their weights on the way. The total is compared with the hull's capacity to write the
 * label and to size the free part. Each filling resets the pool first, so segments are reused
 * rather than created. Taps report records copied at filling time through the view's callbacks.
 */
#include "hangar/slot/HullWeightBarView.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/Text.h"
#include "hangar/slot/HullWeightBarSlotItem.h"

namespace Nimbrel::Hangar {

namespace {
void Show(Engine::Component* c, bool on) {
    if (c)
        c->gameObject().SetActive(on);
}

// Level 1 is the first sprite, so with four sprites level 4 takes index 3, while level 0, level 5
// or an unknown id gives the hull default. Without descriptors the result is an empty string.
std::string Formation(const ShapeDescriptors* d, const std::string& id, int level) {
    if (!d)
        return "";
    auto it = d->map.find(id);
    if (it == d->map.end() || level < 1 || static_cast<std::size_t>(level) > it->second.formation.size())
        return d->hullDefaultSprite;
    return it->second.formation[static_cast<std::size_t>(level - 1)];
}
} // namespace

// A missing key or missing descriptors give white, so a segment gets a defined colour either way.
Engine::Color HullWeightBarView::ColorOf(const char* key) const {
    if (_colorDescriptors)
        if (auto it = _colorDescriptors->map.find(key); it != _colorDescriptors->map.end())
            return it->second.color;
    return Engine::Color::White();
}

// Hides every pooled segment and drops its callback, which holds a copy of an item from the former
// filling. A shorter load would otherwise leave old segments showing at the end.
void HullWeightBarView::ResetBar() {
    for (auto* item : _slotsPool) {
        item->gameObject().SetActive(false);
        item->ClearOnClick();
    }
    if (_iconModLayoutElement) {
        _iconModLayoutElement->preferredWidth = 0;
        _iconModLayoutElement->gameObject().SetActive(true);
    }
}

void HullWeightBarView::Populate(const DataModels::MetaNimbrelInstance& n) {
    _nimbrelInstance = n;
    // With no nimbrel the segments are hidden through their container and left as they are; the
    // next real filling resets them.
    if (n.IsNull()) {
        if (_slotsContainer)
            _slotsContainer->SetActive(false);
        Show(_iconFormation, false);
        Show(_iconHull, false);
        _labelWeight->text = "00/00";
        return;
    }
    if (_slotsContainer)
        _slotsContainer->SetActive(true);
    ResetBar();
    int used = 0;
    std::size_t p = 0;
    auto next = [&]() -> HullWeightBarSlotItem* {
        // Segments past the pool are counted but not drawn.
        return p < _slotsPool.size() ? _slotsPool[p] : nullptr;
    };
    if (!n.SkillInstance.ItemInstanceId.empty()) {
        used = n.SkillInstance.CurrentMetaBalloonInfo.weight;
        if (auto* item = next()) {
            item->gameObject().SetActive(true);
            std::string icon = _balloonDescriptors ? _balloonDescriptors->balloonDefaultSprite : "";
            if (_balloonDescriptors)
                if (auto it = _balloonDescriptors->map.find(n.SkillInstance.ItemId);
                    it != _balloonDescriptors->map.end())
                    icon = it->second.icon;
            // The lambda keeps this copy, so a tap reports the skill as it was at filling time.
            // OnSkillClick itself is read through this at tap time and may be set later.
            auto skill = n.SkillInstance;
            item->Populate(0, skill.ItemInstanceId, used, icon, ColorOf("slot-skill"), [this, skill] {
                if (OnSkillClick)
                    OnSkillClick(skill);
            });
        }
        // The skill takes the first place; without one, the modifiers start at place 0.
        p = 1;
    }
    for (const auto& mod : n.Modifiers) {
        // Added before a segment is sought, so the label stays right when the pool runs out: with
        // a pool of 3, a skill and four modifiers draw three segments but count five weights.
        used += mod.CurrentMetaModInfo.weight;
        if (auto* item = next()) {
            item->gameObject().SetActive(true);
            item->Populate(static_cast<int>(p), mod.ItemInstanceId, mod.CurrentMetaModInfo.weight,
                           _modDescriptors ? _modDescriptors->ModImage(mod.ItemId) : "", ColorOf("slot-mod"),
                           [this, mod] {
                               if (OnModClick)
                                   OnModClick(mod);
                           });
        }
        ++p;
    }
    // A former filling without a nimbrel may have hidden both icons.
    Show(_iconFormation, true);
    Show(_iconHull, true);
    if (_iconFormation)
        _iconFormation->sprite = Formation(_shapeDescriptors, n.HullInstance.ItemId, n.HullInstance.Level);
    if (_iconHull && _shapeDescriptors)
        _iconHull->sprite = _shapeDescriptors->ShapeImage(n.HullInstance.ItemId, n.HullInstance.Level);
    const int capacity = n.HullInstance.CurrentMetaShapeInfo.maxWeight;
    _labelWeight->text = std::to_string(used) + "/" + std::to_string(capacity);
    // Goes negative when overloaded: capacity 10 with 12 used reads "12/10", and the free part is
    // hidden.
    const int free = capacity - used;
    if (_iconModLayoutElement) {
        _iconModLayoutElement->preferredWidth = static_cast<float>(free * 1000);
        _iconModLayoutElement->gameObject().SetActive(free > 0);
    }
    // The add icon needs more than 4 free: capacity 20 with 14 used leaves 6 and shows it, while
    // 16 used leaves 4 and hides it.
    Show(_iconModImage, free > 4);
}

// Reports the hull of the nimbrel stored by the last Populate.
void HullWeightBarView::OnHullSlotClick() {
    if (OnHullClick)
        OnHullClick(_nimbrelInstance.HullInstance);
}

void HullWeightBarView::OnModIconClick() {
    if (OnWeightBarClick)
        OnWeightBarClick();
}

} // namespace Nimbrel::Hangar

/*
 * Turns item records into what a card shows. The Populate of a kind picks values from its record
 * and passes them to the shared setters, which write to the widgets held by CardViewProperties.
 * Awake finds that component and the setters use it unchecked, so Awake must run before the first
 * Populate. Equipping and focus are kept as two fields that meet in UpdateBlockOverlay.
 */
#include "hangar/slot/CardView.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "hangar/slot/CardViewProperties.h"
#include "hangar/slot/StatText.h"
#include "shell/ui/FloatingImage.h"

#include <algorithm>
#include <cstdlib>

namespace Nimbrel::Hangar {

namespace {

// Accepts null, so the setters can pass optional widgets straight in.
void Show(Engine::GameObject* object, bool on) {
    if (object)
        object->SetActive(on);
}

// The first resource of the recipe is the target count. An empty recipe gives 0, which SetProgress
// treats as already reached.
template <class Item> int FirstResourceAmount(const Item& item) {
    return item.CraftInfo.resources.empty() ? 0 : item.CraftInfo.resources.front().amount;
}

// An owned item's card: its level and the parts gathered towards the next, or the max-level mark.
template <class Item> void ShowLevelAndParts(CardView& card, const Item& item) {
    // SetMaxLevel writes the level label and the progress widgets itself, so the ordinary setters
    // must not run after it.
    if (item.IsMaxLevel) {
        card.SetMaxLevel(item.NumberOfParts);
        return;
    }
    card.SetLevel(item.Level);
    card.SetProgressIcon(true, false, false);
    card.SetProgress(item.NumberOfParts, FirstResourceAmount(item));
}

} // namespace

void CardView::Awake() {
    _viewProperties = gameObject().GetComponent<CardViewProperties>();
    Engine::RequireReference(*this, _viewProperties, "_viewProperties");
}

void CardView::Start() {
    if (_viewProperties && _viewProperties->button)
        _viewProperties->button->onClick.AddListener(
            [this] {
                // OnClick is tested at the click and not in Start, so a handler may be set or
                // replaced later.
                if (OnClick)
                    OnClick();
            },
            this);
}

void CardView::OnDestroy() {
    // The fade's callbacks hold the raw overlay pointer; killing it here keeps them from running
    // on a destroyed image.
    if (_viewProperties && _viewProperties->blockerOverlay)
        Engine::Runtime::Current().tweens().Kill(_viewProperties->blockerOverlay);
}

void CardView::SetLevel(int level) {
    _viewProperties->labelLevel->text = StatText::Level(level);
}

void CardView::SetWeight(int weight, int nextWeight, bool inverseColorCode) {
    auto& p = *_viewProperties;
    // A negative nextWeight means there is nothing to compare with. An equal one is treated the
    // same way, so no "+0" appears.
    if (nextWeight < 0 || nextWeight == weight) {
        p.labelWeight->text = std::to_string(weight);
        return;
    }
    const bool rises = nextWeight > weight;
    // The sign follows the number while the colour follows whether the change is good. A hull
    // limit going from 10 to 12 without inversion gives "+2" in colorIncrease; a skill weight
    // going from 5 to 7 with inversion gives "+2" in colorDecrease.
    const Engine::Color color = rises != inverseColorCode ? p.colorIncrease : p.colorDecrease;
    p.labelWeight->text = std::to_string(weight) + "<color=#" + StatText::Hex(color) + "> " +
                          (rises ? "+" : "-") + std::to_string(std::abs(nextWeight - weight)) + "</color>";
}

void CardView::SetProgress(int current, int target) {
    auto& p = *_viewProperties;
    // No parts leave the bar empty, and the first part starts it at just over 0.15 so that it can
    // be seen. With 5 of 10 the fill is 0.5 * 0.85 + 0.15 = 0.575; 12 of 10 is capped at 1. A
    // target of 0 is handled apart to avoid dividing by zero.
    float fill = 0;
    if (current >= 1)
        fill = target == 0
                   ? 1.0F
                   : std::min(static_cast<float>(current) / static_cast<float>(target), 1.0F) * 0.85F + 0.15F;
    if (p.progressBar) {
        // The right anchor is a share of the parent's width, so the bar scales with the card
        // without a size in pixels.
        Engine::RectTransform::Ensure(p.progressBar->gameObject()).SetAnchorMax({fill, 1});
        p.progressBar->color = current < target ? p.colorInProgress : p.colorReady;
    }
    p.labelProgress->text = std::to_string(current) + "/" + std::to_string(target);
    if (p.progressIcon)
        p.progressIcon->sprite = current < target ? p.spriteUpgradeInProgress : p.spriteUpgradeReady;
    if (p.floatingImage)
        p.floatingImage->SetEnabled(current >= target);
}

// Sets visibility for three cases: nothing, a part, or an owned item. A part shows its create mark
// just when it can be crafted; an owned item shows the progress icon, whose sprite SetProgress
// chooses.
void CardView::SetProgressIcon(bool show, bool isPart, bool canCraft) {
    auto& p = *_viewProperties;
    Engine::GameObject* icon = p.progressIcon ? &p.progressIcon->gameObject() : nullptr;
    if (!show) {
        Show(p.progressIconHolder, false);
        Show(p.iconCreate, false);
    } else if (isPart) {
        Show(p.iconCreate, canCraft);
        Show(p.progressIconHolder, canCraft);
        // The holder may be on here for the create mark, so the progress icon has to be switched
        // off by itself.
        Show(icon, false);
    } else {
        Show(p.iconCreate, false);
        Show(icon, true);
        Show(p.progressIconHolder, true);
    }
}

// Draws a full bar with the bare part count and no target. It also hides the icons and the
// floating image, which an earlier SetProgress on the same card may have left on.
void CardView::SetMaxLevel(int currentParts) {
    auto& p = *_viewProperties;
    p.labelLevel->text = StatText::Translate("max-level");
    if (p.progressBar) {
        Engine::RectTransform::Ensure(p.progressBar->gameObject()).SetAnchorMax({1, 1});
        p.progressBar->color = p.colorMax;
    }
    p.labelProgress->text = std::to_string(currentParts);
    Show(p.progressIconHolder, false);
    Show(p.iconCreate, false);
    if (p.floatingImage)
        p.floatingImage->SetEnabled(false);
}

void CardView::SetIcon(const std::string& picture) {
    if (_viewProperties->icon)
        _viewProperties->icon->sprite = picture;
}

void CardView::SetEquipBlock(int equippedSlot) {
    auto& p = *_viewProperties;
    // Slots count from 0 and -1 means not equipped, while the label counts from 1: slot 2 reads
    // "3". The field must be stored before UpdateBlockOverlay reads it.
    _equipedSlot = equippedSlot;
    Show(p.equippedBlocker, equippedSlot >= 0);
    if (p.labelEquippedSlot)
        p.labelEquippedSlot->text = std::to_string(equippedSlot + 1);
    UpdateBlockOverlay();
}

void CardView::SetFocus(bool inFocus) {
    _isFocus = inFocus;
    UpdateBlockOverlay();
}

void CardView::UpdateBlockOverlay() {
    auto* overlay = _viewProperties->blockerOverlay;
    if (!overlay)
        return;
    // Being equipped outweighs focus: an equipped card stays dark even in focus, and a free card
    // is clear just while focused.
    const float target = _equipedSlot >= 0 ? 0.6F : (_isFocus ? 0.0F : 0.6F);
    auto& tweens = Engine::Runtime::Current().tweens();
    // Two fades on one overlay would fight over its alpha, so the running one is stopped first.
    // The new one starts from the current alpha, so a change in mid-fade does not jump.
    tweens.Kill(overlay);
    tweens
        .To<float>([overlay] { return overlay->color->a; },
                   [overlay](float a) { overlay->color.Set(&Engine::Color::a, a); }, target, 0.4F)
        .SetTarget(overlay);
}

void CardViewHull::Populate(const DataModels::MetaHullInstance& r, bool showNextStats) {
    // For a hull the figure is the weight it can carry, where more is better, so the colours are
    // not inverted. Skills and mods pass their own weight, where more is worse.
    SetWeight(r.CurrentMetaShapeInfo.maxWeight, showNextStats ? r.NextMetaShapeInfo.maxWeight : -1, false);
    ShowLevelAndParts(*this, r);
    SetIcon(properties().shapeDescriptors ? properties().shapeDescriptors->ShapeImage(r.ItemId, r.Level)
                                          : "");
    SetEquipBlock(r.EquippedSlot);
}

void CardViewSkill::Populate(const DataModels::MetaSkillInstance& r, bool showNextStats) {
    SetWeight(r.CurrentMetaBalloonInfo.weight, showNextStats ? r.NextMetaBalloonInfo.weight : -1, true);
    ShowLevelAndParts(*this, r);
    SetIcon(properties().balloonDescriptors ? properties().balloonDescriptors->BalloonImage(r.ItemId, r.Level)
                                            : "");
    SetEquipBlock(r.EquippedSlot);
}

void CardViewMod::Populate(const DataModels::MetaModInstance& r, bool showNextStats) {
    SetWeight(r.CurrentMetaModInfo.weight, showNextStats ? r.NextMetaModInfo.weight : -1, true);
    ShowLevelAndParts(*this, r);
    // A mod's picture depends on its id alone, unlike those of hulls and skills, which also take
    // the level.
    SetIcon(properties().modDescriptors ? properties().modDescriptors->ModImage(r.ItemId) : "");
    SetEquipBlock(r.EquippedSlot);
}

namespace {
// Works for the three descriptor tables, as they share the map and bluePrint names. A missing
// table or an unknown id gives the fallback.
template <class Map>
std::string BluePrint(const Map* descriptors, const std::string& id, const std::string& fallback) {
    if (!descriptors)
        return fallback;
    auto it = descriptors->map.find(id);
    return it == descriptors->map.end() ? fallback : it->second.bluePrint;
}
} // namespace

// A part has no next level to compare, so the flag is ignored and -1 is passed as the next weight.
void CardViewHullPart::Populate(const DataModels::MetaHullPartInstance& r, bool) {
    SetWeight(r.CurrentMetaShapeInfo.maxWeight, -1, false);
    SetProgressIcon(true, true, r.CanCraft(-1));
    SetProgress(r.NumberOfParts, FirstResourceAmount(r));
    const auto* d = properties().shapeDescriptors;
    // The lookup uses the id of the item the part builds, not the id of the part. Without a table
    // the picture name is empty.
    SetIcon(BluePrint(d, r.ProductItemId, d ? d->hullDefaultSprite : ""));
    SetEquipBlock(-1);
}

void CardViewSkillPart::Populate(const DataModels::MetaSkillPartInstance& r, bool) {
    SetWeight(r.CurrentMetaBalloonInfo.weight, -1, false);
    SetProgressIcon(true, true, r.CanCraft(-1));
    SetProgress(r.NumberOfParts, FirstResourceAmount(r));
    const auto* d = properties().balloonDescriptors;
    SetIcon(BluePrint(d, r.ProductItemId, d ? d->balloonDefaultSprite : ""));
    SetEquipBlock(-1);
}

void CardViewModPart::Populate(const DataModels::MetaModPartInstance& r, bool) {
    SetWeight(r.CurrentMetaModInfo.weight, -1, false);
    SetProgressIcon(true, true, r.CanCraft(-1));
    SetProgress(r.NumberOfParts, FirstResourceAmount(r));
    const auto* d = properties().modDescriptors;
    SetIcon(BluePrint(d, r.ProductItemId, d ? d->modDefaultSprite : ""));
    SetEquipBlock(-1);
}

void CardViewMaterial::Populate(const DataModels::MetaMaterialInstance& r, bool) {
    // A material has just a count; the other widgets keep what the template gave them.
    properties().labelProgress->text = std::to_string(r.NumberOfParts);
}

} // namespace Nimbrel::Hangar

/*
 * Declares the common card and one subclass per record kind. The base owns the setters and the
 * equip and focus state, and a subclass adds a Populate for its record. Populate is not virtual,
 * so the caller must hold the concrete card type.
 */
#pragma once

#include "data/MetaInstances.h"
#include "engine/Component.h"

#include <functional>
#include <string>

namespace Nimbrel::Hangar {

class CardViewProperties;

// The small tile of one owned item: level, weight, parts progress, picture, equipped slot and a
// darkening overlay for equipped or out-of-focus cards. Each kind maps its record onto these setters.
class CardView : public Engine::Component {
public:
    std::function<void()> OnClick;

    // Pass a negative nextWeight to show the weight alone; inverseColorCode is for figures where a
    // rise is bad.
    void SetWeight(int weight, int nextWeight, bool inverseColorCode);
    void SetLevel(int level);
    void SetMaxLevel(int currentParts);
    // canCraft matters just when show and isPart are both true.
    void SetProgressIcon(bool show, bool isPart, bool canCraft);
    void SetProgress(int current, int target);
    void SetIcon(const std::string& picture);
    void SetEquipBlock(int equippedSlot);
    void SetFocus(bool inFocus);
    void UpdateBlockOverlay();

    int equipedSlot() const { return _equipedSlot; }
    bool isFocus() const { return _isFocus; }
    // Dereferences the pointer that Awake fills, so it must not be called earlier.
    CardViewProperties& properties() const { return *_viewProperties; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Zero-based deck slot, or -1 for a card that is not equipped.
    int _equipedSlot = -1;
    // Starts true so that a free card is not darkened before anyone calls SetFocus.
    bool _isFocus = true;
    CardViewProperties* _viewProperties = nullptr;
};

class CardViewHull : public CardView {
public:
    void Populate(const DataModels::MetaHullInstance& record, bool showNextStats);
};
class CardViewSkill : public CardView {
public:
    void Populate(const DataModels::MetaSkillInstance& record, bool showNextStats);
};
class CardViewMod : public CardView {
public:
    void Populate(const DataModels::MetaModInstance& record, bool showNextStats);
};
class CardViewHullPart : public CardView {
public:
    void Populate(const DataModels::MetaHullPartInstance& record, bool showNextStats);
};
class CardViewSkillPart : public CardView {
public:
    void Populate(const DataModels::MetaSkillPartInstance& record, bool showNextStats);
};
class CardViewModPart : public CardView {
public:
    void Populate(const DataModels::MetaModPartInstance& record, bool showNextStats);
};
class CardViewMaterial : public CardView {
public:
    // showNextStats is accepted to match the other kinds and has no effect here.
    void Populate(const DataModels::MetaMaterialInstance& record, bool showNextStats);
};

} // namespace Nimbrel::Hangar

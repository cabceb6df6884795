#pragma once

#include "data/MetaNimbrelInstance.h"
#include "engine/Component.h"

namespace Nimbrel::Hangar {

class HangarSkillStat;

// A nimbrel's skill totals: ammo, energy and the hits or reveals of its skill's type.
class HangarSkillStats : public Engine::Component {
public:
    HangarSkillStat* _statUnknown = nullptr;
    HangarSkillStat* _statVision = nullptr;
    HangarSkillStat* _statAttack = nullptr;
    HangarSkillStat* _statAmmo = nullptr;
    HangarSkillStat* _statEnergy = nullptr;

    void Populate(const DataModels::MetaNimbrelInstance& nimbrel);
};

} // namespace Nimbrel::Hangar

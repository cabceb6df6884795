/*
 * Turns a nimbrel's totals into stat numbers and picks which of them are visible. Ammo and energy
 * are filled for any skill, while the skill's type decides between attack and vision. A nimbrel
 * without a skill gets zeros and the unknown stat instead.
 */
#include "hangar/slot/HangarSkillStats.h"

#include "engine/GameObject.h"
#include "hangar/slot/HangarSkillStat.h"

namespace Nimbrel::Hangar {

namespace {
void Show(HangarSkillStat* stat, bool on) {
    if (stat)
        stat->gameObject().SetActive(on);
}
void Set(HangarSkillStat* stat, int value) {
    if (stat)
        stat->SetValue(value);
}
} // namespace

void HangarSkillStats::Populate(const DataModels::MetaNimbrelInstance& n) {
    using DataModels::NimbrelStatType;
    using NimbrelServer::CommandData::SkillType;
    // Returns early, so the totals and the skill info are not read for a null skill.
    if (n.SkillInstance.IsNull()) {
        Show(_statUnknown, true);
        Show(_statVision, false);
        Show(_statAttack, false);
        Set(_statUnknown, 0);
        Set(_statAmmo, 0);
        Set(_statEnergy, 0);
        return;
    }
    Set(_statAmmo, n.GetNimbTotalStats(NimbrelStatType::AMMO));
    Set(_statEnergy, n.GetNimbTotalStats(NimbrelStatType::ENERGY));
    Show(_statUnknown, false);
    const auto& skill = n.SkillInstance.CurrentGameSkillInfo;
    // The skill info may be absent even when the skill instance is not null; it then counts as
    // type none.
    const SkillType type = skill ? skill->type : SkillType::none;
    if (type == SkillType::offensive) {
        Show(_statVision, false);
        Show(_statAttack, true);
        Set(_statAttack, n.GetNimbTotalStats(NimbrelStatType::HITS));
    } else if (type == SkillType::exploratory) {
        Show(_statAttack, false);
        Show(_statVision, true);
        Set(_statVision, n.GetNimbTotalStats(NimbrelStatType::REVEALS));
    }
}

} // namespace Nimbrel::Hangar

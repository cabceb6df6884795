/*
 * Decides whether an owned item can be upgraded or a part crafted. The public methods forward to
 * two templates that turn away empty records, and both end in one check of parts and gold. Nothing
 * is spent or changed here.
 */
#include "data/MetaInstances.h"

namespace Nimbrel::DataModels {

namespace {
// Parts first, then gold; parts are the first resource of the craft (none needed without one).
bool CanAfford(int numberOfParts, const CraftInfo& craft, int goldAvailable) {
    // With 10 parts required and a gold price of 500, 9 parts fail, 10 parts with 499 gold fail,
    // and 10 parts with 500 gold, or with -1, pass.
    int required = craft.resources.empty() ? 0 : craft.resources.front().amount;
    if (numberOfParts < required)
        return false;
    return goldAvailable < 0 || goldAvailable >= craft.gold;
}

template <class R> bool CanUpgradeRecord(const R& record, int goldAvailable) {
    if (record.IsNull() || record.IsMaxLevel)
        return false;
    return CanAfford(record.NumberOfParts, record.CraftInfo, goldAvailable);
}

// Separate from the upgrade check because part records have no IsMaxLevel member to test.
template <class R> bool CanCraftRecord(const R& record, int goldAvailable) {
    if (record.IsNull())
        return false;
    return CanAfford(record.NumberOfParts, record.CraftInfo, goldAvailable);
}
} // namespace

bool MetaHullInstance::CanUpgrade(int goldAvailable) const {
    return CanUpgradeRecord(*this, goldAvailable);
}
bool MetaSkillInstance::CanUpgrade(int goldAvailable) const {
    return CanUpgradeRecord(*this, goldAvailable);
}
bool MetaModInstance::CanUpgrade(int goldAvailable) const {
    return CanUpgradeRecord(*this, goldAvailable);
}

bool MetaHullPartInstance::CanCraft(int goldAvailable) const {
    return CanCraftRecord(*this, goldAvailable);
}
bool MetaSkillPartInstance::CanCraft(int goldAvailable) const {
    return CanCraftRecord(*this, goldAvailable);
}
bool MetaModPartInstance::CanCraft(int goldAvailable) const {
    return CanCraftRecord(*this, goldAvailable);
}

} // namespace Nimbrel::DataModels

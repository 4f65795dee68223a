/*
 * Collects the five percentages of one upgrade from the tuning record of an equipment class. The
 * caller names the main, bonus and handicap keys; the cost and price keys are fixed. One missing
 * number refuses the whole set, so no upgrade is computed with a percentage silently left at 0.
 */
#include "entities/items/upgrade_tuning.hpp"

#include "core/config.hpp"
#include "core/log.hpp"
#include "entities/registry/misc_values.hpp"

namespace cragholm {

std::optional<equipment::UpgradePercents> equipmentUpgradePercents(const std::string& className,
                                                                   const char* mainKey,
                                                                   const char* bonusKey,
                                                                   const char* handicapKey) {
    const auto& values = config().MiscValues;
    const Json none;
    // Without tuning values an empty Json stands in, and the loop below then ends in its logged
    // refusal.
    const Json& table = values ? values->get("equipment_upgrade") : none;
    const Json& record = member(table, className.c_str());
    equipment::UpgradePercents out;
    const std::pair<const char*, double*> keys[] = {
        {mainKey, &out.main},        {bonusKey, &out.bonus},      {handicapKey, &out.handicap},
        {"cost_percent", &out.cost}, {"price_bonus", &out.price},
    };
    for (const auto& [key, slot] : keys) {
        const auto value = optionalNumber(record, key);
        if (!value) {
            print("[WARN] Missing tuning value equipment_upgrade", className, key);
            return std::nullopt;
        }
        *slot = *value;
    }
    return out;
}

}  // namespace cragholm

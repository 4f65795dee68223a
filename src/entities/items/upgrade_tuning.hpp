#pragma once
// The upgrade percentages of equipment, from the tuning values.
#include <optional>
#include <string>

#include "entities/items/equipment_prices.hpp"

namespace cragholm {

// The record `equipment_upgrade` of the tuning values for a class ("Weapon"
// or "Armor"), read with the keys of that class's main value, side bonus and
// side handicap. Nothing (logged) when the tuning values lack the record or
// one of its numbers: no upgrade is offered then.
std::optional<equipment::UpgradePercents> equipmentUpgradePercents(const std::string& className,
                                                                   const char* mainKey,
                                                                   const char* bonusKey,
                                                                   const char* handicapKey);

}  // namespace cragholm

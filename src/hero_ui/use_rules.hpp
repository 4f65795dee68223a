#pragma once
// Whether the hero may use (drink, cast, equip) an item now, and why not:
// the rules of the inventory panel, the first rule that applies deciding.
// Pure rules over the hero, the quest and the fight's monster; the panel
// shows the verdict.
#include <string>

namespace cragholm {

class Dungeon;
class Entity;
class Hero;
class Monster;

struct UseVerdict {
    bool canUse = true;
    // The key of the reason in the texts `Inventory.cannot_use_reasons`
    // ("" for a refused article, whose reason text is empty).
    std::string reason;
    // The text shown for a refusal.
    std::string reasonText;
    // The slot shows its disabled overlay whatever else holds.
    bool forceDisplayDisableSign = false;
    bool operator==(const UseVerdict&) const = default;
};

struct UseContext {
    const Hero& hero;
    const Dungeon* dungeon = nullptr;
    const Monster* monster = nullptr;
    // The chest modes: every item but pets may be moved, nothing is used.
    bool chestMode = false;
    // The hero's effective mind (get_mind with the quest), taken once per
    // listing.
    double heroMind = 0;
};

// The verdict for one item of the hero's (the bare-hands weapon included).
UseVerdict useVerdict(const Entity& item, const UseContext& context);

// The verdict the repair tab shows for a weapon or an armour, whose only
// actions are the repair and the upgrade: nothing to say when one of them is
// offered (worn or held items included); otherwise why not: another class's
// item (with the forced sign) or a destroyed one ("quantity_empty").
UseVerdict repairVerdict(const Entity& item, const Hero& hero, bool canRepair, bool canUpgrade);

// True when the hero holds a weapon that excludes armour of this kind while
// the hero wears it (the held weapon's armour restriction).
bool heldWeaponExcludes(const Hero& hero, const std::string& armorKind);

// The text of a reason key of `Inventory.cannot_use_reasons`.
std::string cannotUseReasonText(const std::string& key);

}  // namespace cragholm

/*
 * Charges action points and mana for item actions, applies a potion or spell in a fight without a
 * panel, and lays out where bolts start. Both charge functions spend through chargePoints on the
 * shared FightTurns, so a charge can hand the turn to the monster. heroUsesMagicItem applies the
 * magic but spends no points, so its caller runs chargeItemUse after it succeeds.
 */
#include "fight/rules/fight_items.hpp"

#include <algorithm>

#include "entities/items/stack_items.hpp"
#include "entities/registry/item_components.hpp"
#include "world/magic/do_magic.hpp"

namespace cragholm::fight {

namespace {

// Without `turns` the result stays all zero, so a real-time fight is charged no points.
ItemCharge chargePoints(const Entity& item, const ActionPointCosts& costs, FightTurns* turns,
                        double now) {
    ItemCharge charge;
    if (!turns) return charge;
    charge.cost = costs.costOf(item.ent.entityClass);
    // spendActionPoints ends the hero's turn whenever no points are left, even for a cost of 0, so
    // a free item must not reach it.
    if (charge.cost > 0) charge.turnOver = turns->spendActionPoints(charge.cost, now);
    return charge;
}

}  // namespace

ItemCharge chargeItemUse(Hero& hero, const Entity& item, const ActionPointCosts& costs,
                         FightTurns* turns, double now) {
    int mana = 0;
    if (const auto* spell = dynamic_cast<const Spell*>(&item)) {
        mana = std::max(0, static_cast<int>(spell->getMana()));
        // The charge reports the mana really taken: a cost of 8 against a hero with 5 leaves 0 and
        // reports 5.
        const int before = hero.mana;
        hero.mana = std::max(0, hero.mana - mana);
        mana = before - hero.mana;
    }
    ItemCharge charge = chargePoints(item, costs, turns, now);
    charge.mana = mana;
    return charge;
}

ItemCharge chargeItemDrop(const Entity& item, const ActionPointCosts& costs, FightTurns* turns,
                          double now) {
    return chargePoints(item, costs, turns, now);
}

FightEnd fightEndAfterMagic(const Hero& hero, const Monster& monster) {
    if (monster.body <= 0) return FightEnd::MonsterDead;
    if (hero.body <= 0) return FightEnd::HeroDead;
    return FightEnd::None;
}

bool heroCanUseMagicItem(const Hero& hero, const Entity& item, const Dungeon* dungeon) {
    const auto* component = item.inventoryItem();
    const auto* magic = item.magicItem();
    if (!component || !magic || component->quantity <= 0) return false;
    if (!component->canHeroUse(hero)) return false;
    if (const auto* spell = dynamic_cast<const Spell*>(&item)) {
        if (magic->mind > hero.get_mind(dungeon)) return false;
        if (spell->getMana() > hero.mana) return false;
    }
    return true;
}

bool heroUsesMagicItem(Hero& hero, Monster& monster, Dungeon* dungeon, Entity& item) {
    if (!heroCanUseMagicItem(hero, item, dungeon)) return false;
    // The shared instance stays alive while its last unit is applied.
    const auto keep = item.shared_from_this();
    hero.dropItem(item);
    doMagic(item, &hero, dungeon, &monster, Hero::kEntityClass);
    // Released after doMagic has had the item, and only once the stack is used up.
    if (const auto* component = item.inventoryItem(); component && component->quantity <= 0)
        item.unrez();
    return true;
}

int spellBoltCount(const Entity& item) {
    const auto* magic = item.magicItem();
    return magic && magic->num_bolts > 0 ? magic->num_bolts : 1;
}

std::vector<BoltPoint> heroBoltStartPoints(int count, double columnLeft, double columnWidth,
                                           double bottom) {
    const double top = bottom - 80;
    const double l = columnLeft + 80;
    const double r = columnLeft + columnWidth - 80;
    const double c = columnLeft + columnWidth / 2;
    // Row n - 1 lists the points for n bolts as indexes into `at`: three bolts take 2, 0, 4, which
    // is centre, left end, right end.
    static const std::vector<std::vector<int>> rows = {
        {2}, {0, 4}, {2, 0, 4}, {0, 1, 3, 4}, {2, 0, 1, 3, 4}};
    // A column at 0 of width 600 gives 80, 180, 300, 420 and 520.
    const double at[] = {l, c - 120, c, c + 120, r};
    std::vector<BoltPoint> points;
    // Must precede the row lookup, where a count of 0 would turn index -1 into a huge std::size_t.
    if (count <= 0) return points;
    const auto& row = rows[static_cast<std::size_t>(std::min(count, 5) - 1)];
    for (int i = 0; i < count; ++i)
        points.push_back({at[row[static_cast<std::size_t>(i) % row.size()]], top});
    return points;
}

}  // namespace cragholm::fight

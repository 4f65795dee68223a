// What the fight does when the hero's item panel reports: spell bolts
// before a spell is applied, the mana and action points an item costs, the
// weapon display after a change, and the deaths an item caused.
#include <algorithm>
#include <memory>

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "entities/items/stack_items.hpp"
#include "entities/items/weapon.hpp"
#include "entities/registry/item_components.hpp"
#include "fight/rules/fight_items.hpp"
#include "fight/scene/bolt_start_points.hpp"
#include "fight/scene/fight_scene.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "ui/effects/magic_particles.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

bool isClass(const Entity& item, const char* entityClass) {
    return item.ent.entityClass == entityClass;
}

}  // namespace

// Acts only when the fight manages the hero panel itself; refreshHeroInfo updates whichever panel
// is set.
void FightScene::refreshOwnHeroInfo(bool animated) {
    if (state_.manageHeroInfo && state_.heroInfo) state_.heroInfo->updateValues(animated);
}

void FightScene::refreshHeroInfo(bool animated) {
    if (state_.heroInfo) state_.heroInfo->updateValues(animated);
}

// In a variant that spends stamina, a weapon the hero can no longer afford is put down: with 4
// stamina left, one costing 5 goes and one costing 4 stays. The selection is emptied before
// updateSelectedWeapon, which reads it.
void FightScene::onHeroInfoUpdated(HeroPanel* /*caller*/) {
    FightState& s = state_;
    refreshOwnHeroInfo(true);
    if (!s.variant.spendsStamina) return;
    const auto* weapon = dynamic_cast<const Weapon*>(s.hero->selectedWeapon.get());
    if (weapon && s.hero->stamina < weapon->getStamina()) {
        s.hero->selectedWeapon.reset();
        updateSelectedWeapon();
        if (s.heroInventory) s.heroInventory->updateSelectedWeapon(true);
    }
}

// Without isSteam the bolts spread over the whole scene rectangle. With it they keep to a centred
// column of the content width: a scene from 0 to 1920 and a width of 768 give a left edge of 960 -
// 384 = 576.
SceneParams FightScene::boltColumn() const {
    const SceneParams& r = state_.sceneParams;
    if (!config().isSteam) return r;
    const double width = config().sceneSize.content_width.value_or(768);
    return {r.top, r.left + r.width / 2 - width / 2, width, r.height};
}

// Sends a bolt from each start point and calls landed once, when the last has arrived. An item
// without a magic component, or with a bolt count of 0 or less, flies one.
void FightScene::flyBolts(const Entity& item, bool fromHero, std::function<void()> landed) {
    FightState& s = state_;
    const MagicItemComponent* magic = item.magicItem();
    const int bolts = magic && magic->num_bolts > 0 ? magic->num_bolts : 1;
    const ParticleRecord* particles = magic && magic->particles ? &*magic->particles : nullptr;
    const SceneParams& r = s.sceneParams;
    const auto starts = fight::boltStartPoints(bolts, boltColumn(), r.top + r.height);
    // Shared, so that copies of done count down together. It has to equal the number of start
    // points, or landed would run too early or not at all.
    auto left = std::make_shared<int>(bolts);
    auto done = guarded([left, landed = std::move(landed)] {
        if (--*left == 0 && landed) landed();
    });
    const Entity* sender = fromHero ? static_cast<const Entity*>(s.hero.get()) : s.monster.get();
    for (const TopLeft& start : starts)
        UIUtils::doMagicParticles(r, layerId(), 60, particles, sender, start, s.monsterTarget,
                                  done);
}

// A spell waits for its bolts; other items are applied at once. The attack buttons are closed
// during the flight, so the hero can't strike before the spell takes effect.
void FightScene::onItemMustBeUsed(const std::shared_ptr<Entity>& item, std::function<void()> apply,
                                  HeroPanel* /*caller*/) {
    if (!item || !isClass(*item, Spell::kEntityClass)) {
        if (apply) apply();
        return;
    }
    setHeroAttackButtonsEnabled(false);
    flyBolts(*item, true, [this, apply = std::move(apply)] {
        if (!state_.UI || state_.cleared) return;
        // The turn may have passed to the monster during the flight, so the buttons open again
        // only if it is still the hero's.
        setHeroAttackButtonsEnabled(state_.turns->turn == fight::HERO_TURN);
        if (apply) apply();
    });
}

// Charges the item first, then refreshes the display, and looks for deaths last, so the cost is
// taken even when the item ends the fight.
void FightScene::onItemUsed(const std::shared_ptr<Entity>& item, HeroPanel* /*caller*/) {
    FightState& s = state_;
    if (!item || s.cleared) return;
    Analytics::onItemAction(item.get(), "fight", "use", s.hero.get(), &s.dungeon, s.monster.get());
    if (item->ent.entityClass == Weapon::kEntityClass) updateSelectedWeapon();
    // Read before the charge, which can pass the turn on; showItemCharge needs the old side to
    // show the change.
    const int turnBefore = s.turns->turn;
    const auto charge = fight::chargeItemUse(
        *s.hero, *item, s.costs, s.realtimeFight ? nullptr : &*s.turns, fightClockNow());
    if (charge.mana > 0) refreshHeroInfo(true);
    showItemCharge(charge, turnBefore);
    refreshOwnHeroInfo(true);
    updateMonsterPoints();
    if (s.dying) return;
    switch (fight::fightEndAfterMagic(*s.hero, *s.monster)) {
        case fight::FightEnd::MonsterDead:
            setHeroAttackButtonsEnabled(false);
            onMonsterDead();
            break;
        case fight::FightEnd::HeroDead:
            onHeroDead();
            break;
        case fight::FightEnd::None:
            break;
    }
}

// Dropping has its own charge and, unlike use, isn't followed by a check for deaths.
void FightScene::onItemDropped(const std::shared_ptr<Entity>& item,
                               std::optional<double> /*quantity*/, HeroPanel* /*caller*/) {
    FightState& s = state_;
    if (!item || s.cleared) return;
    Analytics::onItemAction(item.get(), "fight", "drop", s.hero.get(), &s.dungeon, s.monster.get());
    if (item->ent.entityClass == Weapon::kEntityClass) updateSelectedWeapon();
    const int turnBefore = s.turns->turn;
    showItemCharge(fight::chargeItemDrop(*item, s.costs, s.realtimeFight ? nullptr : &*s.turns,
                                         fightClockNow()),
                   turnBefore);
}

void FightScene::showItemCharge(const fight::ItemCharge& charge, int turnBefore) {
    if (charge.cost <= 0) return;
    updateActionPoints();
    // The last points were spent: the monster's turn has begun.
    if (charge.turnOver) showTurnChange(turnBefore, true);
}

}  // namespace cragholm

// The fight's turns: whose turn it is, the hero's gate, the timer images,
// the action points, and the two timers.
#include <algorithm>
#include <vector>

#include "core/config.hpp"
#include "entities/magic/magic.hpp"
#include "entities/registry/misc_values.hpp"
#include "fight/scene/fight_scene.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "ui/effects/clear_ui_elements.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

// Counts the magic particles of the whole UI, not just this fight's. Both the reopening of the
// hero's gate and the turn tick consult it.
bool effectsRunning() {
    return UIUtils::effects().activeMagicParticles > 0;
}

// A tuning value as given (fractions kept); 0 when absent.
double miscNumber(const char* key) {
    if (!config().MiscValues) return 0;
    const Json& v = config().MiscValues->get(key);
    return v.is_number() ? v.get<double>() : 0;
}

}  // namespace

// The old turn is read before the engine moves on, so that showTurnChange can tell a real switch
// of sides from a call that left the turn where it was.
void FightScene::changeTurn(bool forceChangeTurn) {
    const int before = state_.turns->turn;
    const bool report = state_.turns->changeTurn(forceChangeTurn, fightClockNow());
    showTurnChange(before, report);
}

void FightScene::showTurnChange(int before, bool report) {
    FightState& s = state_;
    auto& turns = *s.turns;
    if (turns.turn == fight::MONSTER_TURN && before != fight::MONSTER_TURN) {
        if (s.realtimeFight) showAttackTimer(0);
    } else if (turns.turn == fight::HERO_TURN && before != fight::HERO_TURN) {
        // In a turn-based fight the images show action points instead of time. Passing true makes
        // updateActionPoints only redraw, so it cannot end the turn that has just begun.
        if (s.realtimeFight)
            showAttackTimer(turns.speed().heroAttackDuration);
        else
            updateActionPoints(true);
    }
    setHeroAttackButtonsEnabled(turns.turn == fight::HERO_TURN);
    // The callback comes last, when timer images and buttons already match the new turn.
    if (report && args_.onFightTurnChangedCallback) args_.onFightTurnChangedCallback(turns.turn);
}

void FightScene::updateAttackSpeed() {
    FightState& s = state_;
    const int monsterSpeed = s.monster->get_attack_speed(&s.dungeon);
    const int heroSpeed = s.hero->get_attack_speed(&s.dungeon);
    s.turns->setAttackSpeed(
        fight::computeAttackSpeed(heroSpeed, monsterSpeed, s.costs.total,
                                  static_cast<int>(config().heroTurnDurationSeconds)));
}

void FightScene::setHeroAttackButtonsEnabled(bool bEnabled) {
    FightState& s = state_;
    if (!s.UI || s.cleared) return;
    FightUI& ui = *s.UI;
    const auto& turns = *s.turns;
    // The attack button and the inventory need both conditions, while the hit zones below follow
    // bEnabled alone.
    const bool open = bEnabled && s.heroCanAttack;
    if (ui.btnAttack) {
        if (open)
            ui.btnAttack->enable();
        else
            ui.btnAttack->disable();
    }
    if (s.heroInventory) {
        if (open) {
            // Action points limit potions and spells only in a turn-based fight; in real time an
            // open gate is enough.
            const bool realtime = s.realtimeFight;
            s.heroInventory->setGlobalCanUsePotions(realtime ||
                                                    turns.canAfford(s.costs.drink_potion));
            s.heroInventory->setGlobalCanUseSpells(realtime || turns.canAfford(s.costs.cast_spell));
        } else {
            s.heroInventory->setGlobalCanUsePotionsAndSpells(false);
        }
    }
    // Marker and highlights are hidden on opening as well as on closing, so no mark of an earlier
    // hit outlasts a change of the gate.
    if (ui.hitMarker) ui.hitMarker->setVisible(false);
    for (auto& zone : ui.hitzones) {
        if (zone.highlight) zone.highlight->setVisible(false);
        if (zone.rect) zone.rect->setVisible(bEnabled);
        if (zone.label) zone.label->setVisible(bEnabled && s.bShowFightStats);
    }
}

// Redraws what depends on the points and, unless fromReset is set, settles the hero's turn after
// spending: no points left passes the turn, otherwise the gate closes for a moment.
void FightScene::updateActionPoints(bool fromReset) {
    FightState& s = state_;
    auto& turns = *s.turns;
    // Overspending counts as having nothing left: 2 points less a cost of 3 gives -1, which
    // becomes 0 and so meets the test that ends the turn.
    turns.remainingActionPoints = std::max(0, turns.remainingActionPoints);
    if (s.heroInventory) {
        s.heroInventory->setGlobalCanUseWeapons(turns.canAfford(s.costs.change_weapon));
        s.heroInventory->setGlobalCanUseArmors(turns.canAfford(s.costs.change_armor));
    }
    updateSelectedWeaponAttacks(false);
    showAttackTimer(
        std::min(turns.remainingActionPoints, static_cast<int>(config().heroTurnDurationSeconds)));
    if (turns.turn != fight::HERO_TURN || fromReset) return;
    if (turns.remainingActionPoints == 0) {
        changeTurn(true);
        return;
    }
    setHeroAttackButtonsEnabled(false);
    reopenHeroGateLater();
}

// The hero's turn is checked after the delay and again after the wait for effects, since the turn
// may pass, a side may die or the UI may go in between. Reopening also works out anew which items
// the remaining points allow.
void FightScene::reopenHeroGateLater() {
    after(1, [this] {
        const auto stillHeroTurn = [this] {
            return state_.UI && !state_.dying && state_.turns->turn == fight::HERO_TURN;
        };
        if (!stillHeroTurn()) return;
        if (!effectsRunning()) {
            setHeroAttackButtonsEnabled(true);
            return;
        }
        // The coroutine takes its data as parameters, which are copied into its frame. Captures
        // would live in the temporary lambda and dangle after the first co_await.
        spawn([](FightScene* self, auto stillHero) -> host::Task {
            while (effectsRunning())
                co_await host::nextFrame();
            if (stillHero()) self->setHeroAttackButtonsEnabled(true);
        }(this, stillHeroTurn));
    });
}

void FightScene::resetActionPoints() {
    state_.turns->resetActionPoints();
    updateActionPoints(true);
}

void FightScene::showAttackTimer(int count) {
    if (!state_.UI) return;
    int i = 0;
    for (auto& image : state_.UI->img_attack_timer) {
        // An empty entry still uses up its position: a count of 3 lights positions 1 to 3, and 0
        // hides the whole row.
        ++i;
        if (image) image->setVisible(i <= count);
    }
}

void FightScene::onTurnsTimerTick() {
    FightState& s = state_;
    // The timer is stopped by flag: the next tick cancels it, clears its id and leaves the hero's
    // gate closed.
    if (s.turnsTimerStop) {
        host::scheduler().cancel(s.turnsTimer);
        s.turnsTimer = 0;
        setHeroAttackButtonsEnabled(false);
        return;
    }
    if (session().gamePaused()) return;
    if (s.hero->body <= 0 || s.monster->body <= 0 || s.dying) return;
    auto& turns = *s.turns;
    const double now = fightClockNow();
    if (turns.turn == fight::HERO_TURN && s.realtimeFight) showAttackTimer(turns.timerImages(now));
    // The engine is not ticked while a monster's action is in flight, so a second one cannot start
    // from here.
    if (s.monsterActing) return;
    switch (turns.tick(now, effectsRunning())) {
        case fight::FightTurns::Tick::HeroTimeOver:
        case fight::FightTurns::Tick::FirstTurn:
            changeTurn(true);
            break;
        case fight::FightTurns::Tick::MonsterActs:
            doAttackMonster(true);
            break;
        case fight::FightTurns::Tick::Nothing:
            break;
    }
}

void FightScene::onRegenerationTimerTick() {
    FightState& s = state_;
    if (s.regenerationTimerStop) {
        host::scheduler().cancel(s.regenerationTimer);
        s.regenerationTimer = 0;
        return;
    }
    if (session().gamePaused() || s.disableTouchEvent) return;
    Hero& hero = *s.hero;
    const int turn = s.turns->turn;
    const bool turnChanged = turn != s.lastTurnSeen;
    // Noted even when the hero is at full stamina and mana, so a later loss does not count an old
    // turn change as new.
    s.lastTurnSeen = turn;
    if (hero.stamina < hero.stamina_max || hero.mana < hero.mana_max) {
        const auto gain = fight::regenerationGain(miscNumber("stamina_replenish_per_second"),
                                                  miscNumber("mana_replenish_per_second"),
                                                  config().isDevice, !s.realtimeFight, turnChanged);
        // A negative gain is raised to 0, so regeneration never drains the hero.
        hero.regain(std::max(0.0, gain.stamina), std::max(0.0, gain.mana));
        if (gain.stamina > 0 || gain.mana > 0) refreshOwnHeroInfo(true);
    }
    refreshMagicSlots();
}

void FightScene::refreshMagicSlots() {
    FightState& s = state_;
    if (!s.UI) return;
    auto& slots = s.UI->magic_slots;
    // A changed stamp means the set of active magic changed: the slots are emptied to be filled
    // again below, and the figures and attack speeds that may depend on magic are recomputed.
    if (s.dungeon.activeMagicLastUpdated != s.activeMagicLastUpdated) {
        s.activeMagicLastUpdated = s.dungeon.activeMagicLastUpdated;
        for (auto& slot : slots)
            hideMagicSlot(slot);
        refreshOwnHeroInfo(true);
        updateMonsterPoints();
        updateAttackSpeed();
    }
    std::vector<const Magic*> active;
    for (const Magic& magic : s.dungeon.activeMagic)
        if (magic.ttl > 0) active.push_back(&magic);
    // The magic that ends soonest comes first, and equal times keep the dungeon's order. With 7
    // active and 5 slots, the two that last longest are not shown.
    std::stable_sort(active.begin(), active.end(),
                     [](const Magic* a, const Magic* b) { return a->ttl < b->ttl; });
    const std::size_t shown = std::min(active.size(), slots.size());
    // Counting down to 1 and indexing with i - 1 keeps the unsigned counter from wrapping, and
    // nothing runs when no magic is active.
    for (std::size_t i = shown; i >= 1; --i) {
        const Magic& magic = *active[i - 1];
        // Magic already on display keeps its slot and only has its duration updated, even if its
        // place in the order has changed.
        auto held = std::find_if(slots.begin(), slots.end(),
                                 [&](const MagicSlotView& v) { return v.magicId == magic.rezId; });
        if (held != slots.end())
            updateMagicSlotDuration(*held, magic);
        else
            showMagicSlot(slots[i - 1], magic);
    }
}

}  // namespace cragholm

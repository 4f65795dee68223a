/*
 * Each tick first regenerates the hero, then ages the quest's active magic, then updates the HUD's
 * slots from what is left. countDown() reports whether an effect started or ended; only then are
 * the status flags, slot numbers and tint worked out afresh, while other ticks just refresh the
 * durations shown. regenerate() and countDown() share one answer to whether the fight's turn
 * changed since the last unpaused tick.
 */
#include "dungeon/magic_clock.hpp"

#include <algorithm>
#include <vector>

#include "core/config.hpp"
#include "core/log.hpp"
#include "dungeon/hud/dungeon_hud.hpp"
#include "entities/magic/magic.hpp"
#include "entities/registry/misc_values.hpp"
#include "host/sdl/prop.hpp"
#include "world/hero/hero.hpp"
#include "world/magic/do_magic.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {
// A regeneration value of the tuning file; the shipped value when absent.
double replenishPerSecond(const char* key, double fallback) {
    const auto& misc = config().MiscValues;
    if (!misc) return fallback;
    const Json& v = misc->get(key);
    // A key that holds something other than a number also gets the fallback.
    return v.is_number() ? v.get<double>() : fallback;
}
}  // namespace

MagicClock::MagicClock(DungeonState& state, BoardView& view, DungeonHooks& hooks, DungeonHud& hud)
    : state_(state), view_(view), hooks_(hooks), hud_(hud) {}

int MagicClock::slotOf(const Magic& magic) const {
    auto it = slots_.find(magic.rezId);
    return it == slots_.end() ? 0 : it->second;
}

bool MagicClock::tick() {
    if (state_.magicTTLTimerStop) return false;
    if (session().gamePaused()) return true;
    // Paused ticks return before this, so a turn that changes during a pause is noticed on the
    // next running tick. Several changes between two ticks count as one.
    const bool turnChanged = state_.currentFightTurn != lastTurn_;
    lastTurn_ = state_.currentFightTurn;
    regenerate(turnChanged);
    const bool changed = countDown(turnChanged);
    if (changed) {
        // The flags are cleared before fillSlots() sets them again, and tintHero() comes last
        // because it reads them.
        state_.dungeon.hero_magic_status = HeroMagicStatus{};
        for (int i = 1; i <= state_.maxNumMagicSlots; ++i)
            hud_.setMagic(i, nullptr);
        if (!state_.hero.fighting && hooks_.updateHeroInfo) hooks_.updateHeroInfo(true);
    }
    fillSlots(changed);
    if (changed) {
        hud_.toggleMagicKeysPanel(true, false);
        tintHero();
    }
    return true;
}

void MagicClock::regenerate(bool turnChanged) {
    Hero& hero = state_.hero;
    if (hero.fighting && !state_.heroFight) return;
    if (!(hero.stamina < hero.stamina_max || hero.mana < hero.mana_max)) return;
    double stamina = replenishPerSecond("stamina_replenish_per_second", 5);
    double mana = replenishPerSecond("mana_replenish_per_second", 1);
    if (config().isDevice) {
        stamina *= 5;
        mana *= 5;
    }
    if (hero.fighting && !state_.realtimeFight) {
        // A turn-based fight pays out only on ticks where the turn changed, at double the rate: a
        // stamina value of 5 gives 10 then and 0 on the ticks between.
        const double factor = turnChanged ? 2 : 0;
        stamina *= factor;
        mana *= factor;
    }
    hero.regain(stamina, mana);
    if ((stamina > 0 || mana > 0) && hooks_.onHeroInfoUpdated) hooks_.onHeroInfoUpdated();
}

bool MagicClock::countDown(bool turnChanged) {
    Dungeon& dungeon = state_.dungeon;
    const bool fighting = state_.hero.fighting;
    bool changed = false;
    auto drop = [&](std::size_t i) {
        print("Magic Effect Disabled:", dungeon.activeMagic[i].toString());
        dungeon.activeMagic.erase(dungeon.activeMagic.begin() + static_cast<std::ptrdiff_t>(i));
        stampActiveMagic(dungeon);
        changed = true;
    };
    // Going backwards lets drop() erase at i, since only entries already visited move down. After
    // a drop the reference to the entry must not be used again.
    for (std::size_t i = dungeon.activeMagic.size(); i-- > 0;) {
        Magic& magic = dungeon.activeMagic[i];
        if (!fighting && magic.spellCasterClass == "Monster" && magic.subject == "Monster") {
            magic.isNew = false;
            drop(i);
            continue;
        }
        // The first tick of a new effect announces it and costs no time; the countdown starts with
        // the next one.
        if (magic.isNew) {
            print("Magic Effect Enabled:", magic.toString());
            stampActiveMagic(dungeon);
            changed = true;
            magic.isNew = false;
        } else if (!fighting || state_.realtimeFight) {
            magic.ttl -= 1;
        } else if (turnChanged) {
            // A turn change costs 2: a ttl of 5 goes 3, 1, -1 and ends on the third change, hence
            // the test for zero or less.
            magic.ttl -= 2;
        }
        if (magic.ttl <= 0) drop(i);
    }
    return changed;
}

void MagicClock::fillSlots(bool changed) {
    Dungeon& dungeon = state_.dungeon;
    if (changed) slots_.clear();
    std::vector<const Magic*> shown;
    for (const Magic& magic : dungeon.activeMagic)
        shown.push_back(&magic);
    // Effects closest to their end come first and equal ones keep the list's order. With more
    // effects than slots, those that last longest are not shown.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Magic* a, const Magic* b) { return a->ttl < b->ttl; });
    if (shown.size() > static_cast<std::size_t>(std::max(0, state_.maxNumMagicSlots)))
        shown.resize(static_cast<std::size_t>(std::max(0, state_.maxNumMagicSlots)));
    for (std::size_t n = 0; n < shown.size(); ++n) {
        const Magic& magic = *shown[n];
        // Slots count from 1, which leaves 0 free for slotOf() to mean none.
        const int i = static_cast<int>(n) + 1;
        if (auto it = slots_.find(magic.rezId); it == slots_.end()) {
            slots_[magic.rezId] = i;
            hud_.setMagic(i, &magic);
        } else {
            hud_.setMagicDuration(it->second, magic.ttl);
        }
        if (changed && magic.subject == "Hero") {
            HeroMagicStatus& status = dungeon.hero_magic_status;
            if (magic.effect == "invisibility") status.invisibility = true;
            if (magic.effect == "invincibility") status.invincibility = true;
            if (magic.effect == "immunity_magic") status.immunity_magic = true;
        }
    }
}

void MagicClock::tintHero() {
    auto icon = view_.icon(state_.hero);
    if (!icon) return;
    const HeroMagicStatus& status = state_.dungeon.hero_magic_status;
    const double alpha = status.invisibility ? 0.5 : 1;
    double r = 1, g = 1, b = 1;
    // Immunity to magic wins over invincibility: it gives magenta (1, 0, 1), invincibility alone
    // cyan (0, 1, 1). Invisibility's alpha of 0.5 then halves the colour, so magenta becomes (0.5,
    // 0, 0.5).
    if (status.immunity_magic) {
        g = 0;
    } else if (status.invincibility) {
        r = 0;
    }
    icon->setAlpha(alpha);
    if (host::Prop* prop = icon->getProp()) {
        // Colours are premultiplied by the alpha, as setAlpha does.
        prop->setColor(r * alpha, g * alpha, b * alpha, alpha);
        prop->setBlendMode(alpha < 1 ? host::BlendMode::Add : host::BlendMode::Normal);
    }
}

}  // namespace cragholm

// The attack exchange as the fight scene plays it: the rules of
// fight/rules/attack_exchange, then what the screen shows, the wear
// counted in the quest's statistics, the destroyed-item popups and the
// deaths.
#include <cmath>
#include <utility>

#include "core/lang.hpp"
#include "core/log.hpp"
#include "entities/items/armor.hpp"
#include "entities/items/weapon.hpp"
#include "fight/rules/attack_exchange.hpp"
#include "fight/scene/fight_scene.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

// The zone's damage percentage for the body. A zone with no such entry, or with one that isn't a
// number, counts as 100; a fraction is cut off, so 62.5 gives 62.
int bodyPercent(const HitZone& zone) {
    const auto it = zone.damage.find("body");
    return it != zone.damage.end() && it->is_number() ? static_cast<int>(it->get<double>()) : 100;
}

void countUse(Dungeon& dungeon, const Entity& item, double quantity) {
    dungeon.stats.addQuantity(quantity, item.ent.entityClass, item.ent.package,
                              item.ent.baseClassId);
}

}  // namespace

// While a hero panel is alive the dice points come from its backup values, cut to whole numbers;
// without one, or once it is released, they are worked out from the hero and his weapon.
AttackDefensePoints FightScene::heroDicePoints() const {
    const FightState& s = state_;
    if (s.heroInfo && !s.heroInfo->released()) {
        const HeroInfoBackup& b = s.heroInfo->backup;
        return {static_cast<int>(b.attack), static_cast<int>(b.attack_min),
                static_cast<int>(b.defense), static_cast<int>(b.defense_min)};
    }
    return s.hero->getAttackDefensePoints(s.hero->selectedWeapon.get(), &s.dungeon);
}

// The hero's swing from the guards to the change of turn. It does nothing unless the attack button
// is enabled, so the button's state also decides whether a call gets through.
void FightScene::doAttackHero(bool forceChangeTurn, std::optional<HitZone> hitzone_info) {
    FightState& s = state_;
    if (!s.UI || s.cleared || s.dying) return;
    if (!s.UI->btnAttack || !s.UI->btnAttack->enabled) return;
    Hero& hero = *s.hero;
    Monster& monster = *s.monster;
    // A copy of the pointer, since the swing can empty hero.selectedWeapon while the wear count
    // and the destroyed-weapon popup below still need the item.
    const std::shared_ptr<Entity> weapon = hero.selectedWeapon;
    const auto* w = dynamic_cast<const Weapon*>(weapon.get());
    if (s.variant.spendsStamina && w && hero.stamina < w->getStamina()) return;

    HitZone zone = hitzone_info ? *hitzone_info : fight::bodyHitZone();
    fight::normaliseHitZone(zone);
    if (!zone.name) zone.name = Lang::text("Fight", "hitzone_body");

    const AttackDefensePoints points = heroDicePoints();
    const auto result = fight::heroAttacks(hero, monster, points, zone, s.variant.spendsStamina);
    if (!result.attacked) return;
    // The stamina it cost: a weapon the stamina left no longer covers is put down.
    onHeroInfoUpdated(nullptr);
    if (result.bareHands) {
        // Put down by the swing itself: the plate, the sound and the panel
        // show the bare hands.
        updateSelectedWeapon();
        if (s.heroInventory) s.heroInventory->updateSelectedWeapon(true);
    }
    showHeroAttack();

    // The weapon in hand wears (bare hands too, by count only).
    const Entity* worn = result.bareHands || !weapon ? s.noWeaponWeapon.get() : weapon.get();
    if (worn) countUse(s.dungeon, *worn, 1);
    if (result.weaponDestroyed) {
        updateSelectedWeapon();
        if (s.heroInventory) s.heroInventory->updateSelectedWeapon(true);
        showDestroyedWeapon(weapon);
    }
    // Redraws the use counter after the wear and may open the attack buttons again, so it has to
    // run before the death check below, which closes them for good.
    updateSelectedWeaponAttacks(true);

    if (result.defenseRoll > 0) showMonsterDefense();
    // For the display only: heroAttacks has already settled the swing. The share is rounded up, so
    // a roll of 7 at 50 percent shows 4.
    const int attack = static_cast<int>(
        std::ceil(result.attackRoll * static_cast<double>(bodyPercent(zone)) / 100));
    if (result.mind > 0) playSound(s.sounds.monsterMindChanged);
    if (result.attack > 0) playSound(s.sounds.monsterAttackChanged);
    if (result.defense > 0) playSound(s.sounds.monsterDefenseChanged);

    if (!result.damaged()) {
        showHeroMiss(attack, result.defenseRoll, &zone);
    } else {
        showMonsterHit(attack, result.defenseRoll, &zone);
        updateMonsterPoints();
        if (monster.body <= 0) {
            setHeroAttackButtonsEnabled(false);
            onMonsterDead();
            return;
        }
    }
    changeTurn(forceChangeTurn);
}

// The monster's action ends in finishMonsterAction by one of three ways: at once when it is
// paralysed, from the callback when it casts, or at the bottom after a plain attack.
void FightScene::doAttackMonster(bool forceChangeTurn) {
    FightState& s = state_;
    if (!s.UI || s.cleared || s.dying || s.monsterActing) return;
    Hero& hero = *s.hero;
    Monster& monster = *s.monster;
    // Taken before anything can hurt the hero; finishMonsterAction compares it with his body
    // afterwards to learn whether he was hit and how much he lost.
    const int bodyBefore = hero.body;
    if (monster.is_paralized(&s.dungeon)) {
        finishMonsterAction(bodyBefore, forceChangeTurn);
        return;
    }
    // Raised before the call, so that the callback lowers it afterwards even if it runs at once.
    // While it is up, a second call of this method returns.
    s.monsterActing = true;
    const bool casts =
        monsterMagic_.castInsteadOfAttacking(guarded([this, bodyBefore, forceChangeTurn] {
            // Lowered first, because finishMonsterAction can change the turn and doAttackMonster
            // refuses to start while the flag is up.
            state_.monsterActing = false;
            finishMonsterAction(bodyBefore, forceChangeTurn);
        }));
    if (casts) return;
    s.monsterActing = false;

    showMonsterAttack();
    const bool invincible = s.dungeon.hero_magic_status.invincibility;
    const auto result = fight::monsterAttacks(hero, monster, heroDicePoints(), invincible, false,
                                              s.variant.invincibleKeepsRoll);
    if (result.defenseRoll > 0) showHeroDefense();
    if (result.armorHit) {
        countUse(s.dungeon, *result.armorHit, result.armorWear);
        if (result.armorDestroyed) {
            showDestroyedArmor(result.armorHit);
        } else if (s.heroInventory) {
            s.heroInventory->updateSelectedWeapon(false);
        }
    }
    // A blow that beats the defense but deals 0 damage also shows as a miss, such as 9 against 4
    // with damage 0. Hits are shown in finishMonsterAction, from the body lost.
    if (result.attackRoll - result.defenseRoll <= 0 || result.damage == 0)
        showMonsterMiss(result.attackRoll, result.defenseRoll);
    finishMonsterAction(bodyBefore, forceChangeTurn);
}

// Judges the action by what the hero's body lost, so an attack and a spell are shown the same way.
// His death is settled before the monster's: if one cast brings both to 0, the result is heroDead.
void FightScene::finishMonsterAction(int heroBodyBefore, bool forceChangeTurn) {
    FightState& s = state_;
    if (!s.UI || s.cleared || s.dying) return;
    Hero& hero = *s.hero;
    if (hero.body < heroBodyBefore) {
        // Clamped before it is shown and logged: a fall from 5 to -3 becomes 0 and is logged as 5
        // lost, 0 left.
        hero.body = std::max(0, hero.body);
        showHeroHit(s.monster->get_attack(&s.dungeon), hero.get_defense(&s.dungeon));
        refreshHeroInfo(true);
        print(hero.ent.classId + " lost " + std::to_string(heroBodyBefore - hero.body) + " body, " +
              std::to_string(hero.body) + " left");
        if (hero.body <= 0) {
            onHeroDead();
            return;
        }
    }
    // The exchange may have changed what the hero's items allow (a healing
    // potion is worth drinking once hurt): the shown tab, whichever it is.
    if (s.heroInventory) s.heroInventory->updateSelectedTab(false);
    if (s.monster->body <= 0) {
        setHeroAttackButtonsEnabled(false);
        onMonsterDead();
        return;
    }
    s.turns->turnEnds = fightClockNow();
    changeTurn(forceChangeTurn);
}

// The first death wins: dying blocks a second one from either side and makes the attack methods
// and finishMonsterAction return early. The result goes out after a delay, through endAfterDeath.
void FightScene::onMonsterDead() {
    FightState& s = state_;
    if (s.dying || s.cleared) return;
    s.dying = true;
    print(s.monster->ent.classId + " Is Dead");
    playSound(s.sounds.monsterDie);
    s.turnsTimerStop = true;
    s.regenerationTimerStop = true;
    s.heroCanAttack = false;
    setHeroAttackButtonsEnabled(false);
    showTombstone();
    after(0.75, [this] { endAfterDeath(FightResult::monsterDead); });
}

void FightScene::onHeroDead() {
    FightState& s = state_;
    if (s.dying || s.cleared) return;
    s.dying = true;
    s.turnsTimerStop = true;
    s.regenerationTimerStop = true;
    // The fight's own pause ends; a destroyed-item popup keeps its pause
    // until it closes.
    s.pause.release();
    print(s.hero->ent.classId + " is dead");
    setHeroAttackButtonsEnabled(false);
    after(0.75, [this] { endAfterDeath(FightResult::heroDead); });
}

// With a destroyed-item popup still open the result is only stored; closing the last popup then
// ends the scene with it.
void FightScene::endAfterDeath(FightResult result) {
    FightState& s = state_;
    if (s.itemPopupsOpen > 0) {
        // Whoever plays next (the dungeon, a fight) must not start under it.
        s.resultAfterItemPopups = result;
        return;
    }
    clearScene(result);
}

// Popups can overlap, say for a broken weapon and then an armor piece, so they share one pause and
// a counter. With two open, closing one leaves 1 and the pause stays; closing the other brings 0,
// releases the pause and delivers a waiting result.
void FightScene::showItemPopup(ConfirmOptions options) {
    FightState& s = state_;
    if (!s.itemPopupsPause.held()) s.itemPopupsPause = session().takePause();
    ++s.itemPopupsOpen;
    showPopupConfirm(std::move(options), guarded([this](int) {
                         FightState& st = state_;
                         --st.itemPopupsOpen;
                         if (st.itemPopupsOpen > 0) return;
                         st.itemPopupsPause.release();
                         if (auto result = std::exchange(st.resultAfterItemPopups, std::nullopt))
                             clearScene(*result);
                     }));
}

// Brings the plate, the use counter and the attack sound in line with hero.selectedWeapon, which
// must therefore be changed before the call. Refreshing the item panel is left to the callers.
void FightScene::updateSelectedWeapon() {
    FightState& s = state_;
    if (!s.UI) return;
    FightUI& ui = *s.UI;
    Hero& hero = *s.hero;
    Entity* weapon = hero.selectedWeapon ? hero.selectedWeapon.get() : s.noWeaponWeapon.get();
    if (ui.weaponPicture) ui.weaponPicture->remove();
    ui.weaponPicture.reset();
    if (weapon && ui.attackWith) {
        const auto at = layout();
        const double k = at.plateScale;
        const double scale = 85.0 / 128.0 * k;
        ui.weaponPicture = loadEntityImage(*weapon, "", place(at.plate.top, at.plate.left));
        if (ui.weaponPicture) {
            ui.weaponPicture->setScale(scale, scale);
            // Centres the picture vertically: an image 128 high is drawn 85 high at plate scale 1,
            // so a plate 100 high leaves 7.5 above it.
            ui.weaponPicture->setTopLeftLocation(at.plate.top + (at.plate.height - 128 * scale) / 2,
                                                 at.plate.left + 118 * k);
            ui.weaponPicture->setLevel(ui.attackWith->getLevel() + 2);
            keep("weaponPicture", ui.weaponPicture);
        }
    }
    updateSelectedWeaponAttacks(false);
    // The weapon's own sound comes first, then the hero's "attack" sound, then "attack_punch"; an
    // empty name counts as missing. Bare hands start at the hero's sound, since noWeaponWeapon
    // isn't asked.
    const auto* w = dynamic_cast<const Weapon*>(hero.selectedWeapon.get());
    std::string sound = w && w->sound ? *w->sound : "";
    if (sound.empty()) {
        const auto it = hero.sounds.find("attack");
        sound = it != hero.sounds.end() && !it->second.empty() ? it->second : "attack_punch";
    }
    s.sounds.heroAttack = sound;
}

// A negative number of uses, or an item without weapon fields, means uses aren't counted: the
// badge is hidden and the hero can attack. Counted uses need at least one left and attack points
// above 0, so 3 uses with 0 attack points don't let him strike.
void FightScene::updateSelectedWeaponAttacks(bool updateInventory) {
    FightState& s = state_;
    if (!s.UI) return;
    FightUI& ui = *s.UI;
    const auto* fields = weaponFieldsOf(s.hero->selectedWeapon.get());
    const int uses = fields ? fields->num_attack : -1;
    const bool showBadge = uses >= 0;
    if (ui.weaponBadge.image) ui.weaponBadge.image->setVisible(showBadge);
    if (ui.weaponBadge.text) {
        ui.weaponBadge.text->setVisible(showBadge);
        if (showBadge) ui.weaponBadge.text->setText(std::to_string(uses));
    }
    s.heroCanAttack = !showBadge || (uses > 0 && heroDicePoints().attack > 0);
    // A death overrides the count above, so a refresh that comes after it can't raise the flag
    // again.
    if (s.dying) s.heroCanAttack = false;
    // The gate opens again only in the hero's own turn.
    const auto& turns = *s.turns;
    const bool heroTurn = turns.turn == fight::HERO_TURN;
    setHeroAttackButtonsEnabled(heroTurn && (s.realtimeFight || turns.remainingActionPoints > 0));
    if (updateInventory && s.heroInventory) s.heroInventory->updateSelectedWeapon(false);
}

void FightScene::showDestroyedWeapon(const std::shared_ptr<Entity>& weapon) {
    if (!weapon) return;
    ConfirmOptions o;
    o.image = loadEntityImage(*weapon, "", {});
    o.title = weapon->ent.name;
    o.message = Lang::text("Fight", "weapon_destroyed");
    o.canClose = true;
    showItemPopup(std::move(o));
}

// An item without armor fields gets neither a popup nor a refresh. Otherwise the panels are
// brought up to date before the popup opens over them.
void FightScene::showDestroyedArmor(const std::shared_ptr<Entity>& piece) {
    FightState& s = state_;
    const auto* fields = armorFieldsOf(piece.get());
    if (!fields) return;
    ConfirmPoints points;
    points.defense = static_cast<double>(fields->defense);
    points.attack = static_cast<double>(fields->attack_handicap > 0 ? fields->attack_handicap
                                                                    : fields->attack_bonus);
    if (s.heroInventory) {
        if (fields->kind == "pet")
            s.heroInventory->updateSelectedTab(false);
        else
            s.heroInventory->updateSelectedWeapon(false);
    }
    refreshHeroInfo(true);
    ConfirmOptions o;
    o.image = loadEntityImage(*piece, "", {});
    o.title = piece->ent.name;
    o.message =
        Lang::format({"Fight", "armor_destroyed", fields->kind}, {FormatArg(piece->ent.name)});
    o.points = points;
    o.canClose = true;
    showItemPopup(std::move(o));
}

}  // namespace cragholm

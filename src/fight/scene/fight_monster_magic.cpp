/*
 * Lets the fight's current monster spend a potion or a spell in place of its attack. The groups
 * built by prepare are kept by the monster's rezId; each cast chooses from them, takes one unit,
 * shows the icon and hands the item to apply. A potion takes effect within the call and its icon
 * goes later by timer, while a spell waits for its bolts to land.
 */
#include "fight/scene/fight_monster_magic.hpp"

#include "core/delayed_call.hpp"
#include "entities/items/stack_items.hpp"
#include "fight/scene/fight_scene.hpp"
#include "ui/entity_pictures.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"

namespace cragholm {

namespace {

// The icon of a potion shows this long; a spell's until its bolts landed.
constexpr double kPotionIconSeconds = 1;
// The icon's place: this far left of the monster's picture, at its top.
constexpr double kIconOffsetLeft = 80;

}  // namespace

void FightMonsterMagic::prepare(Monster& monster) {
    magic_[monster.rezId] = fight::prepareMonsterMagic(monster);
}

fight::MonsterMagic& FightMonsterMagic::magic() {
    // The index operator creates an empty entry for a monster that prepare has not seen, so
    // prepare has to run before the groups mean anything.
    return magic_[scene_.state().monster->rezId];
}

bool FightMonsterMagic::castInsteadOfAttacking(std::function<void()> done) {
    FightState& s = scene_.state();
    fight::MonsterMagic& stock = magic();
    const auto item = fight::chooseMonsterMagic(stock, *s.monster, *s.hero, &s.dungeon);
    if (!item) return false;
    // Read before any effect and carried along by value, because a spell is applied only after its
    // bolts have flown.
    const auto before = fight::monsterValuesOf(*s.monster);
    fight::takeMonsterMagicUnit(stock, *item);
    const bool potion = item->ent.entityClass == Potion::kEntityClass;
    scene_.playSound(potion ? s.sounds.monsterPotion : s.sounds.monsterSpell);
    showIcon(*item);
    if (potion) {
        apply(item, before, done);
        callWithDelay(
            kPotionIconSeconds, [this] { removeIcon(); }, scene_.lifetime());
        return true;
    }
    scene_.flyBolts(*item, false, [this, item, before, done] {
        if (!scene_.state().UI || scene_.state().cleared) return;
        apply(item, before, done);
        removeIcon();
    });
    return true;
}

void FightMonsterMagic::showIcon(Entity& item) {
    FightState& s = scene_.state();
    if (!s.UI) return;
    // castIcon holds a single icon, so one left from an earlier cast is taken off before the
    // pointer is overwritten.
    removeIcon();
    auto icon = loadEntityImage(
        item, "icon", scene_.place(s.monsterRect.top, s.monsterRect.left - kIconOffsetLeft));
    if (!icon) return;
    if (s.UI->monsterPicture) icon->setLevel(s.UI->monsterPicture->getLevel() + 1);
    s.UI->castIcon = scene_.keep(icon);
}

void FightMonsterMagic::removeIcon() {
    FightState& s = scene_.state();
    if (!s.UI || !s.UI->castIcon) return;
    s.UI->castIcon->remove();
    s.UI->castIcon.reset();
}

void FightMonsterMagic::apply(const std::shared_ptr<Entity>& item,
                              const fight::MonsterValues& before,
                              const std::function<void()>& done) {
    FightState& s = scene_.state();
    // When the fight is over or the monster is dying, nothing is applied and done is not called.
    if (!s.UI || s.cleared || s.dying) return;
    const auto result = fight::applyMonsterMagic(*item, *s.hero, &s.dungeon, *s.monster, before);
    const FightSounds& snd = s.sounds;
    if (result.bodyLower) scene_.playSound(snd.monsterDamaged);
    if (result.bodyHigher) scene_.playSound(snd.monsterBodyPlus);
    if (result.attackChanged) scene_.playSound(snd.monsterAttackChanged);
    if (result.defenseChanged) scene_.playSound(snd.monsterDefenseChanged);
    if (result.mindChanged) scene_.playSound(snd.monsterMindChanged);
    scene_.refreshHeroInfo(true);
    scene_.updateSelectedWeapon();
    scene_.updateMonsterPoints();
    scene_.updateAttackSpeed();
    if (done) done();
}

}  // namespace cragholm

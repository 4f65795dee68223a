#pragma once
// The monster's magic in a fight: at the set-up its stock of spells and the
// sorting of what it carries into categories; before each of its actions
// the choice to cast instead of attacking, and the cast itself, shown with
// its sound, the item's icon beside the monster and, for a spell, its bolts
// flying from the monster to the hero's side before it takes effect.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "fight/rules/monster_magic.hpp"

namespace cragholm {

class Entity;
class FightScene;
class Monster;

class FightMonsterMagic {
  public:
    explicit FightMonsterMagic(FightScene& scene) : scene_(scene) {}

    // At the set-up, once a monster: stocks the monster's spells, then
    // sorts its spells and its potions into its own groups.
    void prepare(Monster& monster);
    // At the start of each monster action: true when the monster casts
    // (`done` then runs once, when the cast has been applied, only while the
    // fight runs), false when it attacks.
    bool castInsteadOfAttacking(std::function<void()> done);

    // The groups and the last cast of the fight's monster (in a gang, the
    // active one).
    fight::MonsterMagic& magic();

  private:
    void showIcon(Entity& item);
    void removeIcon();
    void apply(const std::shared_ptr<Entity>& item, const fight::MonsterValues& before,
               const std::function<void()>& done);

    FightScene& scene_;
    std::map<std::string, fight::MonsterMagic> magic_;  // by the monster's instance id
};

}  // namespace cragholm

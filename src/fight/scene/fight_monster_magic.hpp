#pragma once
// The monster's magic in a fight: at the set-up its stock of spells and the
// sorting of what it carries into categories; before each of its actions
// the choice to cast instead of attacking, and the cast itself.
#include <functional>

namespace cragholm {

class FightScene;

class FightMonsterMagic {
  public:
    explicit FightMonsterMagic(FightScene& scene) : scene_(scene) {}

    // At the set-up, once: stocks the monster's spells, then sorts its
    // spells and its potions.
    void prepare();
    // At the start of each monster action: true when the monster casts
    // (`done` then runs once, when the cast has been applied, only while the
    // fight runs), false when it attacks.
    bool castInsteadOfAttacking(std::function<void()> done);

  private:
    FightScene& scene_;
};

}  // namespace cragholm

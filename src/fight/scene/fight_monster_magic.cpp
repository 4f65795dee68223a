#include "fight/scene/fight_monster_magic.hpp"

#include "fight/scene/fight_scene.hpp"

namespace cragholm {

// The monster's spell stock and its weighted cast choice are not part of
// this build yet: the monster carries what its definition gives and always
// attacks.
void FightMonsterMagic::prepare() {
    (void)scene_;
}

bool FightMonsterMagic::castInsteadOfAttacking(std::function<void()> /*done*/) {
    return false;
}

}  // namespace cragholm

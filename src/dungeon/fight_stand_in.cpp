/*
 * Marks the hero and the monster as fighting and blocks taps, then after kFightSeconds undoes all
 * three before the monster leaves the board, so the result callback meets a board open to input.
 */
#include "dungeon/fight_stand_in.hpp"

#include <memory>

#include "core/log.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/session.hpp"

namespace cragholm {

void FightStandIn::startFight(Monster& monster) {
    if (state_.hero.fighting || session().gamePaused) return;
    state_.disableTouchEvent = true;
    state_.hero.fighting = true;
    monster.fighting = true;
    print("Fight> stand-in fight with " + monster.rezId);
    // The delayed callback shares ownership, which keeps the monster alive until then.
    auto kept = std::static_pointer_cast<Monster>(monster.shared_from_this());
    after_(kFightSeconds, [this, kept] {
        const std::string result = "monster.dead";
        print("Fight> result " + result);
        state_.hero.fighting = false;
        kept->fighting = false;
        state_.disableTouchEvent = false;
        view_.removeEntityFromBoard(*kept);
        kept->unrez();
        if (onFightResult) onFightResult(*kept, result);
    });
}

}  // namespace cragholm

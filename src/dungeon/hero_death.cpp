/*
 * Settles the hero's death either at once or through a popup. onHeroDead looks for a live
 * resurrection effect: without one it records the result and closes the scene, with one it spends
 * the effect, pauses the game and asks. The answer comes later in a callback, which closes the
 * scene or calls resurrect to restore the hero and unpause.
 */
#include "dungeon/hero_death.hpp"

#include <utility>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "dungeon/fight_hand_off.hpp"
#include "entities/magic/magic.hpp"
#include "entities/registry/entity_images.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "world/hero/hero.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

HeroDeath::HeroDeath(DungeonState& state, FogAndWalks& walks, DungeonHooks& hooks,
                     FightHandOff& fights)
    : state_(state), walks_(walks), hooks_(hooks), fights_(fights) {}

void HeroDeath::onHeroDead() {
    Magic* effect = nullptr;
    // The first match wins. An effect with ttl 0 is passed over, so one already spent cannot save
    // the hero again before the timer removes it.
    for (Magic& magic : state_.dungeon.activeMagic)
        if (magic.ttl > 0 && magic.subject == "Hero" && magic.effect == "resurrect") {
            effect = &magic;
            break;
        }
    if (!effect) {
        state_.dungeonResult = "hero.dead";
        if (hooks_.clearScene) hooks_.clearScene();
        return;
    }
    // Used up: the magic timer takes it off at its next tick.
    effect->ttl = 0;
    if (hooks_.pauseGame) hooks_.pauseGame(true);
    ConfirmOptions ask;
    if (auto path = EntityImages::imagePath(state_.hero, "medallion")) ask.image = *path;
    ask.title = Lang::text("HeroDead", "title");
    ask.message = Lang::text("HeroDead", "message", "dungeon");
    ask.labels.emplace_back(Lang::text("HeroDead", "btn_village"));
    ask.labels.emplace_back(Lang::text("HeroDead", "btn_dungeon"));
    ask.canClose = false;
    // Answers follow the order of the labels: 1 is the village, 2 the dungeon. The token stops the
    // callback from using `this` once this object is gone.
    showPopupConfirm(std::move(ask), [this, alive = alive_.token()](int answer) {
        if (alive.expired()) return;
        if (answer == 1) {
            if (hooks_.clearScene) hooks_.clearScene();
        } else if (answer == 2) {
            resurrect();
        }
    });
}

void HeroDeath::resurrect() {
    // An absolute time in seconds: at 1000 with a delay of 5, monsters stay blocked until 1005.
    state_.blockMonsterMovementUntil =
        wholeSecondsNow() + config().monsterCanMoveAfterResurrectDelay;
    // On the entrance at once, the camera centred there.
    if (DungeonBoardTile* entrance = state_.dungeon.entrance) walks_.teleportHero(entrance->id);
    state_.hero.body = static_cast<int>(state_.heroStartingBodyPoints);
    state_.dungeon.stats.addAction(HeroAction::resurrect);
    if (hooks_.updateHeroInfo) hooks_.updateHeroInfo(false);
    if (hooks_.pauseGame) hooks_.pauseGame(false);
    fights_.endAfterResurrection();
}

}  // namespace cragholm

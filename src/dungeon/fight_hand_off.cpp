/*
 * Carries a fight from the dungeon to the fight scene and back. startFight marks the hero and the
 * monsters as fighting and blocks taps; loadFight then passes a FightLaunch with callbacks to the
 * launcher, at once or after a delay. The callbacks bring the loaded fight on screen, track its
 * turn and report its result, which restores the dungeon and leads to loot, death or the close of
 * the scene. The hero's `fighting` flag spans the whole path, so a killed monster still counts as
 * a running fight until its loot is closed.
 */
#include "dungeon/fight_hand_off.hpp"

#include <utility>

#include "core/config.hpp"
#include "core/log.hpp"
#include "core/setting_keys.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "dungeon/camera_and_input.hpp"
#include "dungeon/hero_death.hpp"
#include "dungeon/hud/dungeon_hud.hpp"
#include "dungeon/loot_and_completion.hpp"
#include "dungeon/monster_sight.hpp"
#include "hero_ui/ui_hero_equipment.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "host/sdl/prop.hpp"
#include "tiralon/tl_factory.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {
// The column of the combined screen that holds the panels, and the fight.
SceneParams panelColumn() {
    const SceneParams scene = getSceneParams();
    // The fields are top, left, width and height: a scene 1600 wide gives a column that starts at
    // 960 and is 640 wide.
    return SceneParams{scene.top, scene.width - 640, 640, scene.height};
}
}  // namespace

// Keeps references only, so the state and all collaborators have to outlive this object.
FightHandOff::FightHandOff(DungeonState& state, BoardView& view, DungeonHooks& hooks,
                           DungeonHud& hud, CameraAndInput& camera, LootAndCompletion& loot,
                           HeroDeath& death)
    : state_(state),
      view_(view),
      hooks_(hooks),
      hud_(hud),
      camera_(camera),
      loot_(loot),
      death_(death) {}

DungeonPanels FightHandOff::panels() const {
    return DungeonPanels{hud_.heroInfo(), hud_.heroEquipment(), hud_.heroInventory()};
}

bool FightHandOff::insideScreen() const {
    // Any value of the setting other than 1 allows the fight inside the combined screen.
    return config().combinedDungeonScreen && settingsGET(setting_keys::no_combine_fights) != 1;
}

void FightHandOff::startFight(Monster& monster, bool initiatedByMonster) {
    Hero& hero = state_.hero;
    // A request during a fight or a pause is dropped, not queued.
    if (hero.fighting || session().gamePaused()) return;
    state_.disableTouchEvent = true;
    state_.monsterMarks[monster.rezId].fighting = true;
    hero.fighting = true;
    if (hooks_.showFightLoadingLayers) hooks_.showFightLoadingLayers();
    releaseMusic(getMusic(state_.musicId));
    if (auto icon = view_.icon(monster))
        if (host::Prop* prop = icon->getProp()) prop->setColor(1, 0, 0, 1);
    std::vector<std::shared_ptr<Monster>> gang;
    // Neighbouring monsters join in unless the setting is 1. They are marked as well, so that the
    // state shows them as fighting.
    if (settingsGET(setting_keys::fight_no_monstergang) != 1) {
        gang = getMonstersAroundHero(state_, &monster);
        for (const auto& member : gang)
            state_.monsterMarks[member->rezId].fighting = true;
    }
    auto self = std::static_pointer_cast<Monster>(monster.shared_from_this());
    // Kept as a weak reference: endAfterResurrection can find the opponent, but this does not keep
    // it alive.
    opponent_ = self;
    if (config().isSteam || !hooks_.after)
        loadFight(self, initiatedByMonster, std::move(gang));
    else
        loadWhenRunning(self, initiatedByMonster, std::move(gang));
}

void FightHandOff::loadWhenRunning(std::shared_ptr<Monster> monster, bool initiatedByMonster,
                                   std::vector<std::shared_ptr<Monster>> gang) {
    // While the game is paused this arms itself again after each kLoadDelay. The closure owns the
    // monster and the gang, so they stay alive through the wait.
    hooks_.after(kLoadDelay, [this, monster = std::move(monster), initiatedByMonster,
                              gang = std::move(gang)]() mutable {
        // A pause that began while the fight was loading (the menu, a popup)
        // holds the fight until the game runs again.
        if (session().gamePaused())
            loadWhenRunning(std::move(monster), initiatedByMonster, std::move(gang));
        else
            loadFight(std::move(monster), initiatedByMonster, std::move(gang));
    });
}

void FightHandOff::loadFight(std::shared_ptr<Monster> monster, bool initiatedByMonster,
                             std::vector<std::shared_ptr<Monster>> gang) {
    if (!launcher_) {
        // Nothing can play the fight: the hand-off is taken back.
        print("[WARN] Dungeon> No fight scene to hand the fight to");
        // Without this, startFight would refuse every later fight.
        state_.hero.fighting = false;
        state_.monsterMarks[monster->rezId].fighting = false;
        for (const auto& member : gang)
            state_.monsterMarks[member->rezId].fighting = false;
        state_.disableTouchEvent = false;
        if (hooks_.showRunningLayers) hooks_.showRunningLayers();
        playMusic(getMusic(state_.musicId), true);
        return;
    }
    FightLaunch launch;
    launch.dungeon = &state_.dungeon;
    launch.hero = std::static_pointer_cast<Hero>(state_.hero.shared_from_this());
    launch.monster = monster;
    launch.monsters_gang = std::move(gang);
    // The fight may outlive the dungeon scene by a few frames.
    auto alive = alive_.token();
    launch.onSceneLoadedCallback = [this, alive, monster](std::function<void()> start) {
        if (!alive.expired()) onFightLoaded(start, monster);
    };
    launch.onFightResultCallback = [this, alive, monster](FightResult result) {
        if (!alive.expired()) onFightResult(result, monster);
    };
    launch.onFightTurnChangedCallback = [this, alive](int turn) {
        if (!alive.expired()) state_.currentFightTurn = turn;
    };
    launch.disableSave = false;
    launch.startWithMonster = initiatedByMonster;
    const bool inside = insideScreen();
    if (inside) {
        const DungeonPanels lent = panels();
        launch.HeroInventory = lent.inventory;
        launch.HeroInfo = lent.info;
        launch.dungeonSceneId = hooks_.sceneId ? hooks_.sceneId() : std::string();
        launch.sceneParams = panelColumn();
    }
    EmbeddedFight fight = launcher_(std::move(launch));
    // runningLayers, pauseGame and the item callbacks of the scene treat a filled heroFight as a
    // fight inside the screen. For a fight on its own screen the returned record is dropped and
    // the field stays empty.
    if (inside) state_.heroFight = std::move(fight);
}

void FightHandOff::onFightLoaded(const std::function<void()>& start,
                                 const std::shared_ptr<Monster>& monster) {
    if (start) start();
    if (const auto& inventory = hud_.heroInventory()) inventory->updateSelectedMonster(monster);
    // Replaces the loading table, so the veil goes away once the fight has been started.
    if (hooks_.showRunningLayers) hooks_.showRunningLayers();
    if (!config().combinedDungeonScreen) camera_.centerCameraOnHero();
}

void FightHandOff::onFightResult(FightResult result, const std::shared_ptr<Monster>& monster) {
    if (const auto& inventory = hud_.heroInventory()) {
        inventory->updateSelectedMonster(nullptr);
        inventory->updateSelectedTab(true);
    }
    if (const auto& equipment = hud_.heroEquipment()) equipment->updateAll();
    // Cleared before the layers and the hero are refreshed: runningLayers would still list the
    // fight's layer, and updateHeroInfo would still report to the finished fight.
    state_.heroFight.reset();
    state_.currentFightTurn = -1000;
    if (hooks_.showRunningLayers) hooks_.showRunningLayers();
    playMusic(getMusic(state_.musicId), true);
    // Gives the hero a head start: with the clock at 1000 and a delay of 3, monsters stay put
    // until 1003.
    state_.blockMonsterMovementUntil = wholeSecondsNow() + config().monsterCanMoveDelay;
    state_.disableTouchEvent = false;
    if (hooks_.updateHeroInfo) hooks_.updateHeroInfo(false);
    print("Fight Result=" + std::string(fightResultText(result)));
    if (result == FightResult::monsterDead) {
        state_.dungeon.onActionMonsterKill(*monster);
        if (hooks_.pauseGame) hooks_.pauseGame(true);
        // Set before the loot is shown, because the closing callback compares it with its own
        // monster. The pause lasts until that callback runs.
        killedAwaitingLoot_ = monster;
        auto done = [this, monster] {
            // A resurrection in the meantime has taken it off already.
            if (killedAwaitingLoot_ != monster) return;
            killedAwaitingLoot_.reset();
            if (hooks_.pauseGame) hooks_.pauseGame(false);
            removeKilledMonster(*monster);
        };
        loot_.showEntityLoot(*monster, LootAndCompletion::kDropped, false, std::move(done));
    } else if (result == FightResult::heroDead) {
        // The monster stays on the board; only the fight flags are taken back before the death is
        // handled.
        state_.hero.fighting = false;
        state_.monsterMarks[monster->rezId].fighting = false;
        death_.onHeroDead();
    } else if (result == FightResult::exit) {
        if (hooks_.clearScene) hooks_.clearScene();
    }
}

void FightHandOff::removeKilledMonster(Monster& monster) {
    // Holds a share in the monster, since taking it off the board may drop the last other owner
    // while it is still used below.
    auto keep = monster.shared_from_this();
    // Read before the removal, while the monster still stands on its tiles; the stain goes on the
    // first of them.
    const auto tiles = coveredTiles(state_, monster);
    view_.removeEntityFromBoard(monster);
    if (!tiles.empty() && state_.bShowBloodSplat && !monster.death_stain_id.empty())
        view_.showTileOverlay(*tiles.front(), "monster_stain/" + monster.death_stain_id, 1);
    state_.monsterMarks.erase(monster.rezId);
    monster.unrez();
    state_.hero.fighting = false;
    // Comes last, so the quest is judged with the monster gone and the hero free.
    loot_.checkDungeonCompleted();
}

// Serves a hero revived during the fight as well as one revived while a killed monster's loot is
// pending. The opponent may be gone or its marks erased, so both are looked up first.
void FightHandOff::endAfterResurrection() {
    state_.hero.fighting = false;
    if (auto opponent = opponent_.lock()) {
        auto marks = state_.monsterMarks.find(opponent->rezId);
        if (marks != state_.monsterMarks.end()) marks->second.fighting = false;
    }
    // The member is emptied before the removal, so a loot callback that arrives later finds no
    // match and does not remove the monster twice.
    if (auto killed = std::exchange(killedAwaitingLoot_, nullptr)) removeKilledMonster(*killed);
}

}  // namespace cragholm

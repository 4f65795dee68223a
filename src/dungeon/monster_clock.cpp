/*
 * Decides once a tick what the hero sees of the revealed monsters, then lets those free to act
 * attack him or walk one tile closer. tick() updates sight first, even while monsters may not act,
 * and tries a fight before a step. The marks in the shared dungeon state carry the outcome from
 * tick to tick, so a monster still stepping or fighting is passed over until its mark is cleared.
 */
#include "dungeon/monster_clock.hpp"

#include <algorithm>

#include "core/config.hpp"
#include "dungeon/monster_sight.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

MonsterClock::MonsterClock(DungeonState& state, BoardView& view, FogAndWalks& walks,
                           FightHandOff& fights)
    : state_(state), view_(view), walks_(walks), fights_(fights) {}

MonsterMarks& MonsterClock::marks(const Monster& monster) {
    return state_.monsterMarks[monster.rezId];
}

std::vector<std::shared_ptr<Monster>> MonsterClock::revealedMonsters() const {
    std::vector<std::shared_ptr<Monster>> out;
    auto it = state_.rezzedEntities.find(Monster::kEntityClass);
    if (it == state_.rezzedEntities.end()) return out;
    for (const auto& entity : it->second)
        if (auto monster = std::dynamic_pointer_cast<Monster>(entity))
            out.push_back(std::move(monster));
    // Text order, so "m10" comes before "m2". It decides which of several monsters able to attack
    // gets the first try.
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a->rezId < b->rezId; });
    return out;
}

bool MonsterClock::heroSees(const Monster& monster, int distance) {
    if (config().GodMode) return true;
    return distance >= 0 && distance <= state_.hero.fov &&
           clearLineToHero(state_, monster, state_.hero.fov);
}

bool MonsterClock::tick() {
    // The stop flag is tested before the pauses, so a stopped timer ends even while the game is
    // paused; a pause or a missing board only skips the tick.
    if (state_.monstersMoveTimerStop) return false;
    if (session().gamePaused() || state_.monstersMoveTimerPause) return true;
    if (!state_.dungeon.board()) return true;
    const double now = wholeSecondsNow();
    const bool mayAct =
        state_.blockMonsterMovementUntil <= now && !state_.dungeon.hero_magic_status.invisibility;
    for (const auto& monster : revealedMonsters()) {
        MonsterMarks& m = marks(*monster);
        const int distance = getHeroDistanceWithEntity(state_, *monster);
        auto icon = view_.icon(*monster);
        if (heroSees(*monster, distance)) {
            // Only the change to seen sets the delay, so staying in sight does not push it back.
            // With a delay of 2, a monster first seen at 100 may attack from 103, since the test
            // below is a strict `>`.
            if (!m.visible.value_or(false)) {
                if (icon) icon->setVisible(true);
                m.visible = true;
                m.canAttackTime = now + config().visibleMonsterAttackDelay;
            }
            m.stoppedMoving = false;
        } else {
            // An absent mark counts as unseen and stays absent, which leaves the icon as it is.
            if (m.visible.value_or(false)) {
                m.visible = false;
                if (icon) icon->setVisible(false);
            }
            m.canAttackTime = 0;
        }
        // With a `fov` of 4 the limit is 6: at distance 6 the chase goes on, at 7 it ends. Only
        // being seen again clears the mark, not the hero merely coming closer.
        if (!m.stoppedMoving && distance > 1.5 * monster->fov) m.stoppedMoving = true;

        if (!mayAct || state_.hero.fighting) continue;
        if (m.fighting || m.moving || m.stoppedMoving) continue;
        if (now > m.canAttackTime && monsterEngageFightIfPossible(*monster)) continue;
        if (m.canMove && m.canMoveTime <= now) step(*monster);
    }
    return true;
}

// Tests the fight and step flags itself, but not the attack delay or the movement block, which
// tick() applies before it calls.
bool MonsterClock::monsterEngageFightIfPossible(Monster& monster) {
    const MonsterMarks& m = marks(monster);
    if (state_.hero.fighting || m.fighting || m.moving) return false;
    if (!canMonsterAttack(state_, monster)) return false;
    fights_.startFight(monster, true);
    return true;
}

void MonsterClock::step(Monster& monster) {
    if (!monster.tile_id || !state_.hero.tile_id) return;
    FindPathOptions options;
    options.returnPartialPath = false;
    options.entityClassesToIgnore = {"Hero", "Monster"};
    options.allowInvisibleTiles = true;
    const auto path = state_.dungeon.findPath(*monster.tile_id, *state_.hero.tile_id, options);
    if (!path || !path->tiles || path->list().empty()) return;
    DungeonBoardTile* first = path->list().front();
    // The search ignores heroes and monsters, so the path may lead through one; an occupied first
    // tile means waiting for a later tick.
    if (first->entityInfo || first == state_.dungeon.entrance) return;
    // Set before the walk is requested, so that a `done` that runs at once is not overwritten.
    marks(monster).moving = true;
    const std::string rezId = monster.rezId;
    auto done = [this, rezId](Entity&, DungeonBoardTile&) {
        // Looked up by id with find(), because marks() would create an entry again for a monster
        // whose marks are gone.
        if (auto it = state_.monsterMarks.find(rezId); it != state_.monsterMarks.end())
            it->second.moving = false;
    };
    // The tile may have been taken between the tick and the step.
    auto taken = [](Entity&, DungeonBoardTile& tile) { return tile.entityInfo != nullptr; };
    walks_.moveEntityToTile(monster, *first, true, done, taken, {}, true);
}

}  // namespace cragholm

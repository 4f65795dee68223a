// The gang fight's turns: the next fighter drawn from the bag, the pause
// after an action, and the turns timer that drives them (every 0.5 s).
#include <algorithm>
#include <cmath>

#include "core/config.hpp"
#include "fight/scene/gang_fight_scene.hpp"
#include "host/base/scheduler.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

constexpr double kTickSeconds = 0.5;

bool effectsRunning() {
    return UIUtils::effects().activeMagicParticles > 0;
}

}  // namespace

double GangFightScene::monsterTurnSeconds() const {
    return state().realtimeFight ? config().monsterTurnDurationSeconds
                                 : config().monsterTurnDurationSecondsTurnBased;
}

// Speeds are read anew on each call, so a change during the fight reaches the bag on the next
// tick.
std::vector<fight::GangFighter> GangFightScene::livingFighters() const {
    std::vector<fight::GangFighter> out;
    for (const auto& m : remaining_)
        out.push_back({m->rezId, m->get_attack_speed(&state().dungeon)});
    return out;
}

// The started flag makes a second call do nothing; otherwise two timers would drive the turns.
void GangFightScene::startFight() {
    FightState& s = state();
    if (!isOpen() || s.started) return;
    s.started = true;
    changeTurn(true);
    s.turnsTimer = every(kTickSeconds, [this] { onTurnsTick(); });
    ScenesManager::pushSceneToScreen(id());
}

// An unforced call only clears the turn and sets the end of the pause; onTurnsTick() sees the
// empty id once that time is over and makes the forced call, which draws.
void GangFightScene::changeTurn(bool forceChangeTurn) {
    FightState& s = state();
    auto& turns = *s.turns;
    const double now = fightClockNow();
    // One attack ends the hero's turn; turn-based, his points are refilled.
    if (!forceChangeTurn && turns.turn == fight::HERO_TURN && !s.realtimeFight) resetActionPoints();
    turns.turn = 0;
    turnCreatureId_.clear();
    setHeroAttackButtonsEnabled(false);
    if (s.realtimeFight) showAttackTimer(0);
    if (!forceChangeTurn) {
        creatureTurnEnds_ = now + monsterTurnSeconds();
        return;
    }
    // Leaves the turn at zero with no fighter named, as the fight is over or about to be.
    if (s.cleared || s.dying || remaining_.empty() || s.hero->body <= 0) return;
    const std::string id = bag_->next(s.monster ? s.monster->rezId : "");
    turnCreatureId_ = id;
    if (bag_->isHero(id)) {
        turns.turn = fight::HERO_TURN;
        // The target stays the monster that acted last, while it lives.
        if (!s.monster || s.monster->dead) setActiveMonster(remaining_.front());
        creatureTurnEnds_ = now + config().heroTurnDurationSeconds;
        turns.turnEnds = creatureTurnEnds_;
        resetActionPoints();
        showAttackTimer(static_cast<int>(config().heroTurnDurationSeconds));
        setHeroAttackButtonsEnabled(true);
        return;
    }
    turns.turn = fight::MONSTER_TURN;
    if (auto monster = monsterById(id)) setActiveMonster(monster);
    // For a monster this is the moment it strikes, not the end of its action: onTurnsTick() starts
    // the attack once the time is reached.
    creatureTurnEnds_ = now + monsterTurnSeconds();
}

void GangFightScene::onTurnsTick() {
    FightState& s = state();
    if (s.turnsTimerStop || s.cleared) {
        host::scheduler().cancel(s.turnsTimer);
        s.turnsTimer = 0;
        return;
    }
    if (session().gamePaused()) return;
    if (s.hero->body <= 0 || remaining_.empty() || s.dying) return;
    auto& turns = *s.turns;
    // Done before the turn is looked at, so a draw on this same tick uses the current speeds.
    bag_->updateHeroSpeed(s.hero->get_attack_speed(&s.dungeon), livingFighters());
    const double now = fightClockNow();
    if (turns.turn == fight::HERO_TURN && s.realtimeFight)
        showAttackTimer(static_cast<int>(std::min(creatureTurnEnds_ - now, 5.0)));
    // A turn waits for a running monster action and for magic effects still on the screen, even
    // when its time is up.
    if (!s.monsterActing && now >= creatureTurnEnds_ && !effectsRunning()) {
        if (turnCreatureId_.empty()) {
            changeTurn(true);
        } else if (!bag_->isHero(turnCreatureId_)) {
            // Its action ends in finishMonsterAction, which draws the next
            // fighter at once.
            doAttackMonster(true);
        } else if (s.realtimeFight) {
            // Only in real time does the hero lose his turn to the clock. Turn-based, nothing
            // happens here when his time is up, and he may think as long as he likes.
            changeTurn(true);
        }
    }
    refreshMagicSlots();
}

}  // namespace cragholm

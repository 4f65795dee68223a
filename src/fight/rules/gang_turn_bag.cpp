/*
 * Hands out fighter ids one at a time from a shuffled list. gangTurnCounts turns speeds into a
 * number of entries per fighter, build fills and shuffles bag_ with them, and next draws from
 * cycle_, a working copy that is refilled when it runs out. A death removes entries from both
 * lists in place, while a new hero speed builds both again.
 */
#include "fight/rules/gang_turn_bag.hpp"

#include <algorithm>
#include <utility>

#include "core/log.hpp"
#include "core/random.hpp"

namespace cragholm::fight {

namespace {
constexpr const char* kResetLog = "Reset Turn Picker";
constexpr const char* kNextTurnLog = "Next Turn=";
}  // namespace

std::vector<GangFighterTurns> gangTurnCounts(const std::vector<GangFighter>& fighters) {
    // The slowest moving fighter sets the pace: a hero slowed to 0 is
    // counted against the slowest of the others, and gets one turn.
    int smallest = 0;
    for (const auto& f : fighters)
        if (f.attackSpeed > 0 && (smallest == 0 || f.attackSpeed < smallest))
            smallest = f.attackSpeed;
    std::vector<GangFighterTurns> out;
    for (const auto& f : fighters) {
        // One fighter per id, however often it was handed over (a monster
        // on several tiles next to the hero).
        if (std::any_of(out.begin(), out.end(), [&](const auto& o) { return o.id == f.id; }))
            continue;
        const int speed = std::max(0, f.attackSpeed);
        // The first test also covers a gang whose speeds are all 0, where `smallest` is 0 and must
        // not be divided by. Speeds of 10, 25 and 30 give 1, 2 and 3 turns.
        const int turns = speed <= smallest ? 1 : std::max(1, speed / smallest);
        out.push_back({f.id, speed, turns});
    }
    return out;
}

GangTurnBag::GangTurnBag(GangFighter hero, std::vector<GangFighter> monsters, bool startWithMonster)
    : hero_(std::move(hero)), monsters_(std::move(monsters)), startWithMonster_(startWithMonster) {}

void GangTurnBag::build() {
    std::vector<GangFighter> all{hero_};
    all.insert(all.end(), monsters_.begin(), monsters_.end());
    fighters_ = gangTurnCounts(all);
    bag_.clear();
    for (const auto& f : fighters_)
        bag_.insert(bag_.end(), static_cast<std::size_t>(f.numTurnsTotal), f.id);
    shuffleArray(bag_);
    // Copied after the shuffle, so the first cycle has the same order as the later ones.
    cycle_ = bag_;
    built_ = true;
}

std::string GangTurnBag::next(std::string_view activeMonsterId) {
    if (cycle_.empty()) {
        print(kResetLog);
        // updateHeroSpeed may have built the bag before the first draw; the filled cycle is then
        // used as it stands.
        if (built_)
            cycle_ = bag_;
        else
            build();
    }
    std::string out;
    if (firstTurn_) {
        // A rebuild does not set this again, so the choice of who opens is made once a fight.
        firstTurn_ = false;
        out = takeFirstDraw();
    } else if (!cycle_.empty()) {
        out = cycle_.front();
        cycle_.erase(cycle_.begin());
    }
    print(kNextTurnLog + out, activeMonsterId);
    return out;
}

// The last entry of the hero's id (of any monster's with startWithMonster);
// the cycle's first when it holds none.
std::string GangTurnBag::takeFirstDraw() {
    auto wanted = [&](const std::string& id) { return isHero(id) != startWithMonster_; };
    const auto it = std::find_if(cycle_.rbegin(), cycle_.rend(), wanted);
    // base() points one past the entry found, hence std::prev. In hero, a, hero, b the search for
    // the hero stops at index 2, base() is index 3, and index 2 is erased.
    const auto at = it != cycle_.rend() ? std::prev(it.base()) : cycle_.begin();
    if (at == cycle_.end()) return {};
    std::string out = *at;
    cycle_.erase(at);
    return out;
}

bool GangTurnBag::updateHeroSpeed(int heroSpeed, const std::vector<GangFighter>& livingMonsters) {
    if (heroSpeed == hero_.attackSpeed) return false;
    hero_.attackSpeed = heroSpeed;
    monsters_.clear();
    for (const auto& m : livingMonsters)
        if (std::find(dead_.begin(), dead_.end(), m.id) == dead_.end()) monsters_.push_back(m);
    // The list handed in may still hold a monster already removed; dead_ has kept it out of this
    // build.
    build();
    return true;
}

void GangTurnBag::removeMonster(std::string_view id) {
    if (isHero(id)) return;
    dead_.emplace_back(id);
    std::erase_if(monsters_, [&](const GangFighter& m) { return m.id == id; });
    std::erase_if(fighters_, [&](const GangFighterTurns& f) { return f.id == id; });
    // Both lists are cleared, bag_ for the later cycles and cycle_ for the current one. The other
    // fighters keep their counts and order, even when the slowest has died.
    std::erase(bag_, id);
    std::erase(cycle_, id);
}

int GangTurnBag::turnsPerCycle(std::string_view id) const {
    for (const auto& f : fighters_)
        if (f.id == id) return f.numTurnsTotal;
    return 0;
}

}  // namespace cragholm::fight

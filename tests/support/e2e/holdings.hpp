#pragma once
// What the player holds, in the terms a kill-and-restart test compares: the
// gold, the items by kind (units, uses left, upgrades), the quests completed,
// the achievements, the hero's bought points and the monsters killed (the
// hero's counters and those of the quest being played).
//
// A test keeps what was held at every frame and takes the least of the last
// half second (least): what the player had held that long. After a restart,
// missingFrom(now) names whatever of it the game no longer has.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/json.hpp"

namespace cragholm {
class Dungeon;
class Entity;
class Hero;
class HeroChest;
}  // namespace cragholm

namespace cragholm::test {

class GameRun;

struct Holdings {
    // Uses counted for a piece without a limit.
    static constexpr long long kUnlimitedUses = 1000000;

    long long gold = 0;
    // By "<entity class>:<package>/<class id>".
    std::map<std::string, long long> units;
    std::map<std::string, long long> uses;    // weapons and armour: uses left
    std::map<std::string, long long> levels;  // weapons and armour: upgrades
    std::map<std::string, long long> completions;
    std::set<std::string> achievements;
    std::map<std::string, long long> points;  // body_max, attack, defense, mind_max
    long long kills = 0;

    // The hero's holdings, with the kills of the quest it plays (if any).
    static Holdings of(const Hero& hero, const Dungeon* quest);
    // The current hero's (session()), or nothing while there is none.
    static std::optional<Holdings> of(const GameRun& run);
    // The items and gold of the shared chest (only units and gold).
    static Holdings of(const HeroChest& chest);

    // What both hold: the least of each value (a kind one lacks: none).
    static Holdings least(const Holdings& a, const Holdings& b);
    // The items and gold of both together (units and gold only).
    static Holdings sum(const Holdings& a, const Holdings& b);
    // One line per value held here that `now` has less of.
    std::vector<std::string> missingFrom(const Holdings& now) const;
    // One line per unit or gold piece that `now` has and this lacks.
    std::vector<std::string> extraIn(const Holdings& now) const;

    Json toJSON() const;
    static Holdings fromJSON(const Json& json);

    void add(const Entity& item);
};

}  // namespace cragholm::test

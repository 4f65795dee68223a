/*
 * Turns a hero, the shared chest or the running game into plain counts that can be compared across
 * a restart. The snapshots are filled through add, which keys items by kind, so two pieces of one
 * kind share an entry. least and sum combine two snapshots; missingFrom and extraIn report
 * differences as text, with the object they are called on as the earlier state. A kind absent from
 * a map counts as zero, so least can drop keys without changing a later comparison. toJSON and
 * fromJSON let a snapshot travel in a record from one process to another.
 */
#include "support/e2e/holdings.hpp"

#include <algorithm>

#include "entities/items/armor_fields.hpp"
#include "entities/items/weapon_fields.hpp"
#include "hero_ui/item_facts.hpp"
#include "support/e2e/game_run.hpp"
#include "world/hero/hero.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/progress/hero_chest.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm::test {

namespace {

// Adds up the counts of every monster id in every package. The sum runs in a double and is cut to
// a whole number only once, at the end; stats with no "Monster" entry give 0.
long long monstersIn(const EntitiesStats& stats) {
    double n = 0;
    if (auto monsters = stats.entities.find("Monster"); monsters != stats.entities.end())
        for (const auto& [package, byId] : monsters->second)
            for (const auto& [id, count] : byId)
                n += count;
    return static_cast<long long>(n);
}

using Counts = std::map<std::string, long long>;

// Keeps only keys found in both maps: {x: 3, y: 1} and {x: 2} give {x: 2}. The dropped y reads as
// 0 through valueIn, which is its least value.
Counts leastOf(const Counts& a, const Counts& b) {
    Counts out;
    for (const auto& [key, value] : a)
        if (auto it = b.find(key); it != b.end()) out[key] = std::min(value, it->second);
    return out;
}

Counts sumOf(const Counts& a, const Counts& b) {
    Counts out = a;
    for (const auto& [key, value] : b)
        out[key] += value;
    return out;
}

// Uses find because the map is const and a lookup must not add an entry.
long long valueIn(const Counts& counts, const std::string& key) {
    auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
}

// One line for each value of `held` that `now` has less of.
void compare(const std::string& what, const Counts& held, const Counts& now,
             std::vector<std::string>& out) {
    for (const auto& [key, value] : held)
        if (value > 0 && valueIn(now, key) < value)
            out.push_back(what + " " + key + ": held " + std::to_string(value) + ", now " +
                          std::to_string(valueIn(now, key)));
}

Json countsJSON(const Counts& counts) {
    Json out = Json::object();
    for (const auto& [key, value] : counts)
        out[key] = value;
    return out;
}

// Anything but an object gives an empty map, and entries that are not whole numbers are skipped,
// so a field missing from the record reads as nothing held.
Counts countsFrom(const Json& json) {
    Counts out;
    if (json.is_object())
        for (const auto& [key, value] : json.items())
            if (value.is_number_integer()) out[key] = value.get<long long>();
    return out;
}

}  // namespace

// Temporary items and bare hands are left out, so losing them is not reported. Everything else
// accumulates under its key: two swords of one kind with upgrade levels 2 and 1 give units 2 (at
// quantity 1 each) and levels 3.
void Holdings::add(const Entity& item) {
    if (item.ent.temporary || item_facts::isBareHands(item)) return;
    const std::string key = item.ent.entityClass + ":" + item.ent.entityId;
    units[key] += item_facts::quantity(item);
    // A negative charge count marks a piece without a limit. Adding it as it is would lower the
    // total, so kUnlimitedUses stands in: one such piece beside one with 12 uses gives 1000012.
    if (const auto charges = item_facts::charges(item))
        uses[key] += *charges < 0 ? kUnlimitedUses : *charges;
    if (const WeaponFields* w = weaponFieldsOf(&item))
        levels[key] += w->level;
    else if (const ArmorFields* a = armorFieldsOf(&item))
        levels[key] += a->level;
}

// Pieces in hero.armors are added as well as those in the inventory, and empty places in either
// are skipped. The quest keeps its own kill counter, so its kills are added to the hero's; a null
// quest adds 0.
Holdings Holdings::of(const Hero& hero, const Dungeon* quest) {
    Holdings h;
    h.gold = hero.gold;
    for (const auto& item : hero.inventory)
        if (item) h.add(*item);
    for (const auto& [kind, armor] : hero.armors)
        if (armor) h.add(*armor);
    h.completions = Counts(hero.dungeons_completed.begin(), hero.dungeons_completed.end());
    h.achievements = hero.achievements_completed;
    h.points = {{"body_max", hero.body_max},
                {"attack", hero.attack},
                {"defense", hero.defense},
                {"mind_max", hero.mind_max}};
    h.kills = monstersIn(hero.stats) + (quest ? monstersIn(quest->stats) : 0);
    return h;
}

std::optional<Holdings> Holdings::of(const GameRun& run) {
    const auto& hero = session().hero;
    if (!hero) return std::nullopt;
    auto scene = run.dungeonScene();
    // The quest's kills count while its scene plays it with this hero.
    const Dungeon* quest =
        scene && &scene->state().hero == hero.get() ? &scene->state().dungeon : nullptr;
    return of(*hero, quest);
}

Holdings Holdings::of(const HeroChest& chest) {
    Holdings h;
    h.gold = chest.gold;
    for (const auto* list :
         {&chest.weapons, &chest.armors, &chest.potions, &chest.spells, &chest.articles})
        for (const auto& item : *list)
            if (item) h.add(*item);
    // add also fills uses and levels, but a chest snapshot speaks only of gold and units, so both
    // are emptied again.
    h.uses.clear();
    h.levels.clear();
    return h;
}

// The result never exceeds either argument, so folding it over a series of snapshots leaves what
// was held in all of them. set_intersection needs sorted input, which std::set provides.
Holdings Holdings::least(const Holdings& a, const Holdings& b) {
    Holdings h;
    h.gold = std::min(a.gold, b.gold);
    h.units = leastOf(a.units, b.units);
    h.uses = leastOf(a.uses, b.uses);
    h.levels = leastOf(a.levels, b.levels);
    h.completions = leastOf(a.completions, b.completions);
    std::set_intersection(a.achievements.begin(), a.achievements.end(), b.achievements.begin(),
                          b.achievements.end(),
                          std::inserter(h.achievements, h.achievements.end()));
    h.points = leastOf(a.points, b.points);
    h.kills = std::min(a.kills, b.kills);
    return h;
}

// The other fields stay empty, so missingFrom called on a sum checks gold and units alone.
Holdings Holdings::sum(const Holdings& a, const Holdings& b) {
    Holdings h;
    h.gold = a.gold + b.gold;
    h.units = sumOf(a.units, b.units);
    return h;
}

// An empty result means nothing was lost. Gains are ignored: 50 gold held and 80 now adds no line,
// while 50 held and 30 now does.
std::vector<std::string> Holdings::missingFrom(const Holdings& now) const {
    std::vector<std::string> out;
    if (now.gold < gold)
        out.push_back("gold: held " + std::to_string(gold) + ", now " + std::to_string(now.gold));
    compare("units of", units, now.units, out);
    compare("uses of", uses, now.uses, out);
    compare("upgrades of", levels, now.levels, out);
    compare("completions of", completions, now.completions, out);
    for (const auto& id : achievements)
        if (!now.achievements.count(id)) out.push_back("achievement " + id);
    compare("points of", points, now.points, out);
    if (now.kills < kills)
        out.push_back("kills: held " + std::to_string(kills) + ", now " +
                      std::to_string(now.kills));
    return out;
}

// Walks the kinds of `now`, so a kind that was not held before is reported with "was 0". Uses,
// upgrades, points and the rest are not compared.
std::vector<std::string> Holdings::extraIn(const Holdings& now) const {
    std::vector<std::string> out;
    if (now.gold > gold)
        out.push_back("gold: was " + std::to_string(gold) + ", now " + std::to_string(now.gold));
    for (const auto& [key, value] : now.units)
        if (value > valueIn(units, key))
            out.push_back("units of " + key + ": was " + std::to_string(valueIn(units, key)) +
                          ", now " + std::to_string(value));
    return out;
}

Json Holdings::toJSON() const {
    return {
        {"gold", gold},
        {"units", countsJSON(units)},
        {"uses", countsJSON(uses)},
        {"levels", countsJSON(levels)},
        {"completions", countsJSON(completions)},
        {"achievements", Json(std::vector<std::string>(achievements.begin(), achievements.end()))},
        {"points", countsJSON(points)},
        {"kills", kills}};
}

// A value that is not an object gives empty holdings, and missing fields keep zero or empty
// defaults.
Holdings Holdings::fromJSON(const Json& json) {
    Holdings h;
    if (!json.is_object()) return h;
    h.gold = json.value("gold", 0LL);
    h.units = countsFrom(json.value("units", Json()));
    h.uses = countsFrom(json.value("uses", Json()));
    h.levels = countsFrom(json.value("levels", Json()));
    h.completions = countsFrom(json.value("completions", Json()));
    if (auto it = json.find("achievements"); it != json.end() && it->is_array())
        for (const auto& id : *it)
            if (id.is_string()) h.achievements.insert(id.get<std::string>());
    h.points = countsFrom(json.value("points", Json()));
    h.kills = json.value("kills", 0LL);
    return h;
}

}  // namespace cragholm::test

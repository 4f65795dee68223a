/*
 * Keeps nested counters in memory, converts them to and from JSON, and reads and writes the
 * player's file. Gold, actions and entity quantities, whether counted in play, merged from another
 * record or loaded, pass through the same three add methods of the base record, which hold the
 * rules on valid amounts. The package and hero records repeat an addition on each level below
 * them, so totals and details grow together. Loading adds to what a record already holds instead
 * of replacing it.
 */
#include "world/progress/entities_stats.hpp"

#include <cmath>

#include "core/config.hpp"
#include "core/files.hpp"
#include "core/log.hpp"
#include "entities/items/item_keys.hpp"
#include "host/base/file_system.hpp"

namespace cragholm {

namespace {

// Infinity and NaN are refused as well, since either one would spoil a running sum for good.
bool positive(double value) {
    return std::isfinite(value) && value > 0;
}

// A JSON number as a count, when it is one.
std::optional<double> numberValue(const Json& value) {
    if (value.is_number()) return value.get<double>();
    return std::nullopt;
}

// The map entries of a member written as an object (an empty list, how an
// empty map may be written, has none).
const Json& objectOrEmpty(const Json& value) {
    // Static because the function returns a reference, which the callers' loops still use after it
    // has returned.
    static const Json none = Json::object();
    return value.is_object() ? value : none;
}

}  // namespace

// ---------------------------------------------------------------------------
// EntitiesStats

EntitiesStats EntitiesStats::fromJSON(const Json& json) {
    EntitiesStats stats;
    stats.absorb(json);
    return stats;
}

void EntitiesStats::addAction(const std::string& actionId, std::optional<double> actionCount) {
    // Called without a count this adds 1, with 3 it adds 3, and with 0 or -2 it adds 1 again.
    const double add = actionCount && positive(*actionCount) ? *actionCount : 1;
    actions[actionId] += add;
}

void EntitiesStats::addGold(double quantity) {
    if (positive(quantity)) gold += quantity;
}

void EntitiesStats::addQuantity(double quantity, const std::string& entityClass,
                                const std::string& entityPackage,
                                const std::string& entityClassId) {
    // Must precede the lookup below, whose operator[] would otherwise leave a counter of 0 behind
    // for a refused quantity.
    if (entityClassId.empty() || !positive(quantity)) return;
    const std::string package = entityPackage.empty() ? "common" : entityPackage;
    double& counter = entities[entityClass][package][entityClassId];
    // The maps are public, so an entry may hold an unusable value such as NaN; it restarts from 0
    // instead of passing that on to the sum.
    if (!positive(counter)) counter = 0;
    counter += quantity;
}

void EntitiesStats::absorb(const EntitiesStats& other) {
    // A copy first, so that absorbing itself doubles every counter once.
    const EntitiesStats source = other;
    addGold(source.gold);
    for (const auto& [id, n] : source.actions)
        addAction(id, n);
    // The gold is already in, so a record with gold 0 is passed; handing over `source` would count
    // its gold twice.
    absorbGoldAndEntities(EntitiesStats{0, source.entities, {}});
}

void EntitiesStats::absorbGoldAndEntities(const EntitiesStats& other) {
    const EntitiesStats source = other;
    addGold(source.gold);
    for (const auto& [cls, packages] : source.entities)
        for (const auto& [package, ids] : packages)
            for (const auto& [id, n] : ids)
                addQuantity(n, cls, package, id);
}

void EntitiesStats::absorb(const Json& json) {
    if (!json.is_object()) return;
    if (auto amount = numberValue(member(json, "gold"))) addGold(*amount);
    absorbActions(member(json, "actions"));
    absorbEntities(member(json, "entities"));
}

void EntitiesStats::absorbActions(const Json& list) {
    // A count that is not a number reaches addAction as absent and so adds 1, whereas
    // absorbEntities skips such an entry.
    for (const auto& [id, n] : objectOrEmpty(list).items())
        addAction(id, numberValue(n));
}

// Expects the nesting that entitiesJSON writes: {"Monster": {"byPackage": {"common": {"byId":
// {"orc": 3}}}}} ends as addQuantity(3, "Monster", "common", "orc"). A level that is not an object
// is treated as having no entries.
void EntitiesStats::absorbEntities(const Json& list) {
    for (const auto& [cls, classRecord] : objectOrEmpty(list).items()) {
        for (const auto& [package, packageRecord] :
             objectOrEmpty(member(classRecord, "byPackage")).items()) {
            for (const auto& [id, n] : objectOrEmpty(member(packageRecord, "byId")).items()) {
                if (auto q = numberValue(n)) addQuantity(*q, cls, package, id);
            }
        }
    }
}

// The keys "byPackage" and "byId" must stay the same as those absorbEntities reads, or saved
// counters would not load again.
Json EntitiesStats::entitiesJSON() const {
    Json out = Json::object();
    for (const auto& [cls, packages] : entities) {
        Json byPackage = Json::object();
        for (const auto& [package, ids] : packages) {
            Json byId = Json::object();
            for (const auto& [id, n] : ids)
                byId[id] = item_keys::numberJson(n);
            byPackage[package] = Json{{"byId", byId}};
        }
        out[cls] = Json{{"byPackage", byPackage}};
    }
    return out;
}

Json EntitiesStats::actionsJSON() const {
    Json out = Json::object();
    for (const auto& [id, n] : actions)
        out[id] = item_keys::numberJson(n);
    return out;
}

Json EntitiesStats::toSaveJSON() const {
    return Json{{"gold", item_keys::numberJson(gold)},
                {"entities", entitiesJSON()},
                {"actions", actionsJSON()}};
}

// Uses find at each level so that a query creates no entries. The package is taken literally:
// addQuantity files an empty one under "common", so it must be asked for by that name.
double EntitiesStats::count(const std::string& entityClass, const std::string& entityPackage,
                            const std::string& entityClassId) const {
    auto c = entities.find(entityClass);
    if (c == entities.end()) return 0;
    auto p = c->second.find(entityPackage);
    if (p == c->second.end()) return 0;
    auto i = p->second.find(entityClassId);
    return i == p->second.end() ? 0 : i->second;
}

double EntitiesStats::actionCount(const std::string& actionId) const {
    auto a = actions.find(actionId);
    return a == actions.end() ? 0 : a->second;
}

// ---------------------------------------------------------------------------
// DungeonPackageStats

DungeonPackageStats DungeonPackageStats::fromJSON(const Json& json) {
    DungeonPackageStats stats;
    stats.absorb(json);
    return stats;
}

EntitiesStats& DungeonPackageStats::getDungeonStats(const std::string& dungeonClassId) {
    // A std::map does not move its elements, so the reference stays valid when other quests are
    // added later.
    return dungeons[dungeonClassId];
}

void DungeonPackageStats::addGold(const std::string& dungeonClassId, double quantity) {
    // The call goes through totals() because this class's own addGold hides the one it inherits.
    totals().addGold(quantity);
    getDungeonStats(dungeonClassId).addGold(quantity);
}

void DungeonPackageStats::addQuantity(const std::string& dungeonClassId, double quantity,
                                      const std::string& entityClass,
                                      const std::string& entityPackage,
                                      const std::string& entityClassId) {
    totals().addQuantity(quantity, entityClass, entityPackage, entityClassId);
    getDungeonStats(dungeonClassId)
        .addQuantity(quantity, entityClass, entityPackage, entityClassId);
}

void DungeonPackageStats::absorbDungeonStats(const std::string& dungeonClassId,
                                             const EntitiesStats& dungeonStats) {
    // The argument may be one of this package's own records. If it were the totals with gold 10,
    // the first absorb would raise it to 20 and the quest would then receive 20 instead of 10.
    const EntitiesStats quest = dungeonStats;
    totals().absorb(quest);
    getDungeonStats(dungeonClassId).absorb(quest);
}

std::optional<EntitiesStats> DungeonPackageStats::absorb(const Json& json) {
    if (json.is_null()) return std::nullopt;
    EntitiesStats sum;
    // Package actions are taken as saved and not summed from the quests: absorbDungeonStats has
    // already put each quest's actions into the totals, so summing would count them twice.
    absorbActions(member(json, "actions"));
    for (const auto& [id, questJson] : objectOrEmpty(member(json, "dungeons")).items()) {
        getDungeonStats(id).EntitiesStats::absorb(questJson);
        // Read a second time into a separate record, so that `sum` gets only what this JSON
        // brings. If the quest already held 5 gold and the JSON has 10, the quest's record ends at
        // 15 but `sum` grows by 10.
        EntitiesStats quest;
        quest.EntitiesStats::absorb(questJson);
        sum.absorbGoldAndEntities(quest);
    }
    totals().absorbGoldAndEntities(sum);
    return sum;
}

Json DungeonPackageStats::toSaveJSON() const {
    Json quests = Json::object();
    for (const auto& [id, quest] : dungeons)
        quests[id] = quest.toSaveJSON();
    // Gold and entities of the package are left out because absorb rebuilds them from the quests:
    // quests with 10 and 5 gold give a package total of 15.
    return Json{{"actions", actionsJSON()}, {"dungeons", quests}};
}

// ---------------------------------------------------------------------------
// HeroStats

HeroStats HeroStats::fromJSON(const Json& json) {
    HeroStats stats;
    stats.absorb(json);
    return stats;
}

DungeonPackageStats& HeroStats::getDungeonPackageStats(const std::string& dungeonPackageId) {
    return dungeon_packages[dungeonPackageId];
}

// Finding 7 gold raises three counters by 7: the hero's, the package's and the quest's.
void HeroStats::addGold(const std::string& dungeonPackageId, const std::string& dungeonClassId,
                        double quantity) {
    totals().addGold(quantity);
    getDungeonPackageStats(dungeonPackageId).addGold(dungeonClassId, quantity);
}

void HeroStats::addQuantity(const std::string& dungeonPackageId, const std::string& dungeonClassId,
                            double quantity, const std::string& entityClass,
                            const std::string& entityPackage, const std::string& entityClassId) {
    totals().addQuantity(quantity, entityClass, entityPackage, entityClassId);
    getDungeonPackageStats(dungeonPackageId)
        .addQuantity(dungeonClassId, quantity, entityClass, entityPackage, entityClassId);
}

void HeroStats::absorbDungeonStats(const std::string& dungeonPackageId,
                                   const std::string& dungeonClassId,
                                   const EntitiesStats& dungeonStats) {
    // Copied for the same reason as in the package record: the argument may belong to this hero
    // and change during the first absorb.
    const EntitiesStats quest = dungeonStats;
    totals().absorb(quest);
    getDungeonPackageStats(dungeonPackageId).absorbDungeonStats(dungeonClassId, quest);
}

void HeroStats::absorb(const Json& json) {
    if (!json.is_object()) return;
    totals().EntitiesStats::absorb(json);
    // The sums returned by the packages are dropped, as the hero's own gold and entities were
    // loaded just above and would be doubled by them.
    for (const auto& [id, packageJson] : objectOrEmpty(member(json, "dungeon_packages")).items())
        getDungeonPackageStats(id).absorb(packageJson);
}

Json HeroStats::toSaveJSON() const {
    // The qualified name is needed; a plain toSaveJSON() would call this method again without end.
    Json out = EntitiesStats::toSaveJSON();
    Json packages = Json::object();
    for (const auto& [id, package] : dungeon_packages)
        packages[id] = package.toSaveJSON();
    out["dungeon_packages"] = packages;
    return out;
}

// ---------------------------------------------------------------------------
// The player's file.

namespace {

// Moves a player file that cannot be read as statistics aside, so that the
// next save does not write over what the player had.
void keepStatsAside(const std::string& file, const std::string& why) {
    keepFileAside(file, "Statistics", why, "starting from empty statistics");
}

}  // namespace

EntitiesStats loadPlayerStats() {
    const std::string& file = config().playerStatsFilename;
    auto& fs = host::fileSystem();
    // No file name or no file is a normal first start, so nothing is logged or set aside.
    if (file.empty() || !fs.exists(file)) return {};
    auto text = fs.readFile(file);
    if (!text) {
        keepStatsAside(file, "it cannot be read");
        return {};
    }
    std::string why;
    auto json = parseJSON(*text, &why);
    if (!json) {
        keepStatsAside(file, why);
        return {};
    }
    // Tested before the type, so that an empty value of another type counts as no statistics yet
    // and is not set aside as damaged.
    if (empty(*json)) return {};
    if (!json->is_object()) {
        keepStatsAside(file, "not a JSON object");
        return {};
    }
    return EntitiesStats::fromJSON(*json);
}

bool savePlayerStats(const EntitiesStats& stats) {
    const bool ok = writeJSONFile(config().playerStatsFilename, stats.toSaveJSON());
    print("Saved Player Stats, success?", ok);
    return ok;
}

}  // namespace cragholm

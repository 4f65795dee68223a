/*
 * Rolls monster loot on weighted tables read from JSON. loadLootGenerator reads and patches the
 * file and puts the generator in a single shared slot. getLoot returns the entity's own record if
 * it always loots, and otherwise sends monsters to getMonsterLoot. That method first rolls a loot
 * type and then, for gold or an item, rolls on a second table chosen by the monster's size, level
 * or mind. Tables are compiled into running totals when first needed and kept by the generator.
 */
#include "entities/characters/loot_generator.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/files.hpp"
#include "core/log.hpp"
#include "core/random.hpp"
#include "core/strings.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/game_entity_mgr.hpp"

namespace cragholm {

namespace {

constexpr const char* kLootTypeGroup = "loot_type_by_monster_level";
constexpr const char* kGoldGroup = "gold_loot_by_monster_level";
constexpr const char* kWizardItemGroup = "item_type_wizard_by_mind_level";
constexpr const char* kNonWizardItemGroup = "item_type_non_wizard_by_monster_level";

// Weights are read as whole numbers up to 2^53 (beyond it a JSON number is
// no longer exact); the running total stops growing at the largest draw.
constexpr double kMostWeight = 9007199254740992.0;
constexpr std::int64_t kMostTotal = std::numeric_limits<std::int64_t>::max();

std::shared_ptr<LootGenerator>& generatorSlot() {
    // A static inside the function is built on first use, so the slot works whatever the order in
    // which other static objects are set up.
    static std::shared_ptr<LootGenerator> generator;
    return generator;
}

// A whole number written in decimal, when the text is exactly one.
std::optional<std::int64_t> wholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12a", " 12", an empty text and a value too large for
    // 64 bits all give nothing.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The monster's identity in the generator's messages.
struct MonsterFields {
    std::string baseClassId;
    bool boss;
    bool tagged;
    std::string level;
};

void logMonster(const char* what, const MonsterFields& m) {
    print(what, m.baseClassId, "boss?", m.boss, "tagged?", m.tagged, "level?", m.level);
}

}  // namespace

// ---------------------------------------------------------------------------
// Weight tables.

WeightTable WeightTable::compile(const Json& table) {
    WeightTable compiled;
    if (!table.is_object()) return compiled;
    for (const auto& [value, weight] : table.items()) {
        if (!weight.is_number()) continue;
        // A weight of 2.9 counts as 2, and one of 0.5 becomes 0 and is left out below.
        const double whole = std::min(std::floor(weight.get<double>()), kMostWeight);
        if (!(whole >= 1)) continue;
        const auto w = static_cast<std::int64_t>(whole);
        // Compared by subtraction because adding first could overflow. The entry that no longer
        // fits and those after it are dropped.
        if (compiled.total_ > kMostTotal - w) break;
        compiled.total_ += w;
        // Weights of 3 for "gold" and 1 for "item", met in that order, are stored as 3 and 4, with
        // a total of 4.
        compiled.cumulative_.emplace_back(value, compiled.total_);
    }
    return compiled;
}

std::optional<std::string> WeightTable::roll() const {
    if (total_ <= 0) return std::nullopt;
    const auto drawn = random(1, total_);
    // With running totals 3 and 4, draws 1 to 3 find the first entry and 4 the second. The search
    // cannot run past the end, because the last running total equals total_, the largest draw.
    const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), drawn,
                                     [](const std::pair<std::string, std::int64_t>& entry,
                                        std::int64_t n) { return entry.second < n; });
    return it->first;
}

// ---------------------------------------------------------------------------
// The generator.

std::shared_ptr<LootGenerator> LootGenerator::fromJSONFile(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    auto json = loadJSONFile(GameEntityMgr::resourceFilePath(fileName), false);
    if (!json || empty(*json) || !json->is_object()) {
        print("Cannot Load LootGenerator Class File :", fileName);
        return nullptr;
    }
    // Mods are applied only once the base file has loaded, and before the generator copies the
    // values; a missing file returns above.
    GameEntityMgr::applyMods(fileName, *json, nullptr);
    return fromJSON(*json);
}

std::shared_ptr<LootGenerator> LootGenerator::fromJSON(const Json& json) {
    auto generator = std::make_shared<LootGenerator>();
    // Anything but an object leaves `values` empty, so the generator exists but finds no tables.
    if (json.is_object()) generator->values = json;
    return generator;
}

std::optional<std::string> LootGenerator::rollOnTable(const Json& table) {
    // Compiles the table anew on each call, unlike table(), which keeps its result.
    return WeightTable::compile(table).roll();
}

const WeightTable* LootGenerator::table(const std::string& group, const std::string& type,
                                        const std::string& level) const {
    // An empty type still leaves its slash, as in "group//level", so such a key differs from one
    // with a type.
    const std::string key = group + "/" + type + "/" + level;
    auto found = compiled_.find(key);
    if (found != compiled_.end()) return &found->second;
    const Json* node = &get(group);
    if (!type.empty()) node = &member(*node, type.c_str());
    node = &member(*node, level.c_str());
    // A missing table is not remembered, so it is looked up again on the next call.
    if (!node->is_object()) return nullptr;
    // Adding to a std::map does not move its elements, so pointers returned earlier stay valid. A
    // table already compiled no longer follows changes to `values`.
    return &compiled_.emplace(key, WeightTable::compile(*node)).first->second;
}

std::optional<Loot> LootGenerator::getLoot(const Entity* hero, const Entity& entity) const {
    const LootCarrier* carrier = lootCarrierOf(entity);
    if (carrier && carrier->always_loot && carrier->loot) {
        print("Entity always loot");
        // The record is copied, but its lists hold shared pointers, so the items are the same
        // instances the entity has.
        return *carrier->loot;
    }
    if (entity.ent.entityClass == "Monster") {
        const auto traits = carrier ? carrier->monsterLootTraits() : std::nullopt;
        return traits ? getMonsterLoot(hero, *traits) : std::nullopt;
    }
    if (entity.ent.entityClass == "Furniture") return getFurnitureLoot(hero, entity);
    return std::nullopt;
}

std::optional<Loot> LootGenerator::getMonsterLoot(const Entity* /*hero*/,
                                                  const MonsterLootTraits& monster) const {
    // A monster wider or taller than one tile counts as a boss. A tagged monster uses the level
    // "tagged" whatever its difficulty class.
    const MonsterFields m{
        .baseClassId = monster.baseClassId,
        .boss = monster.width > 1 || monster.height > 1,
        .tagged = monster.tagged,
        .level = monster.tagged ? std::string("tagged") : numberText(monster.difficulty_class),
    };
    const std::string type = m.boss ? "boss" : "regular";

    const WeightTable* types = table(kLootTypeGroup, type, m.level);
    if (!types) {
        logMonster("No loot TYPE TABLE for monster", m);
        return std::nullopt;
    }
    const auto lootType = types->roll();
    if (!lootType) {
        logMonster("No loot TYPE for monster", m);
        return std::nullopt;
    }

    if (*lootType == "nothing") {
        print("Nothing to loot");
        return std::nullopt;
    }
    if (*lootType == "gold") {
        const WeightTable* ranges = table(kGoldGroup, type, m.level);
        if (!ranges) {
            logMonster("No Gold Table for monster", m);
            return std::nullopt;
        }
        const auto range = ranges->roll();
        // A range such as "10-50" splits into 10 and 50, and the amount is drawn between them. If
        // no range was rolled, the empty text fails the check below.
        const auto pieces = splitString(range.value_or(""), "-");
        // A range must be two whole numbers; anything else would be no amount.
        const auto least = pieces.size() == 2 ? wholeNumber(pieces[0]) : std::nullopt;
        const auto most = pieces.size() == 2 ? wholeNumber(pieces[1]) : std::nullopt;
        if (!least || !most) {
            print("Invalid gold interval", range);
            return std::nullopt;
        }
        const auto amount = random(*least, *most);
        print("Looting gold", amount);
        Loot gold;
        gold.gold = amount;
        return gold;
    }
    if (*lootType == "item") {
        const WeightTable* kinds = nullptr;
        // A monster with a mind above 0 is looked up by mind alone; the others by boss or regular
        // and level.
        if (monster.mind > 0) {
            kinds = table(kWizardItemGroup, "", numberText(monster.mind));
            if (!kinds) {
                logMonster("No Item.Magic Table for monster", m);
                return std::nullopt;
            }
        } else {
            kinds = table(kNonWizardItemGroup, type, m.level);
            if (!kinds) {
                logMonster("No Item.NonMagic Table for monster", m);
                return std::nullopt;
            }
        }
        const auto kind = kinds->roll();
        print("Looting", kind);
        // The rolled kind must be one of the words Loot::list knows. It serves only the log: an
        // item roll returns nothing in every case.
        const ItemInstances* items = monster.loot && kind ? monster.loot->list(*kind) : nullptr;
        if (!items || items->empty()) print("Monster cannot loot this kind of item");
        return std::nullopt;
    }
    print("INVALID loot TYPE", *lootType, " for monster", m.baseClassId, "boss?", m.boss, "tagged?",
          m.tagged, "level?", m.level);
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The start-up slot.

const std::shared_ptr<LootGenerator>& lootGenerator() {
    // The reference is to the slot itself, so it shows a later replacement; copy the pointer to
    // hold on to one generator.
    return generatorSlot();
}

void setLootGenerator(std::shared_ptr<LootGenerator> generator) {
    generatorSlot() = std::move(generator);
}

void loadLootGenerator() {
    // A failed read stores null, which also replaces a generator set earlier.
    setLootGenerator(LootGenerator::fromJSONFile(LootGenerator::kFileName));
}

}  // namespace cragholm

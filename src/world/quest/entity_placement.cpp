/*
 * Turns the entity lists of a quest file into instances standing on board tiles, and indexes
 * monsters by level and difficulty for entries that name no class. For each entry makeEntity
 * builds the instance, from a named or overriding class or through drawMonster, and place then
 * puts one shared record on the tiles it covers. Monsters larger than one tile wait until the rest
 * of their list stands. What passes between the lists lives in load_: the tag counter, the
 * overrides, the quest's level and traits, and the keys that placed entities can give. A refused
 * entry is logged and ends its own list, while the following lists are still read.
 */
#include "world/quest/entity_placement.hpp"

#include <algorithm>
#include <cmath>

#include "core/log.hpp"
#include "core/random.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "entities/characters/trap.hpp"
#include "entities/registry/entity_settings.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

// Log texts, as the log has always written them.
constexpr const char* kCannotLoad = "Cannot Load Dungeon Class File:";
constexpr const char* kTileRefused = "> Invalid 'tile' value / or already occupied";
constexpr const char* kBetweenWalls = "> Invalid 'entity' between walls";

// The lists of a quest file in the order they are read, with the class of
// their entries.
struct EntityList {
    const char* key;
    // Used for an entry that gives no 'entity_class'. The empty text for "entities" means each
    // entry there must name its own, or isPlaceableClass refuses it.
    const char* entityClass;
};
// The order decides who gets a contested tile: the earlier list wins. It also decides the numbers
// in generated tags, so reordering the lists changes which tags the overrides match.
constexpr EntityList kLists[] = {{"entities", ""},
                                 {"furnitures", Furniture::kEntityClass},
                                 {"npcs", NonPlayingCharacter::kEntityClass},
                                 {"traps", Trap::kEntityClass},
                                 {"monsters", Monster::kEntityClass}};

bool isPlaceableClass(const std::string& cls) {
    return cls == Furniture::kEntityClass || cls == NonPlayingCharacter::kEntityClass ||
           cls == Trap::kEntityClass || cls == Monster::kEntityClass;
}

// Rows and columns an instance covers, as its definition gives them.
PieceSize footprintOf(const Entity& instance) {
    // The first number of a size is the rows, the second the columns; place relies on this when it
    // turns a piece.
    if (const auto* m = dynamic_cast<const Monster*>(&instance)) return m->size;
    if (const auto* f = dynamic_cast<const Furniture*>(&instance)) return f->size;
    if (const auto* n = dynamic_cast<const NonPlayingCharacter*>(&instance)) return n->size;
    if (const auto* t = dynamic_cast<const Trap*>(&instance)) return t->size;
    return {1, 1};
}

// Only the number 1 switches `vertical` and `mirror` on.
bool switchedOn(const Json& entry, const char* key) {
    const Json& v = member(entry, key);
    // The values true, "1" and 2 all leave the switch off.
    return v.is_number() && v.get<double>() == 1;
}

std::string packageOf(const Json& entry) {
    const std::string package = text(entry, "package");
    return package.empty() ? defaultEntityPackage() : package;
}

std::vector<std::string> textsOf(const Json& list) {
    std::vector<std::string> out;
    // A value that is no list gives an empty result, which drawMonster treats as no traits given.
    if (!list.is_array()) return out;
    for (const auto& v : list)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// The monster index

const MonsterIndex& monstersByQuestLevel() {
    static const MonsterIndex kNone;
    auto* entry = GameEntityMgr::classEntry(Monster::kEntityClass);
    if (!entry) return kNone;
    // Built on first use and kept in the class entry. Later calls return the kept index for as
    // long as it is set there.
    if (!entry->sortedByQuestLevel) {
        MonsterIndex index;
        for (const auto& header :
             GameEntityMgr::loadAllEntitiesFromClass(Monster::kEntityClass, true)) {
            const auto* monster = monsterOf(header.get());
            // A monster without a level or a difficulty class is left out and so cannot be drawn;
            // it can still be named in an entry.
            if (!monster || !monster->quest_level || !monster->difficulty_class) continue;
            index[*monster->quest_level][*monster->difficulty_class].push_back(
                monster->ent.baseClassId);
        }
        // Sorted ids make a draw depend on the random number alone, not on the order in which the
        // definitions were loaded.
        for (auto& [level, byClass] : index)
            for (auto& [difficulty, ids] : byClass)
                std::sort(ids.begin(), ids.end());
        entry->sortedByQuestLevel = std::move(index);
    }
    return *entry->sortedByQuestLevel;
}

// ---------------------------------------------------------------------------
// Lists

void EntityPlacement::loadEntityLists(const Json& questFile) {
    for (const auto& list : kLists)
        loadList(member(questFile, list.key), list.entityClass);
}

void EntityPlacement::loadList(const Json& list, const std::string& listClass) {
    if (!list.is_array()) return;
    // A larger monster that is already made but not yet placed. The drawn flag tells whether
    // another may take its place if it does not fit.
    struct SetAside {
        Json entry;
        std::shared_ptr<Entity> instance;
        bool drawn;
    };
    std::vector<SetAside> setAside;

    for (const auto& given : list) {
        // An entry that is no object becomes an empty one and is refused just below.
        Json entry = given.is_object() ? given : Json::object();
        const std::string own = text(entry, "entity_class");
        const std::string cls = own.empty() ? listClass : own;
        if (entry.empty() || text(entry, "tile").empty()) {
            print(kCannotLoad, load_.fileName, "Invalid '" + cls);
            return;
        }
        const std::string tileId = text(entry, "tile");
        if (!isPlaceableClass(cls)) {
            print(kCannotLoad, load_.fileName, "Invalid 'entity_class' value", tileId);
            return;
        }
        if (text(entry, "tag").empty()) {
            // The tag has to exist before makeEntity runs, because overrides are looked up by it.
            // With the counter at 4, an untagged entry gets its class followed by ":4".
            entry["tag"] = cls + ":" + std::to_string(load_.anonymousCounter);
            ++load_.anonymousCounter;
        }
        auto instance = makeEntity(entry, cls);
        if (!instance) {
            print(kCannotLoad, load_.fileName, "Invalid '" + cls + "' entity value", tileId);
            return;
        }
        const PieceSize size = footprintOf(*instance);
        if (cls == Monster::kEntityClass && (size[0] > 1 || size[1] > 1)) {
            // Worked out before the entry is moved away. An override has written its class into
            // the entry by now, so such a monster counts as named and is not swapped for another.
            const bool drawn = text(entry, "class").empty();
            setAside.push_back({std::move(entry), std::move(instance), drawn});
            continue;
        }
        if (!place(entry, instance, cls, false)) {
            // place has already given back its tiles, so the instance is all that is left to undo.
            instance->unrez();
            return;
        }
    }

    // Larger monsters come last; a drawn one is drawn again until it fits.
    for (auto& aside : setAside) {
        auto instance = aside.instance;
        if (aside.drawn) {
            std::set<std::string> previousPicks;
            // Tried as a dry run, which neither logs nor marks tiles. Each new pick joins
            // previousPicks and drawMonster leaves those out, so the candidates run out and the
            // loop ends even if nothing fits.
            while (!place(aside.entry, instance, Monster::kEntityClass, true)) {
                instance->unrez();
                instance = drawMonster(aside.entry, previousPicks);
                if (!instance) {
                    print(kCannotLoad, load_.fileName, "Invalid 'Monster' entity value",
                          text(aside.entry, "tile"));
                    return;
                }
                previousPicks.insert(instance->ent.baseClassId);
            }
        }
        // The real placing. A drawn monster has just passed the same checks; a named one gets this
        // single attempt, and its refusal is logged.
        if (!place(aside.entry, instance, Monster::kEntityClass, false)) {
            instance->unrez();
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Making and drawing

std::shared_ptr<Entity> EntityPlacement::makeEntity(Json& entry, const std::string& cls) {
    const std::string tag = text(entry, "tag");
    if (text(entry, "class").empty()) {
        const auto byClass = load_.entityOverrides.find(cls);
        if (byClass != load_.entityOverrides.end()) {
            const auto found = byClass->second.find(tag);
            if (found != byClass->second.end()) {
                // Written into the entry itself, so the lines below and loadList both see the
                // class as if the quest file had named it.
                entry["class"] = found->second.classId;
                entry["package"] = found->second.package;
                print("Overriding", cls, found->second.classId, tag);
            }
        }
    }
    const std::string classId = text(entry, "class");
    if (!classId.empty()) return GameEntityMgr::rez(cls, classId, packageOf(entry), entry);
    // Only a monster may lack a class; any other entry without one is an error.
    if (cls == Monster::kEntityClass) return drawMonster(entry, {});
    print(kCannotLoad, load_.fileName, "Invalid '" + cls + "'");
    return nullptr;
}

std::shared_ptr<Entity> EntityPlacement::drawMonster(const Json& entry,
                                                     const std::set<std::string>& previousPicks) {
    const auto difficulty = optionalNumber(entry, "difficulty_class");
    if (!difficulty) {
        print(kCannotLoad, load_.fileName, "Invalid 'Monster'.difficulty_class value");
        return nullptr;
    }
    std::vector<std::string> traits = textsOf(member(entry, "traits"));
    if (traits.empty()) traits = load_.questTraits;

    int level = load_.questLevel;
    // The entry's 'quest_level' is an offset to the quest's level, cut towards zero and then
    // clamped. At level 3 an offset of 1.9 gives 4, and -5 gives 1. Infinite or undefined offsets
    // are ignored, since they could not be turned into an int.
    if (const auto offset = optionalNumber(entry, "quest_level"); offset && std::isfinite(*offset))
        level = static_cast<int>(
            std::clamp(level + std::trunc(*offset), 1.0, double(Dungeon::MAX_QUEST_LEVEL)));

    const MonsterIndex& index = monstersByQuestLevel();
    const auto byLevel = index.find(level);
    if (byLevel == index.end()) return nullptr;
    // Level and difficulty must match exactly; no neighbouring level or class is tried.
    const auto byClass = byLevel->second.find(*difficulty);
    if (byClass == byLevel->second.end() || byClass->second.empty()) return nullptr;
    // A copy, because the filtering below must not change the shared index.
    std::vector<std::string> candidates = byClass->second;

    const auto header = [](const std::string& id) {
        return GameEntityMgr::getBaseClass(Monster::kEntityClass, id, "", true);
    };
    if (!traits.empty()) {
        std::vector<std::string> withTraits;
        for (const auto& id : candidates) {
            if (previousPicks.count(id)) continue;
            const auto h = header(id);
            if (h && h->hasAnyTrait(&traits)) withTraits.push_back(id);
        }
        // Traits are a preference: if no unused candidate has one of them, the whole list stays in
        // play instead of the draw failing.
        if (!withTraits.empty()) candidates = std::move(withTraits);
    }
    // Needed when the trait filter changed nothing, as earlier picks are then still in the list.
    std::erase_if(candidates, [&](const std::string& id) { return previousPicks.count(id) > 0; });
    if (candidates.empty()) return nullptr;

    const auto pick = random(1, static_cast<std::int64_t>(candidates.size()));
    // The pick counts from 1: with three candidates a 3 reads index 2.
    const std::string& chosen = candidates[static_cast<std::size_t>(pick - 1)];
    // The chosen definition's own package: a monster of another package is
    // found whether or not its full definition was read before.
    const auto h = header(chosen);
    const std::string package = h ? h->ent.package : packageOf(entry);
    return GameEntityMgr::rez(Monster::kEntityClass, chosen, package, entry);
}

// ---------------------------------------------------------------------------
// Placing

bool EntityPlacement::place(const Json& entry, const std::shared_ptr<Entity>& instance,
                            const std::string& cls, bool dryRun) {
    // Gives false in each case but logs in a real run alone, so the repeated dry runs do not fill
    // the log.
    const auto refuse = [&](const auto&... parts) {
        if (!dryRun) print(kCannotLoad, load_.fileName, parts...);
        return false;
    };
    DungeonBoard& board = layout_.board();
    const std::string tileId = text(entry, "tile");
    DungeonBoardTile* anchor = board.tileById(tileId);
    if (!anchor || !instance) return refuse(cls + kTileRefused, tileId);

    const bool vertical = switchedOn(entry, "vertical");
    const PieceSize size = footprintOf(*instance);
    // A piece of 1 row and 2 columns covers 2 rows and 1 column when vertical.
    const int rows = vertical ? size[1] : size[0];
    const int cols = vertical ? size[0] : size[1];
    // The last row and column covered: from row 3, a piece of 2 rows ends at 4. Computed in long
    // long so that a huge size cannot overflow an int before the check against the board.
    const long long farRow = static_cast<long long>(anchor->row) + rows - 1;
    const long long farCol = static_cast<long long>(anchor->col) + cols - 1;
    DungeonBoardTile* far = farRow > board.rows || farCol > board.cols
                                ? nullptr
                                : board.tile(static_cast<int>(farRow), static_cast<int>(farCol));
    if (!far) {
        refuse(anchor->id, farRow, farCol);
        return refuse(cls + kBetweenWalls, anchor->id);
    }
    // The ray joins opposite corners of the footprint; if it is blocked, the piece would stand
    // across a wall.
    if (!layout_.traceRay(*anchor, *far, 1000, false, {}))
        return refuse(cls + kBetweenWalls, anchor->id);

    // One record is shared by all covered tiles, so each of them leads to the same instance.
    auto record = std::make_shared<PlacedEntity>();
    record->cls = instance;
    record->entityClass = cls;
    record->tag = instance->ent.tag.value_or(text(entry, "tag"));
    record->vertical = vertical;
    record->mirror = switchedOn(entry, "mirror");

    std::vector<DungeonBoardTile*> taken;
    // Clears just the tiles this call has marked; an entity that was there before keeps its own.
    const auto giveBack = [&] {
        for (auto* t : taken)
            t->entityInfo.reset();
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            DungeonBoardTile* t = board.tile(anchor->row + r, anchor->col + c);
            const bool open = t->kind == DungeonBoardTile::Kind::OPEN;
            if (!open || t->entityInfo) {
                if (!dryRun) {
                    if (!open)
                        print("Tile not OPENED");
                    else
                        print("Tile already occupied by ", t->entityInfo->entityClass, t->id,
                              instance->ent.entityId);
                }
                giveBack();
                return refuse(cls + kTileRefused, t->id);
            }
            // Marked tile by tile, so a refusal further on has to go through giveBack or part of
            // the piece would stay on the board.
            if (!dryRun) {
                t->entityInfo = record;
                taken.push_back(t);
            }
            record->multiTiles.push_back(t->id);
        }
    }

    if (const auto* furniture = dynamic_cast<const Furniture*>(instance.get())) {
        // An unset or empty target is accepted; any other must be a tile of this board. By now the
        // tiles are marked, hence giveBack.
        if (furniture->teleport && !furniture->teleport->empty() &&
            !board.tileById(*furniture->teleport)) {
            giveBack();
            return refuse("Furniture> Invalid 'teleport' value");
        }
    }
    // Stops before the keys are recorded, as a monster that is merely tried must not make its key
    // count as collectible.
    if (dryRun) return true;

    // An empty multiTiles stands for a piece on one tile; the list is kept for two or more.
    if (record->multiTiles.size() == 1) record->multiTiles.clear();
    // Records the key the entity carries, which readDoors later requires for a locked door.
    if (const auto* carrier = lootCarrierOf(*instance);
        carrier && carrier->loot && carrier->loot->key)
        load_.collectibleKeys.insert(*carrier->loot->key);
    return true;
}

}  // namespace cragholm

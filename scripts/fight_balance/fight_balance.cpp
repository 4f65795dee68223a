// Plays seeded headless fights of each native hero class, new and equipped
// as it starts, against each monster that the first quests of the Barrowmoor
// campaign can hold for a new hero (the named ones and every monster the
// quests draw by quest level and difficulty class), and prints the win rates and the average
// fight lengths in hero turns.
//
//   cragholm_fight_balance [fights per pair, default 2000] [seed, default 1]
//
// Run it from the repository folder: it reads resources/.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/config.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"
#include "fight/rules/action_points.hpp"
#include "fight/rules/headless_fight.hpp"
#include "host/base/log_sink.hpp"
#include "host/base/port.hpp"
#include "host/base/random_source.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace {

using namespace cragholm;

// Drops every message, so what the fights log through the port does not get into the printed
// table.
class QuietLog final : public host::LogSink {
  public:
    void write(std::string_view) override {}
};

const char* const kQuests[] = {"cellar", "watchtower"};
const char* const kHeroes[] = {"warrior", "rogue", "wizard", "elve"};

// A file that does not open gives a null value, and one that does not parse gives a discarded
// value instead of an exception. Callers must test the type before they read from either.
Json readFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return Json();
    return Json::parse(in, nullptr, false);
}

using QuestMonsterIndex = std::map<std::pair<int, int>, std::vector<std::string>>;

// The monster classes a quest file can place for a new hero: named ones,
// and every monster of the quest level and difficulty class an entry draws
// from.
std::vector<std::string> questMonsters(const std::string& quest, const QuestMonsterIndex& index) {
    // The set keeps one row for a monster that several entries can give, and it puts the rows in
    // alphabetical order.
    std::set<std::string> ids;
    const Json file = readFile("resources/barrowmoor/Dungeon/" + quest + ".json");
    if (!file.is_object() || !file.contains("monsters") || !file["monsters"].is_array()) return {};
    for (const auto& entry : file["monsters"]) {
        // A named class wins: an entry that also has a difficulty class is not drawn from.
        if (entry.contains("class") && entry["class"].is_string()) {
            ids.insert(entry["class"].get<std::string>());
        } else if (entry.contains("difficulty_class") && entry["difficulty_class"].is_number()) {
            int level = Dungeon::questLevel(1, file.value("difficulty", 0), GameStyle::original,
                                            config().MiscValues->get("hero_to_quest_level"));
            // The entry's quest level is an offset on the level worked out above, not a level
            // itself. With a level of 1, an offset of -2 gives -1, which is raised to 1.
            if (entry.contains("quest_level") && entry["quest_level"].is_number())
                level = std::clamp(level + entry["quest_level"].get<int>(), 1,
                                   Dungeon::MAX_QUEST_LEVEL);
            // Only an exact pair of level and class matches; a pair that no monster has adds
            // nothing.
            const auto it = index.find({level, entry["difficulty_class"].get<int>()});
            if (it != index.end()) ids.insert(it->second.begin(), it->second.end());
        }
    }
    return {ids.begin(), ids.end()};
}

// A value that is not a number reads as 0, so a rate taken from it is 0.
double numberValue(const MiscValues& values, const char* key) {
    const Json& v = values.get(key);
    return v.is_number() ? v.get<double>() : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 1, as is a negative count. The
    // averages below divide by this count, so it must not be 0.
    const int fights = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const auto seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1ULL;

    // Declared before the guard that is given it, so it is destroyed after the guard.
    QuietLog quiet;
    host::ScopedPort<host::LogSink> quietLog(quiet);
    config().resourcesPath = "resources/";
    config().modsDirectory.reset();
    config().modsDirectorySteam.reset();
    registerHeroClass();
    registerItemClasses();
    registerCharacterClasses();
    registerMonsterClass();
    config().MiscValues = MiscValues::fromJSONFile("resources/misc_values.json");
    // Both questMonsters and the fight options dereference this pointer, so the program has to end
    // here when it is null.
    if (!config().MiscValues) {
        std::fprintf(stderr, "resources/misc_values.json does not load\n");
        return 1;
    }
    // The returned definitions are dropped; the calls matter for what they load into the entity
    // manager, before the first rez.
    for (const char* cls : {"Hero", "Weapon", "Armor", "Article", "Potion", "Spell", "Monster"})
        GameEntityMgr::loadAllEntitiesFromClass(cls, false);

    // Monsters by quest level and difficulty class: one with level 2 and class 1 stands under {2,
    // 1}. A monster that lacks either value is left out and can only get a row by being named in a
    // quest.
    QuestMonsterIndex byLevel;
    for (const auto& def : GameEntityMgr::loadAllEntitiesFromClass("Monster", false)) {
        const auto* monster = monsterOf(def.get());
        if (monster && monster->difficulty_class && monster->quest_level)
            byLevel[{static_cast<int>(*monster->quest_level),
                     static_cast<int>(*monster->difficulty_class)}]
                .push_back(def->ent.baseClassId);
    }

    fight::HeadlessFightOptions options;
    options.costs = fight::ActionPointCosts::fromMiscValues(*config().MiscValues);
    options.staminaPerSecond = numberValue(*config().MiscValues, "stamina_replenish_per_second");
    options.manaPerSecond = numberValue(*config().MiscValues, "mana_replenish_per_second");

    // A reference to the shared source, not a copy, so seeding it also steers the draws that other
    // code makes from it.
    auto& rng = host::randomSource();
    std::printf("%d seeded fights per pair, seed %llu; win %% / average hero turns\n", fights,
                static_cast<unsigned long long>(seed));
    for (const char* quest : kQuests) {
        std::printf("\nquest %s\n%-16s", quest, "monster");
        for (const char* heroId : kHeroes)
            std::printf(" %16s", heroId);
        std::printf("\n");
        for (const auto& monsterId : questMonsters(quest, byLevel)) {
            std::printf("%-16s", monsterId.c_str());
            for (const char* heroId : kHeroes) {
                // Seeded once for each pair, so a pair's figures do not hang on which pairs ran
                // before it. Seeding inside the loop would start every fight of the pair from the
                // same state.
                rng.seed(seed);
                int wins = 0;
                long long rounds = 0;
                for (int i = 0; i < fights; ++i) {
                    // Both fighters are requested anew for each fight, since the fight takes them
                    // by reference and may change them.
                    auto hero = std::dynamic_pointer_cast<Hero>(
                        GameEntityMgr::rez("Hero", heroId, "common"));
                    auto monster = std::dynamic_pointer_cast<Monster>(
                        GameEntityMgr::rez("Monster", monsterId));
                    // A pair that cannot be made leaves the loop at once and prints zeros.
                    if (!hero || !monster) break;
                    const auto r = fight::runHeadlessFight(*hero, *monster, options);
                    // Any other outcome counts as no win, but its rounds still enter the average.
                    if (r.outcome == fight::FightOutcome::MonsterDead) ++wins;
                    rounds += r.rounds;
                }
                // With 2000 fights, 1500 wins and 9000 rounds print as 75.0% / 4.5. The cell is 17
                // characters wide, like the hero headings above it.
                std::printf("   %5.1f%% / %5.1f", 100.0 * wins / fights,
                            static_cast<double>(rounds) / fights);
            }
            std::printf("\n");
        }
    }
    GameEntityMgr::reset();
    return 0;
}
